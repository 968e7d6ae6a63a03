// list: tab-separated rows, easy to feed to cut or awk. New fields go at the end, so that
// `cut -f1-4` reads as before.
#pragma once

#include "catalogue/TCatalogueSet.h"

#include <string>
#include <vector>

namespace quillmark::operations {

// Per column: index (empty for a column that is not one of the built-in seven), table.column,
// item text, number of flags (or codes), type, origin (a file name with its tabs, line ends and
// invisible characters escaped as in a message, so that it stays one field of one line), kind
// ("flags" or "code").
std::vector<std::string> ColumnListRows(const catalogue::TCatalogueSet& catalogue);

// Per flag: mask, its 32-bit pattern, description, and for one value of a field that value. Per
// row of a code column: its value, the value's pattern, description.
std::vector<std::string> FlagListRows(const catalogue::TStatusColumn& column);

} // namespace quillmark::operations
