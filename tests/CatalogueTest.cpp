/*
 * Checks the built-in status-bit tables against the reference rows that ReadGolden returns, then
 * checks how a column is found from a word. A column is known here by its index from 0 to
 * ColumnCount - 1; the table tests loop over that range and fetch a table with BuildTable or
 * through the Builder that ColumnAt gives. Beyond equality with the reference, the tests hold the
 * tables to rules on mask order, plain text, a fresh table for each call and descriptions that
 * stay valid, and require an error for an index out of range.
 */
#include "catalogue/Builders.h"
#include "catalogue/ColumnTable.h"
#include "catalogue/TCatalogueSet.h"
#include "tests/GoldenCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace quillmark {
namespace {

TEST(Catalogue, EveryTableHoldsExactlyTheReferenceRowsInOrder) {
    const std::vector<TGoldenRow> golden = ReadGolden();
    // 81 is the sum of the Entries in the next test: 23 + 2 + 10 + 12 + 15 + 9 + 10. An assertion
    // stops here, so that a short reference list does not pass as short tables.
    ASSERT_EQ(golden.size(), 81u);
    for (int column = 0; column < catalogue::ColumnCount; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        // The rows are added in the order of the reference list, so the comparison below fails on
        // a changed order as well as on a changed row.
        catalogue::TStatusBitTable expected;
        for (const TGoldenRow& row : golden)
            if (row.Column == column)
                expected.push_back({row.Mask, row.Description});
        EXPECT_EQ(catalogue::BuildTable(column), expected);
    }
}

TEST(Catalogue, ColumnTableNamesBuildersItemsAndPrompts) {
    struct TCase {
        decltype(catalogue::TColumnInfo::Builder) Builder;
        std::size_t Entries;
        const char* ItemText;
        const char* Prompt;
    };
    // Position is the column index: the loop reads cases[i] for every i below ColumnCount, so a
    // new column needs its row here at the same place. The prompts are compared letter for letter,
    // "staus" included.
    const TCase cases[] = {
        {catalogue::SysobjectsSysstat2, 23, "sysobjects - sysstat2",
         "Please enter sysstat2 number from sysobjects table:"},
        {catalogue::SysconstraintsStatus, 2, "sysconstraints - status",
         "Please enter staus number from sysconstraints table:"},
        {catalogue::SysdatabasesStatus, 10, "sysdatabases - status",
         "Please enter staus number from sysdatabases table:"},
        {catalogue::SysdatabasesStatus2, 12, "sysdatabases - status2",
         "Please enter staus2 number from sysdatabases table:"},
        {catalogue::SysdevicesStatus, 15, "sysdevices - status",
         "Please enter staus number from sysdevices table:"},
        {catalogue::SysindexesStatus, 9, "sysindexes - status",
         "Please enter staus number from sysindexes table:"},
        {catalogue::SysindexesStatus2, 10, "sysindexes - status2",
         "Please enter staus2 number from sysindexes table:"},
    };
    for (int i = 0; i < catalogue::ColumnCount; ++i) {
        const catalogue::TColumnInfo& column = catalogue::ColumnAt(i);
        EXPECT_EQ(column.Builder, cases[i].Builder) << i;
        EXPECT_EQ(column.Builder().size(), cases[i].Entries) << i;
        EXPECT_EQ(column.ItemText, cases[i].ItemText);
        EXPECT_EQ(column.Prompt, cases[i].Prompt);
        EXPECT_EQ(std::string(column.SystemTable) + " - " + std::string(column.Column),
                  column.ItemText);
    }
}

TEST(Catalogue, TablesAreAscendingDistinctNonZeroWithTheSignExtendedFlagLast) {
    for (int column = 0; column < catalogue::ColumnCount; ++column) {
        const catalogue::TStatusBitTable table = catalogue::BuildTable(column);
        std::set<std::int32_t> seen;
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_NE(table[i].Mask, 0);
            EXPECT_TRUE(seen.insert(table[i].Mask).second) << table[i].Mask;
            EXPECT_FALSE(table[i].Description.ends_with('.')) << table[i].Description;
            // -32768 is bit 15 sign-extended: as a number it is the lowest, but it stands last,
            // where its bit belongs. It is therefore left out of the ascending check.
            if (i > 0 && table[i].Mask != -32768) {
                EXPECT_LT(table[i - 1].Mask, table[i].Mask) << "column " << column;
            }
        }
    }
    // Bit 15 has two forms in the tables: -32768 here, plain 32768 in the two below. In sysstat2
    // it is row 15 of 23, so larger masks follow it.
    EXPECT_EQ(catalogue::SysdatabasesStatus2().back().Mask, -32768);
    EXPECT_EQ(catalogue::SysobjectsSysstat2()[15].Mask, 32768);
    EXPECT_EQ(catalogue::SysindexesStatus().back().Mask, 32768);
}

