// One value of a column: the number read as a DBA types it, the flags it holds and the bits no
// flag explains.
#pragma once

#include "catalogue/TStatusColumn.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

// "Please enter valid data: '12x' is not a valid number": the window's words, and the text after
// it as every message quotes outside text.
std::string InvalidValueMessage(std::string_view text);

// The value in `text` (see TryValueAsCopied); EOperationError (InvalidValue) with
// InvalidValueMessage when it is none.
std::int32_t ReadValue(std::string_view text);

struct TDecodedValue {
    std::int32_t Value = 0;
    std::vector<catalogue::TStatusFlag> Flags; // the flags it holds, in column order
    // The value of each Leftovers item: each bit no flag explains, a field's value no row names,
    // in ascending bit order; of a code column, the value when no row names it.
    std::vector<std::int32_t> Leftover;
};

// "70000 is outside the range of sysdatabases.status, a smallint (-32768 to 32767): is it the
// right column?" for a value the column's type cannot hold, which is most often a number read
// from another column; nothing for a value in range.
std::optional<std::string> OutOfTypeNote(const catalogue::TStatusColumn& column,
                                         std::int32_t value);

TDecodedValue DecodeValue(const catalogue::TStatusColumn& column, std::int32_t value);

// The window's "mask - description" line of every flag it holds, then, with `leftover`, one
// "1048576 - (no flag for this bit)" line per unexplained bit, and "12 - (no name for this
// value)" for a field whose value no row names. Of a code column: "193 - select",
// the one row whose value it is, or with `leftover` "5 - (no name for this value)" when none is.
std::vector<std::string> DecodeLines(const catalogue::TStatusColumn& column, std::int32_t value,
                                     bool leftover);

} // namespace quillmark::operations
