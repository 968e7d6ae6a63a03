// sql's where clauses against the server's rules: for every column, VALUEs and flags, all, any and
// none, each predicate is evaluated by the expression model over many rows, under "set sqlnull"
// on and off, and compared with what decode says of the same rows.
#include "operations/SqlPredicate.h"
#include "catalogue_files/CatalogueText.h"
#include "decode/ColumnDecode.h"
#include "decode/LeftoverBits.h"
#include "operations/ColumnFields.h"
#include "operations/EOperationError.h"
#include "operations/FlagResolve.h"
#include "operations/SqlNames.h"
#include "operations/SqlText.h"
#include "operations/ValueDecode.h"
#include "sources/CatalogueSearch.h"
#include "tests/AseExpressionModel.h"
#include "tests/CliRun.h"
#include "tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

namespace quillmark::operations {
namespace {

std::vector<catalogue::TStatusColumn> EveryColumn() {
    sources::TCatalogueSources sources = sources::SourcesFor(test::TestEnvironment(), {}, false);
    sources.Requested = {"15.0"}; // the overlay's columns too
    const sources::TLoadedCatalogues loaded = sources::LoadCatalogues(sources);
    EXPECT_TRUE(loaded.Faults.empty());
    std::vector<catalogue::TStatusColumn> columns = loaded.Set.Columns();
    const catalogue::TCatalogueSet builtIn = catalogue::TCatalogueSet::BuiltIn();
    columns.insert(columns.end(), builtIn.Columns().begin(), builtIn.Columns().end());
    return columns;
}

// Values worth trying on a column: none, all, each flag's bits, neighbours of those, and some
// drawn at random (the same ones every run).
std::vector<std::int32_t> ValuesFor(const catalogue::TStatusColumn& column,
                                    std::size_t randomCount) {
    std::set<std::int32_t> values{0, -1, 0x55555555, static_cast<std::int32_t>(0xAAAAAAAAu),
                                  std::numeric_limits<std::int32_t>::min()};
    for (const catalogue::TStatusFlag& flag : column.Flags) {
        values.insert(flag.Mask);
        values.insert(flag.Value);
        values.insert(flag.Value | 0x100000);
        values.insert(flag.Mask ^ 1);
    }
    std::mt19937 random(20261222);
    for (std::size_t i = 0; i < randomCount; ++i)
        values.insert(static_cast<std::int32_t>(random()));
    return {values.begin(), values.end()};
}

// A row whose column is NULL is std::nullopt.
bool HoldsOnServer(const std::string& predicate, const std::string& columnName,
                   std::optional<std::int32_t> row, bool sqlnullOn) {
    return test::TAseExpressionModel(predicate, row, sqlnullOn, columnName).Holds();
}

// What `sql COLUMN VALUE` must select, told in decode's terms: every flag VALUE holds holds in the
// row, each field of the column whose value in VALUE has a name (every value of a code column)
// has that value in the row, and every bit of VALUE that no flag explains is set in the row.
bool SelectedForValue(const catalogue::TStatusColumn& column, std::int32_t value,
                      std::int32_t row) {
    for (const catalogue::TStatusFlag& flag : decode::MatchingFlags(column, value))
        if (!decode::FlagMatches(flag, row))
            return false;
    const auto named = [&](std::int32_t mask) {
        return std::any_of(column.Flags.begin(), column.Flags.end(),
                           [&](const catalogue::TStatusFlag& f) {
                               return f.Mask == mask && decode::FlagMatches(f, value);
                           });
    };
    for (const catalogue::TStatusFlag& flag : column.Flags)
        if (IsFieldValue(column, flag) && (column.IsCode() || named(flag.Mask)) &&
            !decode::FieldMatches(flag.Mask, value & flag.Mask, row))
            return false;
    for (const std::int32_t bit : decode::LeftoverValues(column.Flags, value))
        if ((row & bit) == 0)
            return false;
    return true;
}

const std::array<std::pair<TSqlMatch, std::string_view>, 3> Matches{{
    {TSqlMatch::All, "all"},
    {TSqlMatch::Any, "any"},
    {TSqlMatch::None, "none"},
}};

TEST(SqlPredicate, AValueSelectsTheRowsThatDecodeAsItDoes) {
    for (const catalogue::TStatusColumn& column : EveryColumn()) {
        const std::string name = SqlNamesOf(column, std::nullopt).Column;
        const std::vector<std::int32_t> rows = ValuesFor(column, 40);
        for (const std::int32_t value : ValuesFor(column, 10)) {
            const std::string all = ValuePredicateSql(column, value, TSqlMatch::All);
            const TDecodedValue decoded{value, decode::MatchingFlags(column, value),
                                        decode::LeftoverValues(column.Flags, value)};
            // A code column's value is one code, named or not, and always something to test.
            const bool nothing =
                !column.IsCode() && decoded.Flags.empty() && decoded.Leftover.empty();
            for (const std::int32_t row : rows) {
                // --any and --none: on the flags VALUE decodes to and on each leftover bit; of a
                // code column, on the code.
                bool anyHolds = column.IsCode() && row == value;
                for (const catalogue::TStatusFlag& flag : decoded.Flags)
                    anyHolds = anyHolds || decode::FlagMatches(flag, row);
                for (const std::int32_t bit :
                     column.IsCode() ? std::vector<std::int32_t>{} : decoded.Leftover)
                    anyHolds = anyHolds || (row & bit) != 0;
                for (const bool sqlnullOn : {false, true}) {
                    EXPECT_EQ(HoldsOnServer(all, name, row, sqlnullOn),
                              SelectedForValue(column, value, row))
                        << column.QualifiedName() << " " << value << ": " << all << ", row " << row;
                    if (nothing)
                        continue;
                    const std::string any = ValuePredicateSql(column, value, TSqlMatch::Any);
                    const std::string none = ValuePredicateSql(column, value, TSqlMatch::None);
                    EXPECT_EQ(HoldsOnServer(any, name, row, sqlnullOn), anyHolds)
                        << column.QualifiedName() << " " << value << ": " << any << ", row " << row;
                    EXPECT_EQ(HoldsOnServer(none, name, row, sqlnullOn), !anyHolds)
                        << column.QualifiedName() << " " << value << ": " << none << ", row "
                        << row;
                }
            }
            if (nothing) {
                EXPECT_THROW(ValuePredicateSql(column, value, TSqlMatch::Any), EOperationError);
                EXPECT_THROW(ValuePredicateSql(column, value, TSqlMatch::None), EOperationError);
            }
        }
    }
}

TEST(SqlPredicate, FlagsHoldAllAnyOrNone) {
    std::mt19937 random(7);
    for (const catalogue::TStatusColumn& column : EveryColumn()) {
        const std::string name = SqlNamesOf(column, std::nullopt).Column;
        const std::vector<std::int32_t> rows = ValuesFor(column, 40);
        for (int pick = 0; pick < 30; ++pick) {
            // One to four flags of the column, drawn at random.
            std::vector<const catalogue::TStatusFlag*> flags;
            const std::size_t count = 1 + random() % 4;
            for (std::size_t i = 0; i < count; ++i)
                flags.push_back(&column.Flags[random() % column.Flags.size()]);
            std::vector<TNamedFlag> named;
            for (const catalogue::TStatusFlag* flag : flags)
                named.push_back({flag->Description, flag});
            const bool conflicting = !FieldConflicts(column, named).empty();
            for (const auto& [match, matchName] : Matches) {
                if (match == TSqlMatch::All && conflicting)
                    continue;
                const std::string sql = FlagsPredicateSql(column, flags, match);
                for (const std::int32_t row : rows) {
                    const auto holds = [row](const catalogue::TStatusFlag* f) {
                        return decode::FlagMatches(*f, row);
                    };
                    const bool expected =
                        match == TSqlMatch::All   ? std::all_of(flags.begin(), flags.end(), holds)
                        : match == TSqlMatch::Any ? std::any_of(flags.begin(), flags.end(), holds)
                                                  : std::none_of(flags.begin(), flags.end(), holds);
                    for (const bool sqlnullOn : {false, true})
                        EXPECT_EQ(HoldsOnServer(sql, name, row, sqlnullOn), expected)
                            << column.QualifiedName() << " " << matchName << ": " << sql << ", row "
                            << row;
                }
                // A NULL column holds no flag and no code, nor their absence: --none, the
                // negation, selects it no more than --all and --any do.
                for (const bool sqlnullOn : {false, true})
                    EXPECT_FALSE(HoldsOnServer(sql, name, std::nullopt, sqlnullOn))
                        << column.QualifiedName() << " " << matchName << ": " << sql;
            }
        }
    }
}

// The rows of a code column hold one code each: sql tests the value whole, and sql --decode names
// it with a case over the values, the same under "set sqlnull" on and off.
TEST(SqlPredicate, ACodeColumnIsTestedAndNamedByItsWholeValue) {
    const catalogue_files::TCatalogueFileResult file =
        catalogue_files::ParseCatalogueText(R"(
[[column]]
table = "sysprotects"
column = "action"
kind = "code"
type = "smallint"
keys = ["id", "action"]
[[column.flag]]
value = 193
description = "select"
[[column.flag]]
value = 195
description = "insert"
[[column.flag]]
value = -5
description = "it's negative"
)",
                                            "codes.toml");
    ASSERT_TRUE(file.Ok()) << catalogue_files::FaultsText(file.Faults);
    const catalogue::TStatusColumn& action = file.File->Columns[0];
    const auto flag = [&](std::size_t i) {
        return &action.Flags.at(i);
    };
    const std::vector<const catalogue::TStatusFlag*> one{flag(0)}, two{flag(0), flag(1), flag(0)},
        negative{flag(2)};

