// encode (flags to a value) and sql (a predicate, or a SELECT the server decodes with).
#include "AseExpressionModel.h"
#include "BuiltInColumns.h"
#include "CatalogueSearch.h"
#include "CliRun.h"
#include "ColumnDecode.h"
#include "ColumnTable.h"
#include "DecodeStatus.h"
#include "SqlText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace quillmark::cli {
namespace {

struct TEncodeCase {
    std::vector<std::string_view> Args;
    std::string_view Out;
};

TEST(CliEncode, CombinesMasksAndDescriptionParts) {
    const std::vector<TEncodeCase> cases{
        {{"encode", "sysdatabases.status", "4", "8"}, "12\n"},
        {{"encode", "2", "BULKCOPY", "trunc log"}, "12\n"},
        {{"encode", "2", "$4", "0x08", "4"}, "12\n"},
        {{"encode", "3", "-32768"}, "-32768\n"},
        {{"encode", "3", "$FFFF8000", "database is offline"}, "-32752\n"},
        {{"encode", "--hex", "3", "-32768", "Database is offline"}, "0xFFFF8010\n"},
        {{"encode", "3", "log-only"}, "-32768\n"},
        {{"encode", "4", "unix file"}, "16384\n"},
        {{"encode", "3", "internal use \xE2\x80\x93 database"}, "64\n"},
        {{"encode", "--hex", "0", "or access rule", "sqlj"}, "0x06000000\n"},
        {{"encode", "--", "5", "suspect index"}, "32768\n"},
    };
    for (const TEncodeCase& c : cases) {
        const TRunResult r = RunCli(c.Args);
        EXPECT_EQ(r.Status, 0) << c.Args.back() << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Args.back();
        EXPECT_EQ(r.Err, "");
    }
}

TEST(CliEncode, AHyphenMatchesTheEnDashOfEveryDescriptionThatHasOne) {
    struct TDashCase {
        std::string_view Column, Typed, Out;
    };
    const std::vector<TDashCase> cases{
        {"sysdatabases.status2", "Internal use - Database is being recovered", "64\n"},
        {"sysdevices.status", "Not used - Logical disk", "4\n"},
        {"sysdevices.status", "used internally - mirror disabled", "2048\n"},
        {"sysdevices.status", "Used internally - Primary device needs to be unmirrored", "4096\n"},
        {"sysdevices.status", "Used internally - Secondary device needs to be unmirrored",
         "8192\n"},
        {"sysdevices.status", "internally - secondary", "8192\n"},
        {"sysdevices.status", "Not used \xE2\x80\x93 Logical disk", "4\n"},
    };
    for (const TDashCase& c : cases) {
        const TRunResult r = RunCli({"encode", c.Column, c.Typed});
        EXPECT_EQ(r.Status, 0) << c.Typed << "\n" << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Typed;
    }
    // Every description with an en dash, typed with a hyphen, names its own flag.
    int dashed = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        for (const TMyStatCol& entry : BuildTable(column)) {
            std::string typed(entry.Description);
            const std::size_t dash = typed.find("\xE2\x80\x93");
            if (dash == std::string::npos)
                continue;
            ++dashed;
            typed.replace(dash, 3, "-");
            const TRunResult r = RunCli({"encode", std::to_string(column), typed});
            EXPECT_EQ(r.Out, std::to_string(entry.Mask) + "\n") << typed << r.Err;
        }
    }
    EXPECT_EQ(dashed, 5);
}

struct TBadEncode {
    std::vector<std::string_view> Args;
    std::vector<std::string_view> Mentions;
};

