#include "operations/ColumnFields.h"

#include <algorithm>

namespace quillmark::operations {

bool IsFieldValue(const catalogue::TStatusColumn& column, const catalogue::TStatusFlag& flag) {
    // A code column is one field, the whole value, even when it names a single code.
    if (column.IsCode())
        return true;
    // Two rows with one mask cannot both have value == mask (a file may not give a mask and value
    // twice), so "shares its mask" needs no test of its own.
    return std::any_of(column.Flags.begin(), column.Flags.end(),
                       [&](const catalogue::TStatusFlag& other) {
                           return other.Mask == flag.Mask && other.Value != other.Mask;
                       });
}

} // namespace quillmark::operations
