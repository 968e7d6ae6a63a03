// decode over whole result sets: isql's output cut at its dash lines (wrapped, -s, -h, two
// result sets), TSV grid copies and CSV, every status field of a row at once with --table, and
// what a heading or a row that cannot be read gives.
#include "tests/CliRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace quillmark::cli {
namespace {

using nlohmann::json;

std::string Fixture(const std::string& name) {
    return std::string(QUILLMARK_TEST_DATA) + "/resultsets/" + name;
}

std::string ReadFixture(const std::string& name) {
    std::ifstream file(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The flags of one value as `decode COLUMN VALUE` lists them, joined by ", ": what a row's
// decoded field must say.
std::string Flags(std::string_view column, std::string_view value) {
    std::string joined;
    for (const std::string& line : Lines(RunCli({"decode", column, value}).Out))
        joined += (joined.empty() ? "" : ", ") + line.substr(line.find(" - ") + 3);
    return joined;
}

TEST(CliResultSet, AnIsqlRowWithSpacesInANameIsCutAtTheDashLines) {
    const std::string input = " name                 status\n"
                              " -------------------- ------\n"
                              " my db                    12\n"
                              " master                    0\n";
    // Split at spaces, "my db" made "db" the second field and the row passed through undecoded.
    const TRunResult r = RunCli({"decode", "--field", "2", "sysdatabases.status"}, input);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Lines(r.Out)[2],
              " my db                    12\t" + Flags("sysdatabases.status", "12"));
    // By the heading's name, any case, the same.
    EXPECT_EQ(RunCli({"decode", "--field", "STATUS", "sysdatabases.status"}, input).Out, r.Out);
}

TEST(CliResultSet, AWrappedRowIsReadOverItsLinesAndEveryColumnOfTheTableDecoded) {
    const TRunResult r =
        RunCli({"decode", "--table", "sysdatabases", "--input", Fixture("wrapped.txt")});
    const std::vector<std::string> in = Lines(ReadFixture("wrapped.txt"));
    const std::vector<std::string> out = Lines(r.Out);
    // "my db" (lines 7 and 8): status 12, status2 16, status3 0, durability 1.
    EXPECT_EQ(out[6], in[6]);
    EXPECT_EQ(out[7], in[7] + "\tstatus: " + Flags("sysdatabases.status", "12") +
                          "\tstatus2: " + Flags("sysdatabases.status2", "16") +
                          "\tstatus3: \tdurability: " + Flags("sysdatabases.durability", "1"));
    // A UTF-8 name is as many bytes wide as isql makes it; a NULL has no flags.
    EXPECT_EQ(out[9], in[9] + "\tstatus: " + Flags("sysdatabases.status", "8") +
                          "\tstatus2: \tstatus3: " + Flags("sysdatabases.status3", "4") +
                          "\tdurability: " + Flags("sysdatabases.durability", "6"));
    // A status that is no number: an error at the row's first line, FILE:LINE for --input, and
    // the row still passes through in its place.
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "quillmark-cli: " + Fixture("wrapped.txt") +
                         ":11: Please enter valid data: field 4 (status) '12x' is not a valid "
                         "number in '" +
                         in[10] + "\\x0A" + in[11] + "'\n");
    EXPECT_EQ(out[10], in[10]);
    EXPECT_EQ(out[11], in[11]);
    EXPECT_EQ(out.size(), in.size());
}

TEST(CliResultSet, ASeparatorAndARepeatedHeadingReadAsTheFirst) {
    const std::string input = ReadFixture("pipes_every_5.txt"); // isql -s '|' -h 5
    const TRunResult r = RunCli({"decode", "--field", "status2", "sysdatabases.status2"}, input);
    EXPECT_EQ(r.Status, 0) << r.Err;
    std::size_t decoded = 0;
    for (const std::string& line : Lines(r.Out))
        decoded += line.find('\t') != std::string::npos;
    EXPECT_EQ(decoded, 6u); // seven rows, one of them NULL
    EXPECT_NE(r.Out.find("|my db                         |    12|     16\t" +
                         Flags("sysdatabases.status2", "16") + "\n"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("|sales hist                    | 13316|   NULL\n"), std::string::npos);
}

TEST(CliResultSet, ASecondResultSetIsReadByItsOwnHeading) {
    // The second set's status stands 41 bytes further right, after Windows paths with spaces.
    const TRunResult r = RunCli({"decode", "--table", "sysdevices"}, ReadFixture("two_sets.txt"));
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> out = Lines(r.Out);
    EXPECT_EQ(out[3], " tempdb                             12       0\t" +
                          Flags("sysdevices.status", "12"));
    EXPECT_EQ(out[9], " log dev                        C:\\Program Files\\Sybase\\data\\log 1.dat"
                      "    16386\t" +
                          Flags("sysdevices.status", "16386"));
}

TEST(CliResultSet, AnAuditTrailHasItsEventModifierDecoded) {
    const TRunResult r = RunCli({"decode", "--table", "sysaudits_01"}, ReadFixture("audit.txt"));
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> out = Lines(r.Out);
    ASSERT_GE(out.size(), 4u);
    EXPECT_TRUE(out[3].starts_with(Lines(ReadFixture("audit.txt"))[3])) << out[3];
    // eventmod is the heading's last decoded field, alone or after others ("NAME: flags").
    EXPECT_TRUE(out[3].ends_with("\t" + Flags("sysaudits_01.eventmod", "2")) ||
                out[3].ends_with("\teventmod: " + Flags("sysaudits_01.eventmod", "2")))
        << out[3];
}

TEST(CliResultSet, TsvAndCsvGetAFlagsColumnAfterEachDecodedOne) {
    const TRunResult tsv = RunCli({"decode", "--table", "sysdatabases"}, ReadFixture("grid.tsv"));
    EXPECT_EQ(tsv.Status, 0) << tsv.Err;
    EXPECT_EQ(tsv.Out, "name\tstatus\tstatus flags\tstatus2\tstatus2 flags\n"
                       "my db\t12\t" +
                           Flags("sysdatabases.status", "12") + "\t-32768\t" +
                           Flags("sysdatabases.status2", "-32768") +
                           "\n"
                           "C:\\Program Files\\x\t8\t" +
                           Flags("sysdatabases.status", "8") +
                           "\t\t\n"
                           "\"q\"\tNULL\t\t16\t" +
                           Flags("sysdatabases.status2", "16") + "\n");

    const TRunResult csv =
        RunCli({"decode", "--table", "sysdatabases"}, ReadFixture("rfc4180.csv"));
    EXPECT_EQ(csv.Status, 0) << csv.Err;
    // The quoted comma is kept, the flags are quoted where they hold one, a line break inside
    // quotes stays in its field.
    EXPECT_EQ(csv.Out, "name,status,status flags,\"status 2, as typed\",status2,status2 flags\n"
                       "\"a, b\",12,\"" +
                           Flags("sysdatabases.status", "12") + "\",x,-32768," +
                           Flags("sysdatabases.status2", "-32768") +
                           "\n"
                           "\"say \"\"hi\"\"\",8," +
                           Flags("sysdatabases.status", "8") + ",,16," +
                           Flags("sysdatabases.status2", "16") +
                           "\n"
                           "\"two\nlines\",4," +
                           Flags("sysdatabases.status", "4") +
                           ",\"\",0,\n"
                           ",0,,y,NULL,\n"
                           "plain,13316,\"" +
                           Flags("sysdatabases.status", "13316") + "\",z,16," +
                           Flags("sysdatabases.status2", "16") + "\n");
}

TEST(CliResultSet, JsonGivesARecordPerRowWithEveryFieldByName) {
    const std::string input = " name   status status2\n"
                              " ------ ------ -------\n"
                              " my db      12    NULL\n";
    const TRunResult r = RunCli({"decode", "--json", "--table", "sysdatabases"}, input);
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> out = Lines(r.Out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(json::parse(out[0])["passed_through"], true);
    const json row = json::parse(out[2]);
    EXPECT_EQ(row["line"], 3);
    EXPECT_EQ(row["fields"], (json{{"name", "my db"}, {"status", "12"}, {"status2", "NULL"}}));
    // The decoded field is decode --json's document of its value, without its line.
    json single =
        json::parse(Lines(RunCli({"decode", "--json", "sysdatabases.status", "12", "0"}).Out)[0]);
    EXPECT_EQ(row["decoded"]["status"], single);
    EXPECT_EQ(row["decoded"]["status2"]["value"], nullptr);
    EXPECT_EQ(row["decoded"]["status2"]["flags"], json::array());
}

// What cannot be read is said at its line, the rest of the input still decoded.
TEST(CliResultSet, BadHeadingsAndRowsAreReportedAtTheirLines) {
    const std::string good = " name   status\n ------ ------\n a           4\n";
    const struct {
        std::vector<std::string_view> Args;
        std::string Input;
        int Status;
        std::string Err;
    } cases[] = {
        {{"decode", "--table", "sysdatabases"},
         good + "\n name status\n ---- ---\n b 4\n",
         2,
         "line 5: the heading 'name status' does not match its dash line: byte 10 ('t') stands "
         "outside the columns (line 6): its rows are passed through\n"},
        {{"decode", "--table", "sysdatabases"},
         good + " b           8 and more\n",
         1,
         "line 4: the row does not fit its heading (line 1): byte 16 ('a') stands outside the "
         "columns: not decoded\n"},
        {{"decode", "--table", "sysdatabases"},
         " name   status status2\n ------ ------ -------\n a           4       0\n b           8\n",
         1,
         "line 4: no value for status2 (the row is shorter than its heading)\n"},
        {{"decode", "--table", "sysdatabases"},
         "name,status\n\"a,4\n",
         1,
         "line 2: the quote that opens field 1 on line 1 of the record is not closed at the end of "
         "the input: not decoded\n"},
        {{"decode", "--field", "status", "2"},
         "name,status,Status\na,4,8\n",
         2,
         "line 1: the heading names 'status' twice (fields 2 and 3): its rows are passed "
         "through\n"},
        {{"decode", "--table", "sysdatabases"},
         " name   dbid\n ------ ----\n a         4\n",
         2,
         "line 1: no field of the heading is a column of sysdatabases that can be decoded: its "
         "fields are name, dbid; its rows are passed through\n"},
        {{"decode", "--field", "status9", "2"},
         good,
         2,
         "line 1: no field 'status9' in the heading: its fields are name, status; its rows are "
         "passed through\n"},
        {{"decode", "--field", "status", "2"},
         "name\tstatus\na\t4\nb\t8\tx\n",
         1,
         "line 3: the row has 3 fields, its header (line 1) 2: not decoded\n"},
    };
    for (const auto& c : cases) {
        const TRunResult r = RunCli(c.Args, c.Input);
        EXPECT_EQ(r.Status, c.Status) << c.Input;
        std::string err;
        for (const std::string& line : Lines(r.Err))
            if (!line.starts_with("quillmark-cli: note:"))
                err += line.substr(std::string_view("quillmark-cli: ").size()) + "\n";
        EXPECT_EQ(err, c.Err) << c.Input;
        // Nothing lost: every input line is in the output.
        std::size_t at = 0;
        for (const std::string& line : Lines(c.Input)) {
            at = r.Out.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << " of " << c.Input;
        }
    }
    // The row before the faulty heading was decoded.
    EXPECT_NE(RunCli(cases[0].Args, cases[0].Input).Out.find(" a           4\t"),
              std::string::npos);
}

TEST(CliResultSet, OptionsThatCannotGoTogetherAreUsageErrors) {
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Err;
    } cases[] = {
        {{"decode", "--format", "xml", "2", "-"},
         "--format takes isql, tsv, csv or words, not 'xml'"},
        {{"decode", "--format", "words", "--field", "status", "2"},
         "--field NAME names fields of a heading, which --format words has not"},
        {{"decode", "--table", "sysdatabases", "2"}, "--table names the columns to decode"},
        {{"decode", "--table", "nosuchtable", "-"}, "--table: no column of a table 'nosuchtable'"},
        {{"decode", "--table", "sysdatabases", "--field", "2"}, "give it or --field, not both"},
    };
    for (const auto& c : cases) {
        const TRunResult r = RunCli(c.Args, "x\n");
        EXPECT_EQ(r.Status, 2) << c.Err;
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
    }
}

TEST(CliResultSet, FormatForcesTheShapeAndNamesTheFieldAfterTheColumn) {
    // A bcp -c file: TSV without a header.
    const TRunResult bcp =
        RunCli({"decode", "--format", "tsv", "--field", "2", "2"}, "my db\t12\n\t4\n");
    EXPECT_EQ(bcp.Status, 0) << bcp.Err;
    EXPECT_EQ(bcp.Out, "my db\t12\t" + Flags("2", "12") + "\n\t4\t" + Flags("2", "4") + "\n");
    // --format isql with no --field decodes the field the heading calls as COLUMN.
    const TRunResult isql = RunCli({"decode", "--format", "isql", "sysdatabases.status2"},
                                   " status status2\n ------ -------\n      4      16\n");
    EXPECT_EQ(isql.Out, " status status2\n ------ -------\n      4      16\t" +
                            Flags("sysdatabases.status2", "16") + "\n");
}

// A row is written as it would be alone, whatever rows came before it with the same values:
// the flags kept of the values seen lately, quoted in CSV where they hold a comma, are those the
// row would get on its own. Each shape, with --leftover and without, over values that repeat,
// with no flag, one, several (a comma) and every one.
TEST(CliResultSet, ARowIsWrittenAsAloneWhateverCameBefore) {
    const std::vector<std::string> values{"0",          "4",    "12",     "13316", "-32768",
                                          "-32752",     "16",   "7",      "-1",    "65535",
                                          "2147483647", "1024", "000012", "+4",    "x0C"};
    const struct {
        std::string Shape;
        std::vector<std::string> Heading;
        std::string (*Row)(std::size_t, const std::string&, const std::string&);
    } shapes[] = {
        {"isql",
         {" name   status      status2", " ------ ----------- -----------"},
         [](std::size_t i, const std::string& a, const std::string& b) {
             std::string row = " db" + std::to_string(i % 10) + "    " +
                               std::string(11 - a.size(), ' ') + a + " " +
                               std::string(11 - b.size(), ' ') + b;
             return row;
         }},
        {"tsv",
         {"name\tstatus\tstatus2"},
         [](std::size_t i, const std::string& a, const std::string& b) {
             return "db " + std::to_string(i) + "\t" + a + "\t" + b;
         }},
        {"csv",
         {"name,status,status2"},
         [](std::size_t i, const std::string& a, const std::string& b) {
             return "\"db, " + std::to_string(i) + "\"," + a + "," + b;
         }},
    };
    for (const auto& shape : shapes)
        for (const bool leftover : {false, true}) {
            std::vector<std::string_view> args{"decode", "--table", "sysdatabases"};
            if (leftover)
                args.insert(args.begin() + 1, "--leftover");
            std::string heading;
            for (const std::string& line : shape.Heading)
                heading += line + "\n";
            std::string all = heading;
            std::vector<std::string> rows;
            for (std::size_t i = 0; i < 3 * values.size(); ++i) {
                rows.push_back(
                    shape.Row(i, values[i % values.size()], values[(i * 7 + 3) % values.size()]));
                all += rows.back() + "\n";
            }
            const std::vector<std::string> out = Lines(RunCli(args, all).Out);
            ASSERT_EQ(out.size(), shape.Heading.size() + rows.size()) << shape.Shape;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const std::vector<std::string> alone =
                    Lines(RunCli(args, heading + rows[i] + "\n").Out);
                ASSERT_EQ(alone.size(), shape.Heading.size() + 1) << rows[i];
                EXPECT_EQ(out[shape.Heading.size() + i], alone.back())
                    << shape.Shape << (leftover ? " --leftover" : "") << ", row " << i;
            }
        }
}

} // namespace
} // namespace quillmark::cli