TEST(Catalogue, TheOnlyNonAsciiTextIsTheEnDashBetweenSpaces) {
    const std::string enDash = "\xE2\x80\x93";
    int dashes = 0;
    for (int column = 0; column < catalogue::ColumnCount; ++column)
        for (const catalogue::TMyStatCol& entry : catalogue::BuildTable(column)) {
            std::string rest(entry.Description);
            // Removes one spaced dash a round, its three bytes and the two spaces, until none is
            // left. A dash without a space on both sides stays in rest and fails the ASCII check
            // below.
            for (std::size_t at; (at = rest.find(" " + enDash + " ")) != std::string::npos;) {
                ++dashes;
                EXPECT_TRUE(column == 3 || column == 4) << entry.Description;
                rest.erase(at, enDash.size() + 2);
            }
            // The cast matters where char is signed: a byte such as 0xE2 would be negative there
            // and pass as less than 0x80.
            EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80;
            })) << entry.Description;
        }
    EXPECT_EQ(dashes, 5);
}

TEST(Catalogue, EveryCallBuildsAFreshTable) {
    const std::vector<TGoldenRow> golden = ReadGolden();
    for (int column = 0; column < catalogue::ColumnCount; ++column) {
        // Bound as whatever the builder returns: were it one table shared between calls, the
        // changes made here would reach the next call's table.
        auto&& first = catalogue::ColumnAt(column).Builder();
        // Both changes must be visible in a shared table: the first mask differs in bit 0 and one
        // row is gone. The smallest table has two rows, so front() is still valid after
        // pop_back().
        first.front().Mask ^= 1;
        first.pop_back();
        const auto rows = std::count_if(golden.begin(), golden.end(), [&](const TGoldenRow& row) {
            return row.Column == column;
        });
        const catalogue::TStatusBitTable next = catalogue::BuildTable(column);
        EXPECT_EQ(next.size(), static_cast<std::size_t>(rows)) << column;
        EXPECT_NE(next.front().Mask, first.front().Mask) << column;
    }
}

TEST(Catalogue, ATablesTextOutlivesEveryOtherTableAndCall) {
    // The descriptions are views: they must point at text that lasts as long as the program, not
    // at a buffer that a later call fills again or that goes with some other table.
    std::vector<catalogue::TStatusBitTable> kept;
    for (int column = 0; column < catalogue::ColumnCount; ++column)
        kept.push_back(catalogue::BuildTable(column));
    // Builds all the tables again in reverse order, so that a buffer reused between calls would by
    // now hold another column's text.
    for (int round = 0; round < 3; ++round)
        for (int column = catalogue::ColumnCount - 1; column >= 0; --column)
            (void)catalogue::BuildTable(column);
    // Counts, for each column, the reference rows already met, which gives the position of the
    // next one in its kept table. The reference rows of different columns may thus be mixed.
    std::vector<std::size_t> next(catalogue::ColumnCount, 0);
    for (const TGoldenRow& row : ReadGolden()) {
        const catalogue::TStatusBitTable& table = kept[static_cast<std::size_t>(row.Column)];
        const std::size_t at = next[static_cast<std::size_t>(row.Column)]++;
        ASSERT_LT(at, table.size()) << row.Description;
        EXPECT_EQ(std::string(table[at].Description), row.Description);
    }
}

TEST(Catalogue, AColumnOutsideTheTableIsAnErrorNamingIt) {
    // -1 is just below the range, 7 just past the last index, 6, and 1000 far outside.
    for (int index : {-1, 7, 1000}) {
        try {
            (void)catalogue::BuildTable(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find(std::to_string(index)), std::string::npos);
        }
    }
}

// How the command line and the web page find a column by the word the user gives.
TEST(Catalogue, FindReadsIndexQualifiedNameAndItemText) {
    const catalogue::TCatalogueSet builtIn = catalogue::TCatalogueSet::BuiltIn();
    // A word of digits is an index, leading zeros allowed, so "03" is 3, while a sign is refused
    // even before 0. Names match without regard to case but must be whole: a table alone or a
    // trailing space finds nothing.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"6", 6},
        {"7", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"+0", std::nullopt},
        {"sysdatabases.status2", 3},
        {"SysDatabases.Status2", 3},
        {"sysdatabases.status", 2},
        {"sysindexes - status", 5},
        {"SYSOBJECTS - SYSSTAT2", 0},
        {"sysdatabases", std::nullopt},
        {"sysdatabases.", std::nullopt},
        {"sysdatabases.status3", std::nullopt},
        {"sysdatabases - status ", std::nullopt},
        {"", std::nullopt},
        {"03", 3},
    };
    // Find gives a pointer, so this compares addresses: the result must be the set's own element,
    // not an equal copy, and nullptr for no match.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(builtIn.Find(name),
                  expected ? &builtIn.Columns()[static_cast<std::size_t>(*expected)] : nullptr)
            << '"' << name << '"';
}

} // namespace
} // namespace quillmark
