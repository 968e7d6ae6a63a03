// The runtime columns: the built-in seven as runtime columns, the merging of sources, finding a
// column by its names, and matching with and without a value.
#include "BuiltInColumns.h"
#include "ColumnDecode.h"
#include "ColumnTable.h"
#include "DecodeStatus.h"
#include "GoldenCatalogue.h"
#include "TCatalogueSet.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(BuiltInColumns, HoldTheBuildersFlagsEachValueItsMask) {
    const std::vector<TGoldenRow> golden = ReadGolden();
    std::size_t row = 0;
    for (const TStatusColumn& column : BuiltInColumns()) {
        const auto index = ColumnIndexOf(column);
        ASSERT_TRUE(index.has_value()) << column.QualifiedName();
        EXPECT_TRUE(column.IsBuiltIn());
        EXPECT_EQ(column.ItemText(), ColumnAt(*index).ItemText);
        for (const TStatusFlag& flag : column.Flags) {
            ASSERT_LT(row, golden.size());
            EXPECT_EQ(golden[row].Column, *index);
            EXPECT_EQ(flag.Mask, golden[row].Mask);
            EXPECT_EQ(flag.Value, flag.Mask);
            EXPECT_EQ(flag.Description, golden[row].Description);
            ++row;
        }
        // Every mask fits the column's type, so the column can be written out and read back.
        for (const TStatusFlag& flag : column.Flags)
            EXPECT_TRUE(FitsColumnType(column.Type, flag.Mask)) << flag.Mask;
    }
    EXPECT_EQ(row, golden.size());
}

TEST(ColumnDecode, BuiltInColumnsDecodeAsTheWindowDoes) {
    const std::int32_t values[] = {0,         12,         -1,
                                   -32768,    32768,      1048577,
                                   192,       0x7FFFFFFF, static_cast<std::int32_t>(0x80000000u),
                                   0x5A5A5A5A};
    for (int index = 0; index < ColumnCount; ++index)
        for (const std::int32_t value : values)
            EXPECT_EQ(DecodeStatus(BuiltInColumn(index), value), DecodeStatus(index, value))
                << index << " " << value;
}

TEST(ColumnDecode, AValueRowMatchesItsFieldAndShowsTheValue) {
    TStatusColumn servers{"sysservers",
                          "srvstatus",
                          TColumnType::Smallint,
                          {},
                          "f.toml",
                          {},
                          {},
                          {{1, 0, "timeouts enabled"},
                           {1, 1, "timeouts disabled"},
                           {0x30, 0x10, "mode one"},
                           {0x30, 0x30, "mode three"},
                           {2, 2, "network password encryption"}}};
    EXPECT_EQ(DecodeStatus(servers, 0), (std::vector<std::string>{"0 - timeouts enabled"}));
    EXPECT_EQ(
        DecodeStatus(servers, 3),
        (std::vector<std::string>{"1 - timeouts disabled", "2 - network password encryption"}));
    EXPECT_EQ(DecodeStatus(servers, 0x10),
              (std::vector<std::string>{"0 - timeouts enabled", "16 - mode one"}));
    EXPECT_EQ(DecodeStatus(servers, 0x31),
              (std::vector<std::string>{"1 - timeouts disabled", "48 - mode three"}));
    EXPECT_EQ(MatchingFlags(servers, 0x20).size(), 1u); // 0x20 alone is no mode of the field
}

TStatusColumn FileColumn(std::string table, std::string column, std::string origin,
                         std::string description) {
    return {std::move(table),
            std::move(column),
            TColumnType::Int,
            {},
            std::move(origin),
            {},
            {},
            {{1, 1, std::move(description)}}};
}

TEST(CatalogueSet, ALaterColumnReplacesTheEarlierWholeInItsPlace) {
    TCatalogueSet set = TCatalogueSet::BuiltIn();
    set.Add(FileColumn("sysservers", "srvstatus", "a.toml", "first"));
    set.Add(FileColumn("SYSDATABASES", "Status", "b.toml", "replaced"));
    set.Add(FileColumn("sysservers", "SRVSTATUS", "c.toml", "second"));

    ASSERT_EQ(set.Columns().size(), 8u);
    EXPECT_EQ(set.Columns()[2].Origin, "b.toml");
    EXPECT_EQ(set.Columns()[2].Flags.size(), 1u);
    EXPECT_EQ(set.Columns()[7].Origin, "c.toml");
    EXPECT_EQ(set.Columns()[7].Flags[0].Description, "second");
    // The index still names the column, now as the file gives it.
    EXPECT_EQ(set.Find("2"), &set.Columns()[2]);
    EXPECT_EQ(ColumnIndexOf(set.Columns()[2]), 2);
    EXPECT_EQ(ColumnIndexOf(set.Columns()[7]), std::nullopt);
}

TEST(CatalogueSet, FindsAColumnByIndexNameOrItemTextInAnyCase) {
    TCatalogueSet set = TCatalogueSet::BuiltIn();
    set.Add(FileColumn("sysservers", "srvstatus", "a.toml", "x"));
    const TStatusColumn* servers = &set.Columns()[7];
    const struct {
        const char* Name;
        const TStatusColumn* Expected;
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
    for (const auto& c : cases)
        EXPECT_EQ(set.Find(c.Name), c.Expected) << c.Name;
}

TEST(CatalogueSet, NamesTheColumnsABareTableOrColumnMayMean) {
    TCatalogueSet set = TCatalogueSet::BuiltIn();
    set.Add(FileColumn("sysservers", "srvstatus", "a.toml", "x"));
    const auto& c = set.Columns();
    const struct {
        const char* Word;
        std::vector<const TStatusColumn*> Expected;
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

} // namespace
} // namespace quillmark