    // Each test holds for the rows whose value is one of Codes, or with Negated for all others.
    struct TCodeCase {
        std::string Sql;
        std::string_view Expected;
        std::set<std::int32_t> Codes;
        bool Negated = false;
    };
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const TCodeCase cases[] = {
        {ValuePredicateSql(action, 193, TSqlMatch::All), "action = 193", {193}},
        {ValuePredicateSql(action, 193, TSqlMatch::Any), "action = 193", {193}},
        {ValuePredicateSql(action, 193, TSqlMatch::None), "action <> 193", {193}, true},
        {ValuePredicateSql(action, 7, TSqlMatch::All), "action = 7", {7}},
        {ValuePredicateSql(action, lowest, TSqlMatch::All), "action = (-2147483647-1)", {lowest}},
        {FlagsPredicateSql(action, one, TSqlMatch::All), "action = 193", {193}},
        {FlagsPredicateSql(action, two, TSqlMatch::Any), "action in (193, 195)", {193, 195}},
        {FlagsPredicateSql(action, two, TSqlMatch::None),
         "action not in (193, 195)",
         {193, 195},
         true},
        {FlagsPredicateSql(action, negative, TSqlMatch::Any), "action = -5", {-5}},
    };
    const std::vector<std::int32_t> rows{0, 1, 7, 192, 193, 194, 195, -5, 65531, -1, lowest};
    for (const TCodeCase& c : cases) {
        EXPECT_EQ(c.Sql, c.Expected);
        for (const bool sqlnullOn : {false, true}) {
            for (const std::int32_t row : rows)
                EXPECT_EQ(HoldsOnServer(c.Sql, "action", row, sqlnullOn),
                          (c.Codes.count(row) > 0) != c.Negated)
                    << c.Sql << ", row " << row;
            // Neither a test nor its negation selects a NULL column.
            EXPECT_FALSE(HoldsOnServer(c.Sql, "action", std::nullopt, sqlnullOn)) << c.Sql;
        }
    }
    // Why the lists hold literals alone: a NULL among them would make "not in" select no row.
    EXPECT_TRUE(HoldsOnServer("action not in (193, 195)", "action", 5, false));
    EXPECT_FALSE(HoldsOnServer("action not in (193, null)", "action", 5, false));

