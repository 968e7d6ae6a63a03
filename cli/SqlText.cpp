#include "SqlText.h"

#include "ColumnTable.h"
#include "StrToInt.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace quillmark::cli {
namespace {

// What a DBA needs beside the value to know which row it is.
struct TTableKeys {
    std::string_view SystemTable;
    std::string_view KeyColumns;
    std::string_view OrderBy;
    bool OnlyInMaster;
};

constexpr std::array<TTableKeys, 5> KeyRows{{
    {"sysobjects", "name, id, type", "name", false},
    {"sysconstraints", "constrid, tableid, colid", "tableid, constrid", false},
    {"sysdatabases", "name, dbid", "dbid", true},
    {"sysdevices", "name, phyname", "name", true},
    {"sysindexes", "id, indid, name", "id, indid", false},
}};

const TTableKeys& KeysOf(std::string_view systemTable) {
    for (const TTableKeys& keys : KeyRows)
        if (keys.SystemTable == systemTable)
            return keys;
    throw std::logic_error("no key columns for " + std::string(systemTable));
}

constexpr char NoFlagMarker = '\x1F';

bool IsLetterOrUnderscore(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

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
    return IntToStr(value);
}

bool IsPlainIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 255 || !IsLetterOrUnderscore(name.front()))
        return false;
    for (char c : name)
        if (!IsLetterOrUnderscore(c) && !(c >= '0' && c <= '9') && c != '@' && c != '#' && c != '$')
            return false;
    return true;
}

std::string BitTestSql(std::string_view column, std::int32_t value) {
    // The -32768 flag of sysdatabases.status2 stays negative: the smallint column widens to int
    // sign-extended, so "status2 & -32768 = -32768" tests bits 15 to 31 as the catalogue means.
    const std::string literal = SqlIntLiteral(value);
    return std::string(column) + " & " + literal + " = " + literal;
}

std::string DecodeSelectSql(int column, std::optional<std::string_view> database) {
    const TColumnInfo& info = ColumnAt(column);
    const TTableKeys& keys = KeysOf(info.SystemTable);
    const TStatusBitTable table = BuildTable(column);

    // Each flag adds ", description" or, when it is not set, one char(31), a byte no description
    // holds; str_replace then removes every char(31). So the "+" never meets NULL, whose join
    // depends on the session's "set sqlnull" (on: the whole text turns NULL), nor '', which ASE
    // joins as one space. substring drops the first ", ", and a row with no flag gets '' instead
    // of the NULL that an empty result is.
    std::string terms;
    std::size_t longest = 0;
    for (const TMyStatCol& entry : table) {
        const std::string item = ", " + std::string(entry.Description);
        if (item.find(NoFlagMarker) != std::string::npos)
            throw std::logic_error("a description holds char(31): " + item);
        longest += item.size();
        terms += terms.empty() ? "           " : "         + ";
        terms += "case when " + BitTestSql(info.Column, entry.Mask) + " then " +
                 SqlStringLiteral(item) + " else char(31) end\n";
    }

    std::string qualifier;
    if (database)
        qualifier = std::string(*database) + "..";
    else if (keys.OnlyInMaster)
        qualifier = "master..";

    return "select " + std::string(keys.KeyColumns) + ", " + std::string(info.Column) +
           ",\n       flags = isnull(substring(str_replace(\n" + terms +
           "           , char(31), null), 3, " + std::to_string(longest) + "), '')\nfrom " +
           qualifier + std::string(info.SystemTable) + "\norder by " + std::string(keys.OrderBy) +
           "\n";
}

} // namespace quillmark::cli
