// The runtime columns: the built-in seven as runtime columns, the merging of sources, finding a
// column by its names, and matching with and without a value.
#include "catalogue/BuiltInColumns.h"
#include "catalogue/ColumnTable.h"
#include "catalogue/TCatalogueSet.h"
#include "decode/ColumnDecode.h"
#include "decode/DecodeStatus.h"
#include "tests/GoldenCatalogue.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

// Pins down how runtime column tables are built, looked up and decoded, by comparing them with
// golden rows, the index-based decoder and hand-written columns. Most set tests start from
// TCatalogueSet::BuiltIn(), whose seven columns hold places 0 to 6, so the first column with a new
// name lands at place 7. FileColumn supplies one-flag columns, while Deferred supplies columns
// built on demand through MakeDeferred. MakeDeferred logs each build in the list MadeIndexes
// keeps, which the tests share, so a test that reads the log must clear it first.
TEST(BuiltInColumns, HoldTheBuildersFlagsEachValueItsMask) {
    const std::vector<TGoldenRow> golden = ReadGolden();
    // Runs on across all the columns and is never reset, so the golden rows must list the flags
    // column by column in the same order as BuiltInColumns().
    std::size_t row = 0;
    for (const catalogue::TStatusColumn& column : catalogue::BuiltInColumns()) {
        const auto index = catalogue::ColumnIndexOf(column);
        ASSERT_TRUE(index.has_value()) << column.QualifiedName();
        EXPECT_TRUE(column.IsBuiltIn());
        EXPECT_EQ(column.ItemText(), catalogue::ColumnAt(*index).ItemText);
        for (const catalogue::TStatusFlag& flag : column.Flags) {
            // Stops the test before golden[row] could be read past its end, should the columns
            // hold more flags than the golden rows.
            ASSERT_LT(row, golden.size());
            EXPECT_EQ(golden[row].Column, *index);
            EXPECT_EQ(flag.Mask, golden[row].Mask);
            // Value equal to Mask means the flag matches only when every bit of its mask is set,
            // as a plain bit test does.
            EXPECT_EQ(flag.Value, flag.Mask);
            EXPECT_EQ(flag.Description, golden[row].Description);
            ++row;
        }
        // Every mask fits the column's type, so the column can be written out and read back.
        for (const catalogue::TStatusFlag& flag : column.Flags)
            EXPECT_TRUE(catalogue::FitsColumnType(column.Type, flag.Mask)) << flag.Mask;
    }
    // Catches the opposite mismatch: golden rows left over that no column's flag used up.
    EXPECT_EQ(row, golden.size());
}

TEST(ColumnDecode, BuiltInColumnsDecodeAsTheWindowDoes) {
    // The mix covers no bits, all bits, sign-extended and positive forms of bit 15 (-32768 and
    // 32768), two neighbouring bits (192 is 128 + 64), and both ends of the 32-bit range.
    const std::int32_t values[] = {0,         12,         -1,
                                   -32768,    32768,      1048577,
                                   192,       0x7FFFFFFF, static_cast<std::int32_t>(0x80000000u),
                                   0x5A5A5A5A};
    for (int index = 0; index < catalogue::ColumnCount; ++index)
        for (const std::int32_t value : values)
            EXPECT_EQ(decode::DecodeStatus(catalogue::BuiltInColumn(index), value),
                      decode::DecodeStatus(index, value))
                << index << " " << value;
}

