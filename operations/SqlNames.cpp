#include "operations/SqlNames.h"

#include "catalogue/Identifier.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quillmark::operations {
namespace {

// The system tables that only the master database holds, so a query reads master..table when no
// database is named.
constexpr std::array<std::string_view, 11> MasterOnlyTables{
    "sysdatabases", "sysdevices",      "syslogins",        "sysloginroles",
    "sysservers",   "sysremotelogins", "syssrvroles",      "syslocks",
    "sysusages",    "systransactions", "syscoordinations",
};

// The audit trail's tables and the audit options, which only the audit database holds.
constexpr std::string_view AuditDatabase = "sybsecurity";
constexpr std::array<std::string_view, 9> AuditTables{
    "sysaudits_01", "sysaudits_02", "sysaudits_03", "sysaudits_04",    "sysaudits_05",
    "sysaudits_06", "sysaudits_07", "sysaudits_08", "sysauditoptions",
};

// The system tables every database holds.
constexpr std::array<std::string_view, 26> DatabaseTables{
    "sysalternates", "sysattributes",  "syscolumns",    "syscomments",     "sysconstraints",
    "sysdepends",    "sysencryptkeys", "sysindexes",    "sysjars",         "syskeys",
    "syslogs",       "sysobjects",     "syspartitions", "sysprocedures",   "sysprotects",
    "sysqueryplans", "sysreferences",  "sysroles",      "syssegments",     "sysstatistics",
    "systabstats",   "systhresholds",  "systypes",      "sysusermessages", "sysusers",
    "sysxtypes",
};

// The comparison is exact, so the caller passes a lowered name and the lists must stay in lower
// case.
template <std::size_t N>
bool IsOneOf(std::string_view lowered, const std::array<std::string_view, N>& tables) {
    return std::find(tables.begin(), tables.end(), lowered) != tables.end();
}

std::string CheckedName(const std::string& name) {
    if (!catalogue::IsPlainIdentifier(name))
        throw std::logic_error("not a plain identifier: " + name);
    return name;
}

} // namespace

TSqlNames SqlNamesOf(const catalogue::TStatusColumn& column,
                     std::optional<std::string_view> database) {
    TSqlNames names{CheckedName(column.Table), {}, CheckedName(column.Column), {}};
    for (const std::string& key : column.Keys)
        names.Keys.push_back(CheckedName(key));

    const std::string lowered = text::AsciiLowered(column.Table);
    const bool masterOnly = IsOneOf(lowered, MasterOnlyTables);
    const bool auditOnly = IsOneOf(lowered, AuditTables);
    if (masterOnly || auditOnly || IsOneOf(lowered, DatabaseTables)) {
        // Every name of a system table is lower case on the server, its columns' too.
        names.Table = lowered;
        names.Column = text::AsciiLowered(names.Column);
        for (std::string& key : names.Keys)
            key = text::AsciiLowered(key);
    }
    if (database)
        names.FromTable = std::string(*database) + ".." + names.Table;
    else
        names.FromTable = (masterOnly  ? "master.."
                           : auditOnly ? std::string(AuditDatabase) + ".."
                                       : std::string()) +
                          names.Table;
    return names;
}

} // namespace quillmark::operations
