// encode (flags to a value) and sql (a predicate, or a SELECT the server decodes with).
#include "catalogue/ColumnTable.h"
#include "decode/DecodeStatus.h"
#include "tests/CliRun.h"

#include <gtest/gtest.h>

namespace quillmark::cli {
namespace {

// Args is the command line without the program name, and Out is the exact standard output, its
// line end included. Every row needs at least one argument, since the failure messages call
// Args.back().
struct TEncodeCase {
    std::vector<std::string_view> Args;
    std::string_view Out;
};

TEST(CliEncode, CombinesMasksAndDescriptionParts) {
    // Masks are joined with OR, so a repeated flag counts once: $4, 0x08 and 4 give 12, not 16.
    // Both $ and 0x mark hexadecimal. $FFFF8000 read as a signed 32-bit number is -32768, and with
    // bit 16 added it is -32752, or 0xFFFF8010 under --hex. A description typed in full names its
    // own flag even where a longer one starts with the same words: "database is offline" is 16,
    // though plain "offline" is refused as ambiguous further down.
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
    // The rows vary the letter case and type only part of a description too: "internally -
    // secondary" is enough for 8192, as one flag alone contains it. The last row types the en dash
    // itself, which must go on working beside the hyphen.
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
    // This walks every column's table instead of a fixed list, so a description added later with
    // an en dash is tried without a new row above.
    for (int column = 0; column < catalogue::ColumnCount; ++column) {
        for (const catalogue::TMyStatCol& entry : catalogue::BuildTable(column)) {
            std::string typed(entry.Description);
            const std::size_t dash = typed.find("\xE2\x80\x93");
            if (dash == std::string::npos)
                continue;
            ++dashed;
            // The en dash takes three bytes in UTF-8, so three bytes give way to the one-byte
            // hyphen.
            typed.replace(dash, 3, "-");
            const TRunResult r = RunCli({"encode", std::to_string(column), typed});
            EXPECT_EQ(r.Out, std::to_string(entry.Mask) + "\n") << typed << r.Err;
        }
    }
    // Without this count the loop would pass even if it found no dash at all. It has to change
    // whenever a description with an en dash is added or removed.
    EXPECT_EQ(dashed, 5);
}

// Mentions holds fragments that must each appear somewhere in the error output; their order is not
// checked.
struct TBadEncode {
    std::vector<std::string_view> Args;
    std::vector<std::string_view> Mentions;
};

TEST(CliEncode, UnknownAndAmbiguousFlagsListTheCandidatesAndPrintNothing) {
    // A number must be exactly one flag's mask: 12 is 4 and 8 together, so it is refused here
    // although "4" "8" encodes to 12. 32768 is bit 15, the sign bit of a 16-bit value, hence the
    // hint at -32768. The row with "nonsense" and "12x" shows that one run reports every bad word,
    // not just the first.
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
        // Output stays empty even when some of the flags were good, so a caller that captures it
        // never gets a partial value.
        EXPECT_EQ(r.Out, "") << c.Args.back();
        for (std::string_view mention : c.Mentions)
            EXPECT_NE(r.Err.find(mention), std::string::npos) << mention << "\n" << r.Err;
    }
    EXPECT_EQ(RunCli({"encode", "2"}).Status, 2);
    EXPECT_EQ(RunCli({"encode", "9", "4"}).Status, 2);
}

TEST(CliSql, PredicatesAndSelects) {
    // Comparing with the mask itself asks for all of its bits: a status of 8 gives 8 & 12 = 8,
    // which is not 12, so that row is left out.
    EXPECT_EQ(RunCli({"sql", "sysdatabases.status", "12"}).Out, "status & 12 = 12\n");
    EXPECT_EQ(RunCli({"sql", "3", "-32768"}).Out, "status2 & -32768 = -32768\n");
    EXPECT_EQ(RunCli({"sql", "3", "$FFFF8010"}).Out, "status2 & -32752 = -32752\n");
    // The lowest 32-bit integer is written as a subtraction because 2147483648, without its sign,
    // does not fit an int.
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
    // The key columns come first in each SELECT, so that a decoded row can be traced to its
    // object. Only sysdevices is read from master here; the other three tables carry no database
    // prefix unless --database gives one.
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

// A field whose value in VALUE has a name is pinned to it, its clear bits included; one whose
// value has none is not, for no row holds it: "type & 511 = 256" asked for lock kind 0 and so
// matched no lock. The SELECT's rows decode to VALUE's flags either way.
TEST(CliSql, AFieldIsPinnedOnlyToANamedValue) {
    // Lock kind sits in the low eight bits, mask 255, and blocking is bit 256. For 262 = 256 + 6
    // the kind has a name, so the whole field is compared: 255 + 256 = 511. Comparing with 6 alone
    // would also accept kind 7, since 7 & 6 = 6. For 268 = 256 + 12 the kind has no name, and only
    // the bits that are set are asked for.
    const struct {
        std::string_view Column, Value, Out;
    } cases[] = {
        {"syslocks.type", "256", "type & 256 = 256\n"},       // lock kind 0: no name
        {"syslocks.type", "268", "type & 268 = 268\n"},       // lock kind 12: no name
        {"syslocks.type", "262", "type & 511 = 262\n"},       // shared page lock, blocking
        {"syslocks.type", "6", "type & 255 = 6\n"},           // shared page lock
        {"sysservers.srvstatus", "4", "srvstatus & 5 = 4\n"}, // timeouts enabled is bit 0 clear
        {"sysservers.srvstatus", "5", "srvstatus & 5 = 5\n"}, // timeouts disabled
    };
    for (const auto& c : cases) {
        const TRunResult r = RunCli({"sql", c.Column, c.Value});
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Column << " " << c.Value;
    }
}

TEST(CliSql, BadInputChangesNoSql) {
    // Each name fails in its own way: a second statement, a quote, nothing at all, a leading
    // digit, a blank and a line end. The name would become part of the FROM clause, so no SELECT
    // may be printed for it.
    for (std::string_view name :
         {"pubs2..sysobjects; drop database pubs2 --", "x'", "", "2x", "a b", "master\n go"}) {
        const TRunResult r = RunCli({"sql", "--decode", "--database", name, "0"});
        EXPECT_EQ(r.Status, 2) << name;
        EXPECT_EQ(r.Out, "") << name;
        EXPECT_NE(r.Err.find("plain database name"), std::string::npos) << r.Err;
    }
    // A value that cannot be read ends with 1, while wrong usage ends with 2 as in the loop below.
    const TRunResult invalid = RunCli({"sql", "2", "12; drop"});
    EXPECT_EQ(invalid.Status, 1);
    EXPECT_EQ(invalid.Out, "");
    EXPECT_NE(invalid.Err.find("Please enter valid data: '12; drop'"), std::string::npos);

    // The rows are a missing value, --decode without a column, --decode with a value, --database
    // without --decode, an unknown column and one value too many. The first row spells out its
    // type because the braced list takes its element type from it.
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
