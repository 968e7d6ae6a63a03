#pragma once

#include "GlobalOptions.h"
#include "TStatusColumn.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quillmark::cli {

inline constexpr std::string_view ProgramName = "quillmark-cli";

// The column of the catalogue in use that `name` names (its index 0 to 6, table.column or item
// text); TUsageError naming it, with the nearest column name, when there is no such column.
const TStatusColumn& ColumnArgument(const TGlobalOptions& global, std::string_view name);

// "built-in", or the file a column came from.
std::string OriginText(const TStatusColumn& column);

// The 32-bit pattern of a value as 0x%08X.
std::string Pattern(std::int32_t value);

// `text` in single quotes, fit to print in a one-line message whatever it holds: control bytes
// (NUL, tab, escape sequences) and bytes that are not UTF-8 as \xHH, invisible and format
// characters (no-break space, zero-width space, byte-order mark...) as \uHHHH, and text longer
// than `maxShown` bytes cut short.
std::string QuoteForMessage(std::string_view text, std::size_t maxShown = 200);

// As QuoteForMessage, never cut: for an input line that must reach stderr whole.
std::string QuoteWhole(std::string_view text);

// "quillmark-cli: Please enter valid data: '12x' is not a valid number" on `err`.
void ReportInvalidValue(std::ostream& err, std::string_view text);

} // namespace quillmark::cli
