// The column a word names, as every front end lets a user name one.
#pragma once

#include "catalogue/TCatalogueSet.h"

#include <string>
#include <string_view>

namespace quillmark::operations {

// The column of the set that `name` names (its index 0 to 6, table.column or item text, any
// case, with a database and owner before table.column if the user likes); EOperationError (Usage)
// naming the word when none does: with every column a bare table or column name may mean
// ("status"), else with the nearest column names.
const catalogue::TStatusColumn& FindColumnArgument(const catalogue::TCatalogueSet& catalogue,
                                                   std::string_view name);

// Why no column of the set is called `name`, for a front end that does not throw: "unknown column
// 'sysdatabses.status'; did you mean 'sysdatabases.status'?", or with every column a bare table
// or column name may mean. The word is quoted as every message quotes outside text, a long one
// cut short.
std::string UnknownColumnMessage(const catalogue::TCatalogueSet& catalogue, std::string_view name);

// "built-in", or the file a column came from.
std::string OriginText(const catalogue::TStatusColumn& column);

} // namespace quillmark::operations
