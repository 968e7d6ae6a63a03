// The SQL text of the operations library: literals, the names a statement gives a column, the
// decode SELECT and the where-clause predicates, evaluated as the server evaluates them.
#include "operations/SqlText.h"
#include "catalogue/BuiltInColumns.h"
#include "catalogue/ColumnTable.h"
#include "decode/ColumnDecode.h"
#include "decode/DecodeStatus.h"
#include "decode/LeftoverBits.h"
#include "sources/CatalogueSearch.h"
#include "tests/AseExpressionModel.h"
#include "tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace quillmark::operations {
namespace {

TEST(SqlText, LiteralsAndNames) {
    EXPECT_EQ(SqlStringLiteral("it's"), "'it''s'");
    EXPECT_EQ(SqlStringLiteral("''"), "''''''");
    EXPECT_EQ(SqlStringLiteral(""), "''");
    EXPECT_EQ(SqlIntLiteral(12), "12");
    EXPECT_EQ(SqlIntLiteral(-32768), "-32768");
    EXPECT_EQ(SqlIntLiteral(std::numeric_limits<std::int32_t>::min()), "(-2147483647-1)");

    for (std::string_view good : {"master", "pubs2", "_x", "a@b#c$", "Abc_9"})
        EXPECT_TRUE(catalogue::IsPlainIdentifier(good)) << good;
    EXPECT_TRUE(catalogue::IsPlainIdentifier(std::string(255, 'd')));
    // One character each that is no part of a name, and nothing else wrong beside it.
    for (std::string_view bad :
         {"", "2db", "#temp", "@v", "a b", "a;drop table x", "a'b", "a..b", "a.b", "[a]", "\"a\"",
          "a-b", "caf\xC3\xA9", "a;b", "a\vb", "a\fb", "a\tb", "a\nb"})
        EXPECT_FALSE(catalogue::IsPlainIdentifier(bad)) << bad;
    EXPECT_FALSE(catalogue::IsPlainIdentifier(std::string(256, 'd')));
}

// The string literals of a statement, read the way the server reads them ('' inside is ').
std::vector<std::string> Literals(std::string_view sql) {
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] != '\'')
            continue;
        std::string literal;
        for (++i; i < sql.size(); ++i) {
            if (sql[i] == '\'' && i + 1 < sql.size() && sql[i + 1] == '\'') {
                literal += '\'';
                ++i;
            } else if (sql[i] == '\'') {
                break;
            } else {
                literal += sql[i];
            }
        }
        EXPECT_LT(i, sql.size()) << "unterminated literal in\n" << sql;
        literals.push_back(literal);
    }
    return literals;
}

TEST(SqlText, TheDecodeSelectNamesEveryFlagOfItsColumn) {
    for (int column = 0; column < catalogue::ColumnCount; ++column) {
        const catalogue::TColumnInfo& info = catalogue::ColumnAt(column);
        const std::string sql = DecodeSelectSql(catalogue::BuiltInColumn(column), std::nullopt);
        const catalogue::TStatusBitTable table = catalogue::BuildTable(column);

        std::vector<std::string> expected;
        std::size_t length = 0;
        for (const catalogue::TMyStatCol& entry : table) {
            expected.push_back(", " + std::string(entry.Description));
            length += expected.back().size();
            const std::string mask = SqlIntLiteral(entry.Mask);
            EXPECT_NE(sql.find("case when " + std::string(info.Column) + " & " + mask + " = " +
                               mask + " then '"),
                      std::string::npos)
                << sql;
        }
        expected.push_back(""); // isnull(..., '')
        EXPECT_EQ(Literals(sql), expected) << sql;
        EXPECT_NE(sql.find(", 3, " + std::to_string(length) + "), '')"), std::string::npos) << sql;
        EXPECT_TRUE(sql.starts_with("select ")) << sql;
        EXPECT_NE(sql.find(", " + std::string(info.Column) + ",\n       flags = isnull(substring("),
                  std::string::npos)
            << sql;
    }
}

// The flags column as the server computes it for one row, under the session's sqlnull setting.
std::optional<std::string> FlagsOnTheServer(const catalogue::TStatusColumn& column,
                                            std::int32_t value, bool sqlnullOn) {
    // A code column's is "meaning", the name of its one code.
    const std::string sql = DecodeSelectSql(column, std::nullopt);
    const std::string_view name = column.IsCode() ? "meaning = " : "flags = ";
    const std::size_t start = sql.find(name) + name.size();
    const std::string expression = sql.substr(start, sql.find("\nfrom ") - start);
    return quillmark::test::TAseExpressionModel(expression, value, sqlnullOn).Evaluate();
}

TEST(SqlText, TheFlagsColumnIsRightWithSqlnullOnAndOff) {
    // The built-in columns, and the shipped ones, whose sysservers.srvstatus has a field value.
    std::vector<catalogue::TStatusColumn> columns = catalogue::BuiltInColumns();
    const sources::TLoadedCatalogues shipped =
        sources::LoadCatalogues(sources::SourcesFor(test::TestEnvironment(), {}, false));
    ASSERT_TRUE(shipped.Faults.empty());
    for (const catalogue::TStatusColumn& column : shipped.Set.Columns())
        if (!column.IsBuiltIn())
            columns.push_back(column);
    ASSERT_NE(shipped.Set.Find("sysservers.srvstatus"), nullptr);

    for (const catalogue::TStatusColumn& column : columns) {
        std::vector<std::int32_t> values{0, -1, 0x55555555, -0x55555556, 12, -32768, 1048576};
        for (const catalogue::TStatusFlag& flag : column.Flags)
            values.push_back(flag.Mask);
        for (const std::int32_t value : values) {
            std::string joined;
            for (const catalogue::TStatusFlag& flag : decode::MatchingFlags(column, value))
                joined += (joined.empty() ? "" : ", ") + flag.Description;
            // A row with no flag shows what '' is on the server: one space; a code that no row
            // names, the no-name text.
            const std::string expected = !joined.empty()   ? joined
                                         : column.IsCode() ? std::string(decode::NoNameText)
                                                           : " ";
            for (const bool sqlnullOn : {false, true})
                EXPECT_EQ(FlagsOnTheServer(column, value, sqlnullOn), expected)
                    << column.QualifiedName() << ", value " << value << ", sqlnull "
                    << (sqlnullOn ? "on" : "off");
        }
    }
}

} // namespace
} // namespace quillmark::operations
