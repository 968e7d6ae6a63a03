// The Transact-SQL text itself: literals, bit tests and the SELECT that decodes every row.
#pragma once

#include "catalogue/Identifier.h"
#include "catalogue/TStatusColumn.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::operations {

// Transact-SQL text for ASE 15 and 16. Only catalogue text and checked names go into it, and text
// always as an escaped literal, so nothing a user types can change what a statement does.

// 'text' with every apostrophe doubled.
std::string SqlStringLiteral(std::string_view text);

// The value as an int literal; -2147483648 as (-2147483647-1), because the server reads
// 2147483648 as numeric, which its bitwise operators refuse.
std::string SqlIntLiteral(std::int32_t value);

// A name that needs no quoting (quillmark::IsPlainIdentifier): a letter or "_", then letters,
// digits, "_", "@", "#" or "$", at most 255 bytes.
using quillmark::catalogue::IsPlainIdentifier;

// "status & 12 = 12": true when every bit of `value` is set in the column.
std::string BitTestSql(std::string_view column, std::int32_t value);

// "srvstatus & 1 = 0": true when the column's bits under `mask` are `value`.
std::string BitTestSql(std::string_view column, std::int32_t mask, std::int32_t value);

// A SELECT over the column's system table giving, for every row, the column's keys, the raw value
// and "flags", the descriptions of its flags joined by ", " as computed by the server, the same
// under "set sqlnull on" and "off" (no term of the join is NULL or ''). The names, and the
// database the table is read from, are SqlNamesOf's.
std::string DecodeSelectSql(const catalogue::TStatusColumn& column,
                            std::optional<std::string_view> database);

} // namespace quillmark::operations