    const std::string select = DecodeSelectSql(action, std::nullopt);
    EXPECT_TRUE(select.starts_with("select id, action,\n       meaning = case action\n")) << select;
    EXPECT_TRUE(select.ends_with("\nfrom sysprotects\norder by id, action\n")) << select;
    const std::size_t start = select.find("meaning = ") + 10;
    const std::string meaning = select.substr(start, select.find("\nfrom ") - start);
    for (const std::int32_t row : rows) {
        const auto named =
            std::find_if(action.Flags.begin(), action.Flags.end(),
                         [row](const catalogue::TStatusFlag& f) { return f.Value == row; });
        for (const bool sqlnullOn : {false, true})
            EXPECT_EQ(test::TAseExpressionModel(meaning, row, sqlnullOn, "action").Evaluate(),
                      named != action.Flags.end() ? named->Description
                                                  : std::string(decode::NoNameText))
                << row;
    }
}

struct TPredicateCase {
    std::vector<std::string_view> Args;
    std::string_view Out;
};

TEST(SqlPredicate, TheCommandLineFormsFoldWhereThatIsExact) {
    const std::vector<TPredicateCase> cases{
        // Built-in columns, no fields: as they always were.
        {{"sql", "sysdatabases.status", "12"}, "status & 12 = 12\n"},
        {{"sql", "3", "-32768"}, "status2 & -32768 = -32768\n"},
        // Bit 0 of srvstatus is a field: clear is "timeouts enabled".
        {{"sql", "sysservers.srvstatus", "4"}, "srvstatus & 5 = 4\n"},
        {{"sql", "sysservers.srvstatus", "0"}, "srvstatus & 1 = 0\n"},
        {{"sql", "sysservers.srvstatus", "timeouts enabled", "read only"}, "srvstatus & 5 = 4\n"},
        {{"sql", "sysdatabases.status", "read only", "single user"}, "status & 5120 = 5120\n"},
        {{"sql", "--any", "sysdatabases.status", "5120"}, "status & 5120 <> 0\n"},
        {{"sql", "--none", "sysdatabases.status", "read only", "single user"},
         "status & 5120 = 0\n"},
        {{"sql", "--any", "sysservers.srvstatus", "4"},
         "(srvstatus & 4 <> 0 or srvstatus & 1 = 0)\n"},
        {{"sql", "--none", "3", "-32768", "database is offline"},
         "status2 & 16 = 0 and status2 & -32768 <> -32768\n"},
        {{"sql", "--any", "0", "$80000000"}, "sysstat2 & (-2147483647-1) <> 0\n"},
        // Two values of one field cannot both hold, but either can.
        {{"sql", "--any", "sysservers.srvstatus", "timeouts enabled", "timeouts disabled"},
         "(srvstatus & 1 = 0 or srvstatus & 1 = 1)\n"},
    };
    for (const TPredicateCase& c : cases) {
        const cli::TRunResult r = cli::RunCli(c.Args);
        EXPECT_EQ(r.Status, 0) << c.Args.back() << "\n" << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Args.back();
    }

    struct TRefused {
        std::vector<std::string_view> Args;
        int Status;
        std::string_view Mentions;
    };
    for (const TRefused& c : std::vector<TRefused>{
             {{"sql", "sysservers.srvstatus", "timeouts enabled", "timeouts disabled"},
              2,
              "set the same field of sysservers.srvstatus"},
             {{"sql", "--any", "sysdatabases.status", "0"}, 2, "--any has nothing to test"},
             {{"sql", "--any", "--none", "2", "4"}, 2, "give one"},
             {{"sql", "--any", "--decode", "2"}, 2, "not --decode"},
             {{"sql", "2", "read only", "nonsense"}, 2, "sql: no flag of sysdatabases.status"},
             {{"sql", "2", "12x"}, 1, "Please enter valid data: '12x'"},
         }) {
        const cli::TRunResult r = cli::RunCli(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args.back() << "\n" << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(c.Mentions), std::string::npos) << r.Err;
    }
}

// A file that spells a known system table in capitals replaces the shipped column; the server
// still spells it in lower case, and reads it from master.
TEST(SqlPredicate, AKnownTableIsNamedAsTheServerSpellsItWhateverTheFileSays) {
    const catalogue_files::TCatalogueFileResult file =
        catalogue_files::ParseCatalogueText(R"(
[[column]]
table = "SYSSERVERS"
column = "SrvStatus"
type = "smallint"
keys = ["SRVID", "SrvName"]
[[column.flag]]
mask = 1
value = 0
description = "timeouts enabled"
[[column.flag]]
mask = 4
description = "read only"

[[column]]
table = "OurTable"
column = "Bits"
type = "int"
keys = ["Id"]
[[column.flag]]
mask = 2
description = "two"
)",
                                            "spelling.toml");
    ASSERT_TRUE(file.Ok()) << catalogue_files::FaultsText(file.Faults);
    const catalogue::TStatusColumn& servers = file.File->Columns[0];
    const catalogue::TStatusColumn& ours = file.File->Columns[1];