TEST(ColumnDecode, AValueRowMatchesItsFieldAndShowsTheValue) {
    // Each flag is a mask, a value and a description, and it matches when the status ANDed with
    // the mask equals the value. Two rows with mask 1 therefore split one bit into its off and on
    // meanings, and the 0x30 rows read two bits as one field.
    catalogue::TStatusColumn servers{"sysservers",
                                     "srvstatus",
                                     catalogue::TColumnType::Smallint,
                                     {},
                                     "f.toml",
                                     {},
                                     {},
                                     {{1, 0, "timeouts enabled"},
                                      {1, 1, "timeouts disabled"},
                                      {0x30, 0x10, "mode one"},
                                      {0x30, 0x30, "mode three"},
                                      {2, 2, "network password encryption"}}};
    // 0 & 1 is 0, so the row with value 0 matches even though no bit is set. 0 & 0x30 is also 0,
    // but no row lists 0 for that field, so the field adds nothing.
    EXPECT_EQ(decode::DecodeStatus(servers, 0), (std::vector<std::string>{"0 - timeouts enabled"}));
    EXPECT_EQ(
        decode::DecodeStatus(servers, 3),
        (std::vector<std::string>{"1 - timeouts disabled", "2 - network password encryption"}));
    EXPECT_EQ(decode::DecodeStatus(servers, 0x10),
              (std::vector<std::string>{"0 - timeouts enabled", "16 - mode one"}));
    // 0x31 & 0x30 is 0x30, which equals the value of mode three but not that of mode one. The
    // number shown is the row's value, 48, not the whole status, 49.
    EXPECT_EQ(decode::DecodeStatus(servers, 0x31),
              (std::vector<std::string>{"1 - timeouts disabled", "48 - mode three"}));
    // The single match is the mask 1 row with value 0, since 0x20 & 1 is 0.
    EXPECT_EQ(decode::MatchingFlags(servers, 0x20).size(),
              1u); // 0x20 alone is no mode of the field
}

// Builds an Int column with one flag, mask and value both 1. Tests tell sources apart by the
// origin and the description, so those should differ wherever two columns share a name.
catalogue::TStatusColumn FileColumn(std::string table, std::string column, std::string origin,
                                    std::string description) {
    return {std::move(table),
            std::move(column),
            catalogue::TColumnType::Int,
            {},
            std::move(origin),
            {},
            {},
            {{1, 1, std::move(description)}}};
}

TEST(CatalogueSet, ALaterColumnReplacesTheEarlierWholeInItsPlace) {
    catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    // New name, so it is appended at place 7, and the third Add below finds it there despite the
    // different case.
    set.Add(FileColumn("sysservers", "srvstatus", "a.toml", "first"));
    set.Add(FileColumn("SYSDATABASES", "Status", "b.toml", "replaced"));
    set.Add(FileColumn("sysservers", "SRVSTATUS", "c.toml", "second"));

    // Seven built-in columns plus one new name; the other two calls replaced columns and added no
    // place.
    ASSERT_EQ(set.Columns().size(), 8u);
    EXPECT_EQ(set.Columns()[2].Origin, "b.toml");
    // One flag shows that the built-in column's flags were dropped rather than merged with the new
    // one.
    EXPECT_EQ(set.Columns()[2].Flags.size(), 1u);
    EXPECT_EQ(set.Columns()[7].Origin, "c.toml");
    EXPECT_EQ(set.Columns()[7].Flags[0].Description, "second");
    // The index still names the column, now as the file gives it.
    EXPECT_EQ(set.Find("2"), &set.Columns()[2]);
    // The index follows from the table and column names, ignoring case, so a replacement from a
    // file keeps index 2 while a name outside the built-in seven has none.
    EXPECT_EQ(catalogue::ColumnIndexOf(set.Columns()[2]), 2);
    EXPECT_EQ(catalogue::ColumnIndexOf(set.Columns()[7]), std::nullopt);
}

TEST(CatalogueSet, FindsAColumnByIndexNameOrItemTextInAnyCase) {
    catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    set.Add(FileColumn("sysservers", "srvstatus", "a.toml", "x"));
    // Taken after the last Add, so that no later change to the set can move the column the pointer
    // refers to.
    const catalogue::TStatusColumn* servers = &set.Columns()[7];
    // A number must be bare digits, though a leading zero is accepted. Up to two qualifiers may
    // precede the table, and the one next to it may be empty, as in master..sysdatabases, but the
    // name may not begin with a dot. The item text form needs the spaces around its dash.
    const struct {
        const char* Name;
        const catalogue::TStatusColumn* Expected;
    } cases[] = {
        {"3", &set.Columns()[3]},
        {"6", &set.Columns()[6]},
        {"7", nullptr}, // new columns have no index
        {"-1", nullptr},
        {"-0", nullptr},
        {"+3", nullptr},
        {"sysdatabases.status2", &set.Columns()[3]},
        {"SysServers.SrvStatus", servers},
        {"sysservers - srvstatus", servers},
        {"sysservers-srvstatus", nullptr},
        {"sysservers.", nullptr},
        {"master..sysdatabases.status2", &set.Columns()[3]},
        {"master.dbo.sysdatabases.status2", &set.Columns()[3]},
        {"dbo.sysdatabases.status2", &set.Columns()[3]},
        {"pubs2..SysServers.SrvStatus", servers},
        {"..sysdatabases.status2", nullptr},
        {".sysdatabases.status2", nullptr},
        {"a.b.c.sysdatabases.status2", nullptr},
        {"master..sysdatabases.", nullptr},
        {"master...status2", nullptr},
        {"srvstatus", nullptr},
        {"", nullptr},
        {"03", &set.Columns()[3]},
    };
    // Compares addresses, so a hit must be the set's own element and not an equal copy.
    for (const auto& c : cases)
        EXPECT_EQ(set.Find(c.Name), c.Expected) << c.Name;
}