TEST(CliEncode, UnknownAndAmbiguousFlagsListTheCandidatesAndPrintNothing) {
    const std::vector<TBadEncode> cases{
        {{"encode", "0", "not used"},
         {"'not used' fits 4 flags", "128 (0x00000080) Not used", "524288 (0x00080000) Not used"}},
        {{"encode", "3", "offline"},
         {"'offline' fits 2 flags", "16 (0x00000010) Database is offline",
          "32 (0x00000020) Database is offline until recovery completes"}},
        {{"encode", "3", "32768"},
         {"'32768' is not a mask of sysdatabases.status2", "sign-extended as -32768",
          "-32768 (0xFFFF8000)"}},
        {{"encode", "2", "12"}, {"'12' is not a mask of sysdatabases.status", "8 (0x00000008)"}},
        {{"encode", "2", "trunc", "nonsense", "12x"},
         {"no flag of sysdatabases.status matches 'nonsense'", "matches '12x'",
          "8192 (0x00002000) allow nulls by default"}},
        {{"encode", "2", ""}, {"an empty FLAG names no flag"}},
    };
    for (const TBadEncode& c : cases) {
        const TRunResult r = RunCli(c.Args);
        EXPECT_EQ(r.Status, 2) << c.Args.back();
        EXPECT_EQ(r.Out, "") << c.Args.back();
        for (std::string_view mention : c.Mentions)
            EXPECT_NE(r.Err.find(mention), std::string::npos) << mention << "\n" << r.Err;
    }
    EXPECT_EQ(RunCli({"encode", "2"}).Status, 2);
    EXPECT_EQ(RunCli({"encode", "9", "4"}).Status, 2);
}

