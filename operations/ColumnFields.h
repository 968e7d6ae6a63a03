// Which flags of a column are values of an enumerated field: rows whose value differs from their
// mask (bit 0 of sysservers.srvstatus: clear "timeouts enabled", set "timeouts disabled"), and so
// every row that shares a mask, as only such rows can. Every row of a code column is a value of
// the one field that the whole column is.
#pragma once

#include "catalogue/TStatusColumn.h"

#include <cstdint>

namespace quillmark::operations {

bool IsFieldValue(const catalogue::TStatusColumn& column, const catalogue::TStatusFlag& flag);

} // namespace quillmark::operations