TEST(CatalogueSet, NamesTheColumnsABareTableOrColumnMayMean) {
    catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    set.Add(FileColumn("sysservers", "srvstatus", "a.toml", "x"));
    const auto& c = set.Columns();
    // Expected lists are in place order, which the vector comparison also checks. Names match
    // whole and in any case: status does not bring in the status2 columns at places 3 and 6.
    const struct {
        const char* Word;
        std::vector<const catalogue::TStatusColumn*> Expected;
    } cases[] = {
        {"status", {&c[1], &c[2], &c[4], &c[5]}},
        {"STATUS2", {&c[3], &c[6]}},
        {"sysdatabases", {&c[2], &c[3]}},
        {"srvstatus", {&c[7]}},
        {"sysindex", {}},
        {"", {}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(set.ColumnsNamedPartly(k.Word), k.Expected) << k.Word;
}

// The deferred columns of the tests below, by index, and which of them have been made.
struct TDeferredName {
    std::string_view Table, Column;
};
// The entries are chosen to collide: 1 differs only in case from the t1.c that tests add from a
// file, 2 names the built-in column at place 2, and 4 repeats 0.
constexpr TDeferredName DeferredNames[] = {
    {"t0", "c"}, {"T1", "C"}, {"sysdatabases", "status"}, {"t3", "c"}, {"t0", "c"}};

std::vector<std::size_t>& MadeIndexes() {
    // A function-local static outlives each test, so indexes logged by one test stay until another
    // clears them.
    static std::vector<std::size_t> made;
    return made;
}

catalogue::TStatusColumn MakeDeferred(std::size_t index) {
    // Logged on every call, so the list shows the order of making and would show a column made
    // twice.
    MadeIndexes().push_back(index);
    return FileColumn(std::string(DeferredNames[index].Table),
                      std::string(DeferredNames[index].Column), "compiled.toml",
                      "made " + std::to_string(index));
}

catalogue::TDeferredColumn Deferred(std::size_t index) {
    // Hands over the names, the function and its argument without calling it. The names must be
    // those MakeDeferred gives the column, since the set looks it up by them before it exists.
    return {DeferredNames[index].Table, DeferredNames[index].Column, MakeDeferred, index};
}

// A run that decodes one value makes the one column it names, however many are compiled in; and
// a deferred column takes its place in the set as Add would have put it there.
TEST(CatalogueSet, ADeferredColumnIsMadeWhenAskedForAndMergesAsAnyOther) {
    MadeIndexes().clear();
    catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    set.Add(FileColumn("t1", "c", "a.toml", "from a file"));
    // With t1.c at place 7, these go to places 8 (t0.c), 7 (T1.C over the file's), 2 (over the
    // built-in) and 9 (t3.c).
    const catalogue::TDeferredColumn first[] = {Deferred(0), Deferred(1), Deferred(2), Deferred(3)};
    set.AddDeferred(first);
    EXPECT_EQ(MadeIndexes(), std::vector<std::size_t>{});

    const catalogue::TStatusColumn* t0 = set.Find("T0.C");
    ASSERT_NE(t0, nullptr);
    EXPECT_EQ(t0->Flags.at(0).Description, "made 0");
    EXPECT_EQ(set.Find("2")->Flags.at(0).Description, "made 2"); // replaces the built-in column
    // A miss must make nothing either; the log checked next still holds only 0 and 2.
    EXPECT_EQ(set.Find("t9.c"), nullptr);
    EXPECT_EQ(MadeIndexes(), (std::vector<std::size_t>{0, 2}));
    // A later column replaces a deferred one, which is never made then.
    set.Add(FileColumn("T3", "C", "b.toml", "from b"));
    EXPECT_EQ(set.Find("t3.c")->Origin, "b.toml");
    EXPECT_EQ(MadeIndexes(), (std::vector<std::size_t>{0, 2}));
    // A later call may repeat an earlier one's column, made or not.
    const catalogue::TDeferredColumn second[] = {Deferred(4)};
    // Entry 4 takes over place 8, where entry 0 was already made. The log stays the same because
    // the replacement waits until it is asked for.
    set.AddDeferred(second);
    EXPECT_EQ(MadeIndexes(), (std::vector<std::size_t>{0, 2}));

    const std::vector<catalogue::TStatusColumn>& columns = set.Columns();
    // Columns() hands out the whole vector, so it has to make whatever is still pending, in place
    // order: 1 at place 7, then 4 at place 8. Entry 3 is absent because b.toml replaced it.
    EXPECT_EQ(MadeIndexes(), (std::vector<std::size_t>{0, 2, 1, 4}));
    // Seven built-in columns plus t1.c, t0.c and t3.c, each name counted once.
    ASSERT_EQ(columns.size(), 10u);
    EXPECT_EQ(columns[2].Flags.at(0).Description, "made 2");
    EXPECT_EQ(columns[7].QualifiedName(), "T1.C"); // where the file's t1.c was
    EXPECT_EQ(columns[7].Flags.at(0).Description, "made 1");
    EXPECT_EQ(columns[8].Flags.at(0).Description, "made 4");
    EXPECT_EQ(columns[9].Origin, "b.toml");
    // Making a column keeps it where it was: what Find gave still points at it.
    EXPECT_EQ(set.Find("t1.c"), &columns[7]);
    // A second call finds nothing pending, so the log keeps its four entries.
    EXPECT_EQ(set.Columns().size(), 10u);
    EXPECT_EQ(MadeIndexes().size(), 4u);
}

TEST(CatalogueSet, ABareWordMakesTheDeferredColumnsItNamesAlone) {
    MadeIndexes().clear();
    catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    const catalogue::TDeferredColumn deferred[] = {Deferred(0), Deferred(1), Deferred(2)};
    set.AddDeferred(deferred);
    const std::vector<const catalogue::TStatusColumn*> named = set.ColumnsNamedPartly("t1");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0]->Flags.at(0).Description, "made 1");
    // The word is compared with the names given to AddDeferred, so t0.c and sysdatabases.status
    // are passed over unmade.
    EXPECT_EQ(MadeIndexes(), std::vector<std::size_t>{1});
    // The four are places 1, 2, 4 and 5. Only place 2 holds a deferred column, so 2 is the one
    // index added to the log.
    EXPECT_EQ(set.ColumnsNamedPartly("status").size(), 4u);
    EXPECT_EQ(MadeIndexes(), (std::vector<std::size_t>{1, 2}));
}