TEST(SqlText, LiteralsAndNames) {
    EXPECT_EQ(SqlStringLiteral("it's"), "'it''s'");
    EXPECT_EQ(SqlStringLiteral("''"), "''''''");
    EXPECT_EQ(SqlStringLiteral(""), "''");
    EXPECT_EQ(SqlIntLiteral(12), "12");
    EXPECT_EQ(SqlIntLiteral(-32768), "-32768");
    EXPECT_EQ(SqlIntLiteral(std::numeric_limits<std::int32_t>::min()), "(-2147483647-1)");

    for (std::string_view good : {"master", "pubs2", "_x", "a@b#c$", "Abc_9"})
        EXPECT_TRUE(IsPlainIdentifier(good)) << good;
    EXPECT_TRUE(IsPlainIdentifier(std::string(255, 'd')));
    for (std::string_view bad : {"", "2db", "#temp", "@v", "a b", "a;drop table x", "a'b", "a..b",
                                 "a.b", "[a]", "\"a\"", "a-b", "caf\xC3\xA9"})
        EXPECT_FALSE(IsPlainIdentifier(bad)) << bad;
    EXPECT_FALSE(IsPlainIdentifier(std::string(256, 'd')));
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
    for (int column = 0; column < ColumnCount; ++column) {
        const TColumnInfo& info = ColumnAt(column);
        const std::string sql = DecodeSelectSql(BuiltInColumn(column), std::nullopt);
        const TStatusBitTable table = BuildTable(column);

        std::vector<std::string> expected;
        std::size_t length = 0;
        for (const TMyStatCol& entry : table) {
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
std::optional<std::string> FlagsOnTheServer(const TStatusColumn& column, std::int32_t value,
                                            bool sqlnullOn) {
    const std::string sql = DecodeSelectSql(column, std::nullopt);
    const std::size_t start = sql.find("flags = ") + 8;
    const std::string expression = sql.substr(start, sql.find("\nfrom ") - start);
    return test::TAseExpressionModel(expression, value, sqlnullOn).Evaluate();
}

TEST(SqlText, TheFlagsColumnIsRightWithSqlnullOnAndOff) {
    // The built-in columns, and the shipped ones, whose sysservers.srvstatus has a field value.
    std::vector<TStatusColumn> columns = BuiltInColumns();
    const files::TLoadedCatalogues shipped =
        files::LoadCatalogues(files::SourcesFor(files::ProcessEnvironment(), {}, false));
    ASSERT_TRUE(shipped.Faults.empty());
    for (const TStatusColumn& column : shipped.Set.Columns())
        if (!column.IsBuiltIn())
            columns.push_back(column);
    ASSERT_NE(shipped.Set.Find("sysservers.srvstatus"), nullptr);

    for (const TStatusColumn& column : columns) {
        std::vector<std::int32_t> values{0, -1, 0x55555555, -0x55555556, 12, -32768, 1048576};
        for (const TStatusFlag& flag : column.Flags)
            values.push_back(flag.Mask);
        for (const std::int32_t value : values) {
            std::string joined;
            for (const TStatusFlag& flag : MatchingFlags(column, value))
                joined += (joined.empty() ? "" : ", ") + flag.Description;
            // A row with no flag shows what '' is on the server: one space.
            const std::string expected = joined.empty() ? " " : joined;
            for (const bool sqlnullOn : {false, true})
                EXPECT_EQ(FlagsOnTheServer(column, value, sqlnullOn), expected)
                    << column.QualifiedName() << ", value " << value << ", sqlnull "
                    << (sqlnullOn ? "on" : "off");
        }
    }
}

TEST(CliSql, PredicatesAndSelects) {
    EXPECT_EQ(RunCli({"sql", "sysdatabases.status", "12"}).Out, "status & 12 = 12\n");
    EXPECT_EQ(RunCli({"sql", "3", "-32768"}).Out, "status2 & -32768 = -32768\n");
    EXPECT_EQ(RunCli({"sql", "3", "$FFFF8010"}).Out, "status2 & -32752 = -32752\n");
    EXPECT_EQ(RunCli({"sql", "0", "$80000000"}).Out,
              "sysstat2 & (-2147483647-1) = (-2147483647-1)\n");
    EXPECT_EQ(RunCli({"sql", "--go", "2", "4"}).Out, "status & 4 = 4\ngo\n");

    const TRunResult databases = RunCli({"sql", "--decode", "sysdatabases.status"});
    EXPECT_EQ(databases.Status, 0);
    EXPECT_TRUE(databases.Out.starts_with("select name, dbid, status,\n"));
    EXPECT_TRUE(databases.Out.ends_with("\nfrom master..sysdatabases\norder by dbid\n"));

    struct TKeys {
        std::string_view Column, Select, From;
    };
    for (const TKeys& keys :
         {TKeys{"0", "select name, id, type, sysstat2,", "from sysobjects\n"},
          TKeys{"1", "select constrid, tableid, colid, status,", "from sysconstraints\n"},
          TKeys{"4", "select name, phyname, status,", "from master..sysdevices\n"},
          TKeys{"6", "select id, indid, name, status2,", "from sysindexes\n"}}) {
        const std::string out = RunCli({"sql", "--decode", keys.Column}).Out;
        EXPECT_TRUE(out.starts_with(keys.Select)) << out;
        EXPECT_NE(out.find(keys.From), std::string::npos) << out;
    }
    const TRunResult qualified =
        RunCli({"sql", "--decode", "--database", "pubs2", "--go", "sysindexes.status"});
    EXPECT_TRUE(qualified.Out.ends_with("\nfrom pubs2..sysindexes\norder by id, indid\ngo\n"));
}

TEST(CliSql, BadInputChangesNoSql) {
    for (std::string_view name :
         {"pubs2..sysobjects; drop database pubs2 --", "x'", "", "2x", "a b", "master\n go"}) {
        const TRunResult r = RunCli({"sql", "--decode", "--database", name, "0"});
        EXPECT_EQ(r.Status, 2) << name;
        EXPECT_EQ(r.Out, "") << name;
        EXPECT_NE(r.Err.find("plain database name"), std::string::npos) << r.Err;
    }
    const TRunResult invalid = RunCli({"sql", "2", "12; drop"});
    EXPECT_EQ(invalid.Status, 1);
    EXPECT_EQ(invalid.Out, "");
    EXPECT_NE(invalid.Err.find("Please enter valid data: '12; drop'"), std::string::npos);

    for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"sql", "2"},
                                                      {"sql", "--decode"},
                                                      {"sql", "--decode", "2", "12"},
                                                      {"sql", "--database", "pubs2", "2", "12"},
                                                      {"sql", "9", "1"},
                                                      {"sql", "2", "1", "2"}}) {
        const TRunResult r = RunCli(args);
        EXPECT_EQ(r.Status, 2) << args.back();
        EXPECT_EQ(r.Out, "");
    }
}

} // namespace
} // namespace quillmark::cli