    const std::string select = DecodeSelectSql(servers, std::nullopt);
    EXPECT_TRUE(select.starts_with("select srvid, srvname, srvstatus,\n")) << select;
    EXPECT_TRUE(select.ends_with("\nfrom master..sysservers\norder by srvid, srvname\n")) << select;
    EXPECT_EQ(DecodeSelectSql(servers, "pubs2").find("SYS"), std::string::npos);
    for (const auto& [match, matchName] : Matches) {
        const std::string sql = ValuePredicateSql(servers, 4, match);
        for (const std::int32_t row : {0, 1, 4, 5})
            for (const bool sqlnullOn : {false, true})
                EXPECT_NO_THROW(HoldsOnServer(sql, "srvstatus", row, sqlnullOn)) << sql;
    }
    // The case statements of the SELECT name the column as the server does too.
    const std::size_t start = select.find("flags = ") + 8;
    const std::string flags = select.substr(start, select.find("\nfrom ") - start);
    EXPECT_EQ(test::TAseExpressionModel(flags, 4, true, "srvstatus").Evaluate(),
              "timeouts enabled, read only");

    // A table Quillmark does not know is the user's own: spelled as the file spells it.
    EXPECT_EQ(ValuePredicateSql(ours, 2, TSqlMatch::All), "Bits & 2 = 2");
    EXPECT_TRUE(DecodeSelectSql(ours, std::nullopt).ends_with("\nfrom OurTable\norder by Id\n"));
}

} // namespace
} // namespace quillmark::operations
