// encode: the value that holds the flags a user names (see ResolveFlags); and one flag ticked or
// unticked in a value, as a front end's checkbox does it.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/FlagResolve.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

struct TEncodeResult {
    std::optional<std::int32_t> Value; // when every word named a flag and none contradict
    std::vector<std::string> Problems; // otherwise, every one of them
};

TEncodeResult EncodeFlags(const catalogue::TStatusColumn& column,
                          std::span<const std::string_view> words);

// The value that holds flags already chosen (of the column), each with the word that names it in
// a message: the flags ticked on the web page, the description as the word. Flags that contradict
// each other (FieldConflicts) are the problems.
TEncodeResult EncodeChosenFlags(const catalogue::TStatusColumn& column,
                                std::span<const TNamedFlag> flags);

// `value` with one flag of its column ticked or unticked, as a front end's checkbox or radio row
// does it: only the flag's own bits change, so bits without a flag and the other flags stay as
// they were. Ticked, the bits under its mask become its value (a field's row replaces the field's
// value); unticked, the bits its value sets are cleared.
std::int32_t WithFlagChosen(std::int32_t value, const catalogue::TStatusFlag& flag, bool chosen);

} // namespace quillmark::operations
