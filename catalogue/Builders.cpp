/*
 * Holds the flag texts of seven system-table status columns as constant rows and turns a column's
 * rows into a table on request. Each public builder hands its own array to one shared helper,
 * which copies the rows in the order written, so the array order is the order callers see.
 * BuiltInColumn carries that order on into a column's Flags and uses each mask as the flag's Value
 * too. The builders share no changeable state and can be called in any order.
 */
#include "catalogue/Builders.h"

#include <cstdint>
#include <span>

namespace quillmark::catalogue {
namespace {

// One flag as a compile-time constant, so the arrays below need no set-up at run time.
struct TRow {
    // Signed, so a mask that includes bit 31 is written as a negative number: -32768 is
    // 0xFFFF8000, while the same bits as a positive literal would not fit and the braces would
    // reject it.
    std::int32_t Mask;
    // Points to a string literal, which lives as long as the program. The text is no key: "Not
    // used" stands in several rows of one column, and only the mask tells them apart. Some texts
    // hold an en dash, so they are not plain ASCII.
    const char* Description;
};

// Takes a span so that arrays of different lengths share one function; the length comes from the
// array itself, and a row added there needs no count changed here.
TStatusBitTable FromRows(std::span<const TRow> rows) {
    TStatusBitTable table;
    // Room for all rows is made once, so the appends below do not regrow the table.
    table.reserve(rows.size());
    for (const TRow& row : rows)
        table.push_back(TMyStatCol{row.Mask, row.Description});
    return table;
}

// sysobjects.sysstat2 has no flags for 0x00100000 to 0x00800000 nor above 0x04000000.
constexpr TRow SysobjectsSysstat2Rows[] = {
    {1, "Table has a referential constraint"},
    {2, "Table has a foreign key constraint"},
    {4, "Table has more than one check constraint"},
    {8, "Table has a primary key constraint"},
    {16, "Stored procedure can execute only in chained transaction mode"},
    {32, "Stored procedure can execute in any transaction mode"},
    {64, "Table has an IDENTITY field"},
    {128, "Not used"},
    {256, "Not used"},
    {512, "Table does not contain variable-length columns"},
    {1024, "Table is remote"},
    {2048, "Table is a proxy table created with the existing keyword"},
    {4096, "Not used"},
    {8192, "Table uses allpages locking scheme"},
    {16384, "Table uses datapages locking scheme"},
    {32768, "Table uses datarows locking scheme"},
    {65536, "Table was created in a version 11.9 or later version of the server"},
    {131072, "Table has a clustered index"},
    {262144, "Object represents an Embedded SQL procedure"},
    {524288, "Not used"},
    {16777216, "Object represents an access rule"},
    {33554432, "Object represents a SQLJ stored procedure"},
    {67108864, "Object represents an OR access rule"},
};

// Bits 6 and 7 only; a value of 192 (64 + 128) carries both.
constexpr TRow SysconstraintsStatusRows[] = {
    {64, "A referential constraint"},
    {128, "A check constraint"},
};

// The masks have gaps: 1, 2, 64, 128 and 16384 have no row. A value of 12 is 4 + 8, the first two
// rows; a value of 13 leaves bit 0 without a text.
constexpr TRow SysdatabasesStatusRows[] = {
    {4, "select into/bulkcopy"},
    {8, "trunc log on chkpt"},
    {16, "no chkpt on recovery"},
    {32, "database created with for load option, or crashed while loading database, instructs "
         "recovery not to proceed"},
    {256, "database suspect"},
    {512, "ddl in tran"},
    {1024, "read only"},
    {2048, "dbo use only"},
    {4096, "single user"},
    {8192, "allow nulls by default"},
};

// 0xFFFF8000: the server stores the log-device flag sign-extended, so it needs bits 15 to 31 and
// stands last, after 1024.
constexpr TRow SysdatabasesStatus2Rows[] = {
    {1, "abort tran on log full"},
    {2, "no free space acctg"},
    {4, "auto identity"},
    {8, "identity in nonunique index"},
    {16, "Database is offline"},
    {32, "Database is offline until recovery completes"},
    {64, "Internal use – Database is being recovered"},
    {128, "Database has suspect pages"},
    {256, "Table structure written to disk"},
    {512, "Database is in the process of being upgraded"},
    {1024, "Database brought online for standby access"},
    {-32768, "Database has some portion of the log which is not on a log-only device"},
};

// Bits 0 to 14 without a gap. The masks add up to 32767, the largest smallint, so a non-negative
// smallint has no bit without a row here.
constexpr TRow SysdevicesStatusRows[] = {
    {1, "Default disk"},
    {2, "Physical disk"},
    {4, "Not used – Logical disk"},
    {8, "Skip header"},
    {16, "Dump device"},
    {32, "Serial writes"},
    {64, "Device mirrored"},
    {128, "Reads mirrored"},
    {256, "Secondary mirror side only"},
    {512, "Mirror enabled"},
    {1024, "Master device is mirrored"},
    {2048, "Used internally – Mirror disabled"},
    {4096, "Used internally – Primary device needs to be unmirrored"},
    {8192, "Used internally – Secondary device needs to be unmirrored"},
    {16384, "UNIX file device uses dsync setting (writes occur directly to physical media)"},
};

// No row for 8, 32, 256, 1024, 4096 or 16384. A value of 18 is 16 + 2, a clustered and unique
// index, listed with the unique row first because rows stand in rising mask order.
constexpr TRow SysindexesStatusRows[] = {
    {1, "Abort current command or trigger if attempt to insert duplicate key"},
    {2, "Unique index"},
    {4, "Abort current command or trigger if attempt to insert duplicate row; always 0 for "
        "data-only-locked tables"},
    {16, "Clustered index"},
    {64, "Index allows duplicate rows, if an allpages-locked table; always 0 for data-only-locked "
         "tables"},
    {128, "Sorted object; not set for tables without clustered indexes or for text objects"},
    {512, "sorted data option used in create index statement"},
    {2048, "Index on primary key"},
    // Unlike sysdatabases.status2, bit 15 here is stored unsigned.
    {32768, "Suspect index; index was created under another sort order"},
};

// No row for 128, 1024, 2048 or 4096, nor above 8192. A value of 513 is 512 + 1, the first row and
// the last but one.
constexpr TRow SysindexesStatus2Rows[] = {
    {1, "Index supports foreign key constraint"},
    {2, "Index supports primary key/unique declarative constraint"},
    {4, "Index includes an IDENTITY column"},
    {8, "Constraint name not specified"},
    {16, "Large I/Os (prefetch) not enabled for table, index, or text chain"},
    {32, "MRU cache strategy not enabled for table, index, or text chain"},
    {64, "Ascending inserts turned on for the table"},
    {256, "Index is presorted and does not need to be copied to new extents"},
    {512, "Table is a data-only-locked table with a clustered index"},
    {8192, "Index on a data-only-locked table is suspect"},
};

} // namespace

TStatusBitTable SysobjectsSysstat2() {
    return FromRows(SysobjectsSysstat2Rows);
}
TStatusBitTable SysconstraintsStatus() {
    return FromRows(SysconstraintsStatusRows);
}
TStatusBitTable SysdatabasesStatus() {
    return FromRows(SysdatabasesStatusRows);
}
// The last row's mask spans 17 bits: a value of -32767 (0xFFFF8001) covers it and the first row,
// while 32769 (0x00008001) has bit 15 but lacks bits 16 to 31.
TStatusBitTable SysdatabasesStatus2() {
    return FromRows(SysdatabasesStatus2Rows);
}
TStatusBitTable SysdevicesStatus() {
    return FromRows(SysdevicesStatusRows);
}
TStatusBitTable SysindexesStatus() {
    return FromRows(SysindexesStatusRows);
}
TStatusBitTable SysindexesStatus2() {
    return FromRows(SysindexesStatus2Rows);
}

} // namespace quillmark::catalogue
