// The names a statement gives a column's table, the column and its keys. A known system table and
// its columns are written as the server spells them, lower case, whatever case a catalogue file
// used: on a server with a case-sensitive sort order "SYSLOGINS" names nothing. A table Quillmark
// does not know keeps the file's spelling.
#pragma once

#include "catalogue/TStatusColumn.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

struct TSqlNames {
    std::string Table;     // "syslogins"
    std::string FromTable; // "master..syslogins": qualified with the database that holds it
    std::string Column;    // "status"
    std::vector<std::string> Keys;
};

// `database` (already checked with IsPlainIdentifier) qualifies the table; without it the tables
// that only master holds (sysdatabases, sysdevices, syslogins, sysservers, syssrvroles...) are
// read from master, the audit tables sysaudits_01 to sysaudits_08 and sysauditoptions from
// sybsecurity, and the others from the current database. std::logic_error for a table,
// column or key that is not a plain identifier: the catalogue reader lets only those in, and this
// keeps it so whatever made the column.
TSqlNames SqlNamesOf(const catalogue::TStatusColumn& column,
                     std::optional<std::string_view> database);

} // namespace quillmark::operations
