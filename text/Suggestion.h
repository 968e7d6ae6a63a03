// The names a mistyped word most likely meant, for the "did you mean" of every message about an
// unknown command, option or column.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::text {

// The names a mistyped word most likely meant: those at the smallest edit distance from it
// (inserting, deleting or changing one character, or swapping two neighbours, each counts one;
// ASCII case is ignored), if that distance is small for the name: 1 for names of up to five
// characters, 2 up to eleven, 3 for longer ones. Empty when no name is that close.
std::vector<std::string_view> ClosestNames(std::string_view word,
                                           std::span<const std::string_view> names);

// "; did you mean 'decode'?", "; did you mean 'a' or 'b'?", or "" when no name is close: the tail
// of an "unknown ..." message.
std::string DidYouMean(std::string_view word, std::span<const std::string_view> names);

} // namespace quillmark::text