// The page's column list names every column in use and makes none: the names at each place are
// those of the column made there later, a replaced one's too.
TEST(CatalogueSet, NamesItsColumnsWithoutMakingThem) {
    MadeIndexes().clear();
    catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    set.Add(FileColumn("t1", "c", "a.toml", "from a file"));
    const catalogue::TDeferredColumn deferred[] = {Deferred(0), Deferred(1), Deferred(2),
                                                   Deferred(3)};
    set.AddDeferred(deferred);
    // Holds copies of the names taken before anything is made, to compare with the finished
    // columns afterwards.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < set.Count(); ++i)
        names.push_back(std::string(set.TableNameAt(i)) + "." + std::string(set.ColumnNameAt(i)));
    EXPECT_EQ(MadeIndexes(), std::vector<std::size_t>{});
    // Makes the pending columns, so it must come after the check that the log is empty.
    const std::vector<catalogue::TStatusColumn>& columns = set.Columns();
    ASSERT_EQ(names.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(names[i], columns[i].QualifiedName()) << i;
        // Repeats the check once the columns are made: the names by place must still agree, and
        // the free ItemText must build the same text from them as the column does.
        EXPECT_EQ(catalogue::ItemText(set.TableNameAt(i), set.ColumnNameAt(i)),
                  columns[i].ItemText())
            << i;
    }
    EXPECT_EQ(names[2], "sysdatabases.status");
    // The spelling is the deferred column's, not the t1.c of the file it replaced.
    EXPECT_EQ(names[7], "T1.C");
}

} // namespace
} // namespace quillmark
