#include "ColumnTable.h"

#include "AsciiCase.h"
#include "Builders.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace quillmark {
namespace {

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

bool NamesColumn(std::string_view name, const TColumnInfo& column) {
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos)
        return text::EqualsIgnoringCase(name.substr(0, dot), column.SystemTable) &&
               text::EqualsIgnoringCase(name.substr(dot + 1), column.Column);
    return text::EqualsIgnoringCase(name, column.ItemText);
}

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

std::optional<int> FindColumn(std::string_view name) {
    int index = 0;
    const char* end = name.data() + name.size();
    // Digits only: from_chars would also read "-0" as index 0.
    if (!name.empty() && name.front() >= '0' && name.front() <= '9') {
        auto [last, error] = std::from_chars(name.data(), end, index);
        if (error == std::errc{} && last == end)
            return (index >= 0 && index < ColumnCount) ? std::optional<int>(index) : std::nullopt;
    }
    for (int i = 0; i < ColumnCount; ++i)
        if (NamesColumn(name, ColumnRows[static_cast<std::size_t>(i)]))
            return i;
    return std::nullopt;
}

} // namespace quillmark
