// The flags a user names by FLAG words, as encode and sql take them: a word in the number syntax
// must be the value of one of the column's flags (for an ordinary flag its mask); any other word
// is a case-insensitive part of a description that must fit exactly one flag, a description given
// whole winning over those that merely hold it ("database is offline" against "database is
// offline until recovery completes"); a hyphen matches the en dash of five descriptions. Of a code
// column, a number is one of its values and other words name a code by its description.
#pragma once

#include "catalogue/TStatusColumn.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

struct TNamedFlag {
    std::string_view Word;
    const catalogue::TStatusFlag* Flag; // of the column
};

struct TFlagChoice {
    std::vector<TNamedFlag> Flags; // in the order named
    // Every word that names no flag or several, each a message that may run over several lines
    // (the candidates, one a line).
    std::vector<std::string> Problems;
};

// Every word is resolved, so that one run reports all the bad ones.
TFlagChoice ResolveFlags(const catalogue::TStatusColumn& column,
                         std::span<const std::string_view> words);

// Flags that cannot all hold at once, each pair as a message. A value of a field sets the whole
// field, so nothing else may set bits of it: two values of one field, or a value and a flag under
// its mask, contradict each other. A code column holds one code: any two of its codes do.
std::vector<std::string> FieldConflicts(const catalogue::TStatusColumn& column,
                                        std::span<const TNamedFlag> flags);

// "  -32768 (0xFFFF8000) description\n"; for one value of a field, "under mask 0x00000006" too.
std::string FlagForMessage(const catalogue::TStatusFlag& flag);
// The same, but a row of a code column without its mask, which is the whole value:
// "  193 (0x000000C1) select\n".
std::string FlagForMessage(const catalogue::TStatusColumn& column,
                           const catalogue::TStatusFlag& flag);

} // namespace quillmark::operations
