#include "operations/SqlText.h"

#include "catalogue/TCatalogueSet.h"
#include "decode/LeftoverBits.h"
#include "decode/StrToInt.h"
#include "operations/SqlNames.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace quillmark::operations {
namespace {

// How the rows of the tables whose columns are built in are best ordered; any other table is
// ordered by its column's keys.
struct TTableOrder {
    std::string_view SystemTable;
    std::string_view OrderBy;
};

constexpr std::array<TTableOrder, 5> OrderRows{{
    {"sysobjects", "name"},
    {"sysconstraints", "tableid, constrid"},
    {"sysdatabases", "dbid"},
    {"sysdevices", "name"},
    {"sysindexes", "id, indid"},
}};

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// True when `key` is one of the names of `orderBy` ("tableid, constrid").
bool NamesKey(std::string_view orderBy, std::string_view key) {
    for (std::size_t start = 0; start <= orderBy.size();) {
        const std::size_t end = std::min(orderBy.find(", ", start), orderBy.size());
        if (orderBy.substr(start, end - start) == key)
            return true;
        start = end + 2;
    }
    return false;
}

constexpr char NoFlagMarker = '\x1F';

} // namespace

std::string SqlStringLiteral(std::string_view text) {
    std::string literal = "'";
    for (char c : text) {
        if (c == '\'')
            literal += '\'';
        literal += c;
    }
    literal += '\'';
    return literal;
}

std::string SqlIntLiteral(std::int32_t value) {
    if (value == std::numeric_limits<std::int32_t>::min())
        return "(-2147483647-1)";
    return decode::IntToStr(value);
}

std::string BitTestSql(std::string_view column, std::int32_t value) {
    return BitTestSql(column, value, value);
}

std::string BitTestSql(std::string_view column, std::int32_t mask, std::int32_t value) {
    // The -32768 flag of sysdatabases.status2 stays negative: the smallint column widens to int
    // sign-extended, so "status2 & -32768 = -32768" tests bits 15 to 31 as the catalogue means.
    return std::string(column) + " & " + SqlIntLiteral(mask) + " = " + SqlIntLiteral(value);
}

namespace {

// "meaning = case action when 151 then 'references' ... else '(no name for this value)' end": a
// code column's value is one code, so one case names it; nothing is joined, so "set sqlnull" has
// nothing to change.
std::string CodeMeaningSql(const catalogue::TStatusColumn& column, const std::string& name) {
    std::string sql = "       meaning = case " + name + "\n";
    for (const catalogue::TStatusFlag& flag : column.Flags)
        sql += "           when " + SqlIntLiteral(flag.Value) + " then " +
               SqlStringLiteral(flag.Description) + "\n";
    return sql + "           else " + SqlStringLiteral(decode::NoNameText) + " end\n";
}

} // namespace

std::string DecodeSelectSql(const catalogue::TStatusColumn& column,
                            std::optional<std::string_view> database) {
    const TSqlNames names = SqlNamesOf(column, database);

    // Each flag adds ", description" or, when it is not set, one char(31), a byte no description
    // holds; str_replace then removes every char(31). So the "+" never meets NULL, whose join
    // depends on the session's "set sqlnull" (on: the whole text turns NULL), nor '', which ASE
    // joins as one space. substring drops the first ", ", and a row with no flag gets '' instead
    // of the NULL that an empty result is.
    std::string terms;
    std::size_t longest = 0;
    for (const catalogue::TStatusFlag& flag : column.Flags) {
        const std::string item = ", " + flag.Description;
        if (item.find(NoFlagMarker) != std::string::npos)
            throw std::logic_error("a description holds char(31): " + item);
        longest += item.size();
        terms += terms.empty() ? "           " : "         + ";
        terms += "case when " + BitTestSql(names.Column, flag.Mask, flag.Value) + " then " +
                 SqlStringLiteral(item) + " else char(31) end\n";
    }

    // A column of a catalogue file on one of these tables takes the table's order and then its
    // keys that the order leaves out, so its rows come in one order whatever the server returns
    // first (sysobjects.userstat: name, id, type).
    std::string orderBy = Joined(names.Keys);
    for (const TTableOrder& order : OrderRows)
        if (order.SystemTable == names.Table) {
            orderBy = order.OrderBy;
            if (!catalogue::ColumnIndexOf(column))
                for (const std::string& key : names.Keys)
                    if (!NamesKey(order.OrderBy, key))
                        orderBy += ", " + key;
        }

    // A code column may itself be a key (sysprotects.action): it is selected once.
    std::string keys = Joined(names.Keys);
    if (std::find(names.Keys.begin(), names.Keys.end(), names.Column) == names.Keys.end())
        keys += (keys.empty() ? "" : ", ") + names.Column;
    const std::string from =
        "from " + names.FromTable + (orderBy.empty() ? "" : "\norder by " + orderBy) + "\n";
    if (column.IsCode())
        return "select " + keys + ",\n" + CodeMeaningSql(column, names.Column) + from;
    return "select " + keys + ",\n       flags = isnull(substring(str_replace(\n" + terms +
           "           , char(31), null), 3, " + std::to_string(longest) + "), '')\n" + from;
}

} // namespace quillmark::operations
