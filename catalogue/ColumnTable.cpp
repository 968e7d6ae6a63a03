/*
 * Holds the rows of the built-in status columns as constant data and turns a column index into its
 * row or into a newly built flag table. BuildTable goes through ColumnAt, so a bad index throws
 * before a builder pointer is reached, while Columns hands out the whole array by reference.
 */
#include "catalogue/ColumnTable.h"

#include "catalogue/Builders.h"

#include <stdexcept>
#include <string>

namespace quillmark::catalogue {
namespace {

// A row's position is its column index: 3 is sysdatabases.status2. Moving a row renumbers others,
// and too few rows would still compile, leaving null Builders at the end.
constexpr std::array<TColumnInfo, ColumnCount> ColumnRows{{
    {"sysobjects", "sysstat2", "sysobjects - sysstat2", &SysobjectsSysstat2,
     "Please enter sysstat2 number from sysobjects table:"},
    {"sysconstraints", "status", "sysconstraints - status", &SysconstraintsStatus,
     "Please enter staus number from sysconstraints table:"},
    {"sysdatabases", "status", "sysdatabases - status", &SysdatabasesStatus,
     "Please enter staus number from sysdatabases table:"},
    {"sysdatabases", "status2", "sysdatabases - status2", &SysdatabasesStatus2,
     "Please enter staus2 number from sysdatabases table:"},
    {"sysdevices", "status", "sysdevices - status", &SysdevicesStatus,
     "Please enter staus number from sysdevices table:"},
    {"sysindexes", "status", "sysindexes - status", &SysindexesStatus,
     "Please enter staus number from sysindexes table:"},
    {"sysindexes", "status2", "sysindexes - status2", &SysindexesStatus2,
     "Please enter staus2 number from sysindexes table:"},
}};

} // namespace

const std::array<TColumnInfo, ColumnCount>& Columns() {
    return ColumnRows;
}

const TColumnInfo& ColumnAt(int index) {
    if (index < 0 || index >= ColumnCount)
        throw std::out_of_range("column index " + std::to_string(index) + " is outside 0 to " +
                                std::to_string(ColumnCount - 1));
    return ColumnRows[static_cast<std::size_t>(index)];
}

TStatusBitTable BuildTable(int index) {
    return ColumnAt(index).Builder();
}

} // namespace quillmark::catalogue
