// The names a mistyped word most likely meant, for the "did you mean" of every message about an
// unknown command, option or column.
#pragma once

#include <cstddef>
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

// No list of candidates or suggestions in a message names more than this many: 2,000 tables of
// catalogue files with a status column made one line of 28 kB out of "unknown column 'status'".
inline constexpr std::size_t MaxNamesListed = 10;

// "a, b, c"; past MaxNamesListed the first ones and "and 1990 more (see quillmark-cli list)",
// `seeAll` being where the whole list is.
std::string ListedNames(std::span<const std::string> names, std::string_view seeAll);

// "; did you mean 'decode'?", "; did you mean 'a' or 'b'?", or "" when no name is close: the tail
// of an "unknown ..." message. Past MaxNamesListed names, as ListedNames.
std::string DidYouMean(std::string_view word, std::span<const std::string_view> names,
                       std::string_view seeAll = "quillmark-cli --help");

} // namespace quillmark::text
