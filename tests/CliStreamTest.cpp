// decode in its one-line-per-value form: standard input, --field over isql output, several
// values, --leftover; and the promise that every input line reaches stdout or stderr.
#include "catalogue/ColumnTable.h"
#include "cli/LineReader.h"
#include "decode/DecodeStatus.h"
#include "operations/FieldRule.h"
#include "tests/CliRun.h"
#include "text/MessageQuote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <streambuf>

namespace quillmark::cli {
namespace {

std::string ReadFile(const std::string& name) {
    std::ifstream file(std::string(QUILLMARK_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::size_t LineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The descriptions of the value's flags joined by ", ", computed from the column's table directly.
std::string Joined(int column, std::int32_t value) {
    std::string joined;
    for (const catalogue::TMyStatCol& entry : catalogue::BuildTable(column))
        if (decode::MaskMatches(entry.Mask, value))
            joined += (joined.empty() ? "" : ", ") + std::string(entry.Description);
    return joined;
}

TEST(CliStream, EachInputLineGivesTheLineATabAndItsFlags) {
    const TRunResult r =
        RunCli({"decode", "sysdatabases.status2", "-"}, "$FFFF8010\r\n32768\n0\n  -1\r\n7");
    EXPECT_EQ(r.Status, 0);
    // 32768 is bit 15 as no smallint shows it: decoded as it is, and named on stderr.
    EXPECT_EQ(r.Err,
              "quillmark-cli: note: line 2: 32768 is outside the range of "
              "sysdatabases.status2, a smallint (-32768 to 32767): is it the right column?\n");
    EXPECT_EQ(r.Out,
              "$FFFF8010\tDatabase is offline, Database has some portion of the log which is not "
              "on a log-only device\n"
              "32768\t\n"
              "0\t\n"
              "  -1\t" +
                  Joined(3, -1) +
                  "\n7\tabort tran on log full, no free space acctg, auto identity\n");
}

TEST(CliStream, AgreesWithTheCatalogueAcrossManyChunks) {
    // Enough lines to cross many read chunks, so lines split between chunks are covered.
    std::mt19937 random(20261222);
    std::string input, expected;
    for (int i = 0; i < 30000; ++i) {
        const auto value = static_cast<std::int32_t>(random());
        const std::string line = std::to_string(value);
        input += line + (i % 2 ? "\r\n" : "\n");
        expected += line + "\t" + Joined(0, value) + "\n";
    }
    const TRunResult r = RunCli({"decode", "0", "-"}, input);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(r.Out == expected) << "stream output differs from the catalogue";
}

// Keeps every block handed to it, as the output buffer over a file descriptor would write it.
class TBlockSink : public std::streambuf {
public:
    std::vector<std::size_t> Writes;
    std::string Bytes;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            xsputn(std::string(1, traits_type::to_char_type(c)).data(), 1);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        Writes.push_back(static_cast<std::size_t>(size));
        Bytes.append(data, static_cast<std::size_t>(size));
        return size;
    }
};

// The output goes out in whole blocks of 128 KiB, what is left over held for the next, and the
// rest at the end: the same bytes as in one piece. In JSON too, whose lines are longer.
TEST(CliStream, WritesWholeBlocksAndCarriesTheRest) {
    constexpr std::size_t Block = 128 * 1024;
    std::mt19937 random(20261226);
    std::string input;
    for (int i = 0; i < 20000; ++i)
        input += std::to_string(static_cast<std::int32_t>(random())) + "\n";
    for (const bool json : {false, true}) {
        std::vector<std::string_view> args{"decode", "0", "-"};
        if (json)
            args.insert(args.begin() + 1, "--json");
        std::istringstream in(input);
        TBlockSink sink;
        std::ostream out(&sink);
        std::ostringstream err;
        EXPECT_EQ(quillmark::cli::Run(args, {in, out, err, false}, TestEnvironment()), 0);
        EXPECT_EQ(sink.Bytes, RunCliPiped(args, input).Out);
        ASSERT_GT(sink.Writes.size(), 2u) << "too little output to fill blocks";
        for (std::size_t i = 0; i + 1 < sink.Writes.size(); ++i)
            EXPECT_EQ(sink.Writes[i] % Block, 0u) << "write " << i << " of " << sink.Writes[i];
    }
}

struct TBadLine {
    std::string Line;
    std::string Quoted; // how stderr shows it
};

TEST(CliStream, InvalidLinesGoToStderrWithTheirNumberAndTheRunGoesOn) {
    const std::vector<TBadLine> cases{
        {"12x", "'12x'"},
        {"", "''"},
        {"1 2", "'1 2'"},
        {"99999999999", "'99999999999'"},
        {"\t12x", "'\\x0912x'"},
        {std::string("1\0"
                     "2",
                     3),
         "'1\\x002'"},
        {std::string(5000, '9'), "'" + std::string(5000, '9') + "'"},
    };
    for (const TBadLine& bad : cases) {
        const TRunResult r = RunCli({"decode", "2", "-"}, "4\n" + bad.Line + "\n8\n");
        EXPECT_EQ(r.Status, 1) << bad.Quoted;
        EXPECT_EQ(r.Out, "4\tselect into/bulkcopy\n8\ttrunc log on chkpt\n") << bad.Quoted;
        EXPECT_EQ(r.Err, "quillmark-cli: line 2: Please enter valid data: " + bad.Quoted +
                             " is not a valid number\n");
        EXPECT_EQ(LineCount(r.Out) + LineCount(r.Err), 3u);
    }
}

TEST(CliStream, ALongLineIsReadWhole) {
    // The number syntax skips any number of leading spaces.
    const std::string longValue = std::string(300000, ' ') + "12";
    const TRunResult r = RunCli({"decode", "2", "-"}, "4\n" + longValue + "\n8");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "4\tselect into/bulkcopy\n" + longValue +
                         "\tselect into/bulkcopy, trunc log on chkpt\n8\ttrunc log on chkpt\n");
}

// The reader holds at most 1 MiB of a line; the help and the manual promise that figure.
constexpr std::size_t OneMiB = 1024 * 1024;

struct TLongLineCase {
    std::string Name;
    std::vector<std::string_view> Args;
    std::string Line; // with its line end, if any
};

TEST(CliStream, ALineOverOneMiBIsAnErrorAtItsPlaceAndTheRunGoesOn) {
    const std::vector<std::string_view> plain{"decode", "2", "-"};
    const std::vector<std::string_view> field{"decode", "--field", "1", "2", "-"};
    // Spaces and a number: a valid value if it were held whole, so the length alone refuses it.
    const std::string valueOverByOne = std::string(OneMiB - 1, ' ') + "12";
    const std::vector<TLongLineCase> cases{
        {"a value one byte over", plain, valueOverByOne + "\n"},
        {"one byte over, CR LF", plain, valueOverByOne + "\r\n"},
        {"many chunks over", plain, std::string(3 * OneMiB + 17, '7') + "\n"},
        {"NUL bytes, as a binary file", plain, std::string(2 * OneMiB, '\0') + "\n"},
        {"a field one byte over", field, valueOverByOne + "\n"},
        {"a header line over", field, " name" + std::string(OneMiB, ' ') + "status\n"},
    };
    for (const TLongLineCase& c : cases) {
        const TRunResult r = RunCli(c.Args, "4\n" + c.Line + "8\n");
        EXPECT_EQ(r.Status, 1) << c.Name;
        EXPECT_EQ(r.Out, "4\tselect into/bulkcopy\n8\ttrunc log on chkpt\n") << c.Name;
        EXPECT_EQ(r.Err, "quillmark-cli: line 2: longer than 1 MiB: not a value\n") << c.Name;
    }
    // The last line, with no LF after it, and a line over the limit after one.
    const TRunResult last = RunCli(plain, "4\n" + std::string(OneMiB + 1, '7'));
    EXPECT_EQ(last.Out, "4\tselect into/bulkcopy\n");
    EXPECT_EQ(last.Err, "quillmark-cli: line 2: longer than 1 MiB: not a value\n");
    const std::string over(OneMiB + 1, '7');
    const TRunResult twice = RunCli(plain, over + "\n" + over + "\n12");
    EXPECT_EQ(twice.Out, "12\tselect into/bulkcopy, trunc log on chkpt\n");
    EXPECT_EQ(twice.Err, "quillmark-cli: line 1: longer than 1 MiB: not a value\n"
                         "quillmark-cli: line 2: longer than 1 MiB: not a value\n");
    // In JSON the line keeps its place as a record; its text was not held, so "input" is null.
    const TRunResult json = RunCli({"decode", "--json", "2", "-"}, "4\n" + over + "\n8\n");
    EXPECT_EQ(json.Status, 1);
    const std::size_t second = json.Out.find('\n') + 1;
    EXPECT_EQ(json.Out.substr(second, json.Out.find('\n', second) + 1 - second),
              "{\"line\":2,\"input\":null,\"error\":\"longer than 1 MiB: not a value\"}\n");
    EXPECT_EQ(std::count(json.Out.begin(), json.Out.end(), '\n'), 3);
}

TEST(CliStream, ALineOfOneMiBIsHeldWhole) {
    // The line end and a byte-order mark at the start do not count.
    const std::string value = std::string(OneMiB - 2, ' ') + "12";
    const std::string flags = "\tselect into/bulkcopy, trunc log on chkpt\n";
    for (const std::string& input :
         {value + "\n4\n", value + "\r\n4\n", "\xEF\xBB\xBF" + value + "\r\n4"}) {
        const TRunResult r = RunCli({"decode", "2", "-"}, input);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_TRUE(r.Out == value + flags + "4\tselect into/bulkcopy\n");
    }
    // With --field a line that is no data row comes back whole.
    const std::string header = " name" + std::string(OneMiB - 11, ' ') + "status";
    const TRunResult field = RunCli({"decode", "--field", "2", "2"}, header + "\n db 12\n");
    EXPECT_EQ(field.Status, 0) << field.Err;
    EXPECT_TRUE(field.Out == header + "\n db 12" + flags);
}

TEST(CliField, IsqlOutputKeepsItsHeadersAndFooter) {
    const std::string isql = ReadFile("isql_sysdatabases.txt");
    const std::string expected = ReadFile("isql_sysdatabases.expected");
    ASSERT_FALSE(isql.empty());
    for (const std::string& input : {isql, [&] {
                                         std::string crlf;
                                         for (char c : isql)
                                             crlf += c == '\n' ? std::string("\r\n")
                                                               : std::string(1, c);
                                         return crlf;
                                     }()}) {
        const TRunResult r = RunCli({"decode", "--field", "2", "sysdatabases.status", "-"}, input);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(r.Out, expected);
    }
    // '-' may be left out with --field, and --field=2 is the same option.
    EXPECT_EQ(RunCli({"decode", "--field=2", "2"}, isql).Out, expected);
}

TEST(CliField, LinesWithoutANumberInTheFieldPassThrough) {
    for (std::string_view line :
         {"", "   ", " name  status", " ----- ------", "-------------", " master NULL",
          "(3 rows affected)", "only", " x -", " a +", "\tmodel\tabc"}) {
        const std::string input = std::string(line) + "\n";
        const TRunResult r = RunCli({"decode", "--field", "2", "2", "-"}, input);
        EXPECT_EQ(r.Status, 0) << line;
        EXPECT_EQ(r.Out, input) << line;
        // No data row at all: a note says so, and nothing else changes.
        EXPECT_TRUE(r.Err.starts_with(
            "quillmark-cli: note: no line had a number in field 2, so every line was passed "
            "through"))
            << r.Err;
    }
}

// A --field that never finds a data row says so, naming the field that held numbers; one data
// row anywhere, or no input at all, and it says nothing.
TEST(CliField, ANoteWhenNoLineHadANumberInTheField) {
    const std::string isql = " name      status\n ------    ------\n master    0\n tempdb    12\n"
                             " model     -$4\n\n(3 rows affected)\n";
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Input;
        std::string_view Err;
    } cases[] = {
        {{"decode", "--field", "1", "2"},
         isql,
         "quillmark-cli: note: no line had a number in field 1, so every line was passed through; "
         "field 2 held numbers in 3 lines\n"},
        {{"decode", "--field", "3", "2"},
         isql,
         "quillmark-cli: note: no line had a number in field 3, so every line was passed through; "
         "field 2 held numbers in 3 lines\n"},
        {{"decode", "--field", "1", "2"},
         " only words\n",
         "quillmark-cli: note: no line had a number in field 1, so every line was passed "
         "through\n"},
        {{"decode", "--field", "2", "2"}, isql, ""},
        {{"decode", "--field", "2", "2"},
         " name status\n master 12x\n",
         "quillmark-cli: line 2: Please enter valid data: field 2 '12x' is not a valid number in "
         "' master 12x'\n"},
        {{"decode", "--field", "1", "2"}, "", ""},
    };
    for (const auto& c : cases) {
        const TRunResult r = RunCli(c.Args, std::string(c.Input));
        EXPECT_EQ(r.Err, c.Err) << c.Args[2] << " " << c.Input;
        // A note changes neither the output nor the exit status.
        EXPECT_EQ(r.Status, c.Err.find("Please") == std::string::npos ? 0 : 1) << r.Err;
        if (c.Args[2] != "2") {
            EXPECT_EQ(r.Out, c.Input);
        }
    }
}

TEST(CliField, NulBytesAreKeptInEchoedLinesAndShownInReports) {
    const std::string passed(" a\0b c\n", 7);
    const std::string bad(" db 1\0", 6);
    const TRunResult r = RunCli({"decode", "--field", "2", "2"}, passed + bad + "\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, passed);
    EXPECT_EQ(r.Err, "quillmark-cli: line 2: Please enter valid data: field 2 '1\\x00' is not a "
                     "valid number in ' db 1\\x00'\n");
}

TEST(CliStream, EmptyInputIsSuccessWithNoOutput) {
    const TRunResult r = RunCli({"decode", "2", "-"}, "");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
}

TEST(CliField, ANumberAttemptInTheFieldIsAnError) {
    for (std::string_view field : {"12x", "99999999999", "3.0", "1,024", "-$", "$", "+12-", "0x"}) {
        const std::string bad = " tempdb   " + std::string(field) + "  ";
        const TRunResult r =
            RunCli({"decode", "--field", "2", "2", "-"}, " master 4\n" + bad + "\n model 8\n");
        EXPECT_EQ(r.Status, 1) << field;
        EXPECT_EQ(r.Out, " master 4\tselect into/bulkcopy\n model 8\ttrunc log on chkpt\n");
        EXPECT_EQ(r.Err, "quillmark-cli: line 2: Please enter valid data: field 2 '" +
                             std::string(field) + "' is not a valid number in '" + bad + "'\n");
    }
}

TEST(CliField, TheFieldIsCountedOverSpacesAndTabs) {
    const TRunResult r = RunCli({"decode", "--field", "3", "2"}, "a\t b  \t12 tail\n");
    EXPECT_EQ(r.Out, "a\t b  \t12 tail\tselect into/bulkcopy, trunc log on chkpt\n");
}

TEST(CliDecodeValues, SeveralValuesGiveOneLineEach) {
    const TRunResult r = RunCli({"decode", "sysdatabases.status", "12", "$10", "0"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out,
              "12\tselect into/bulkcopy, trunc log on chkpt\n$10\tno chkpt on recovery\n0\t\n");

    const TRunResult bad = RunCli({"decode", "2", "4", "four", "-8"});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Out, "4\tselect into/bulkcopy\n-8\ttrunc log on chkpt, no chkpt on recovery, "
                       "database created with for load option, or crashed while loading "
                       "database, instructs recovery not to proceed, database suspect, ddl in "
                       "tran, read only, dbo use only, single user, allow nulls by default\n");
    EXPECT_EQ(bad.Err,
              "quillmark-cli: value 2: Please enter valid data: 'four' is not a valid number\n");
}

TEST(CliLeftover, NamesTheBitsNoFlagExplainsInAscendingOrder) {
    // One value: the window's lines unchanged, then the unexplained bits.
    const TRunResult one = RunCli({"decode", "--leftover", "0", "$81100001"});
    EXPECT_EQ(one.Status, 0);
    EXPECT_EQ(one.Out, "1 - Table has a referential constraint\n"
                       "16777216 - Object represents an access rule\n"
                       "1048576 - (no flag for this bit)\n"
                       "-2147483648 - (no flag for this bit)\n");
    // Without the option the output stays the window's.
    EXPECT_EQ(RunCli({"decode", "0", "$81100001"}).Out,
              "1 - Table has a referential constraint\n"
              "16777216 - Object represents an access rule\n");

    // The -32768 flag explains bits 15 to 31, but not 11 to 14.
    const TRunResult all = RunCli({"decode", "--leftover", "3", "-1"});
    EXPECT_TRUE(all.Out.ends_with(
        "-32768 - Database has some portion of the log which is not on a log-only device\n"
        "2048 - (no flag for this bit)\n4096 - (no flag for this bit)\n"
        "8192 - (no flag for this bit)\n16384 - (no flag for this bit)\n"))
        << all.Out;
    // 32768 alone does not match the -32768 flag, so its bit is unexplained.
    EXPECT_EQ(RunCli({"decode", "--leftover", "3", "32768"}).Out,
              "32768 - (no flag for this bit)\n");
    EXPECT_EQ(RunCli({"decode", "--leftover", "2", "0"}).Out, "");
}

TEST(CliLeftover, AddsItemsAfterTheDescriptionsInTheOneLineForm) {
    const TRunResult r = RunCli({"decode", "--leftover", "1", "-"}, "192\n$81\n1\n0\n");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "192\tA referential constraint, A check constraint\n"
                     "$81\tA check constraint, 1 - (no flag for this bit)\n"
                     "1\t1 - (no flag for this bit)\n"
                     "0\t\n");
}

// The field number is read by one rule on every system (a size_t of 32 bits took 4294967296 for
// too large, one of 64 bits for a field), and the page's field box reads it by the same.
TEST(CliDecodeUsage, TheFieldNumberIsReadAlikeEverywhere) {
    const struct {
        std::string_view Text;
        std::optional<std::size_t> Field;
    } cases[] = {
        {"2", 2},
        {"02", 2},
        {" 2\t", 2},
        {"000000000000000000002", 2},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"4294967296", std::nullopt},
        {"4294967298", std::nullopt},
        {"18446744073709551618", std::nullopt},
        {"0", std::nullopt},
        {"00", std::nullopt},
        {"+2", std::nullopt},
        {"2 2", std::nullopt},
        {"", std::nullopt},
    };
    const std::string input = " master 4\n";
    const std::string second = RunCli({"decode", "--field", "2", "2"}, input).Out;
    for (const auto& c : cases) {
        EXPECT_EQ(operations::ReadFieldNumber(c.Text), c.Field) << c.Text;
        const TRunResult r = RunCli({"decode", "--field", c.Text, "2"}, input);
        if (c.Field == std::size_t{2}) {
            EXPECT_EQ(r.Status, 0) << c.Text << r.Err;
            EXPECT_EQ(r.Out, second) << c.Text;
        } else if (c.Field) {
            EXPECT_EQ(r.Status, 0) << c.Text << r.Err;
            EXPECT_EQ(r.Out, input) << c.Text;
        } else {
            EXPECT_EQ(r.Status, 2) << c.Text;
            EXPECT_TRUE(r.Err.starts_with("quillmark-cli: decode: --field needs a field number "
                                          "from 1 to 2147483647, not " +
                                          text::QuoteForMessage(c.Text) + "\n"))
                << r.Err;
        }
    }
}

TEST(CliDecodeUsage, WrongFormsAreUsageErrors) {
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"decode", "--field", "0", "2", "-"},
          {"decode", "--field", "two", "2", "-"},
          {"decode", "--field", "-1", "2", "-"},
          {"decode", "--field", "2", "2", "12"},
          {"decode", "2", "12", "-"},
          {"decode", "2", "-", "-"},
          {"decode", "--field"}}) {
        const TRunResult r = RunCli(args, "12\n");
        EXPECT_EQ(r.Status, 2) << args.back();
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find("--help"), std::string::npos) << r.Err;
    }
}

// A source whose read fails, as a disk or a closed terminal can.
class TFailingSource : public std::streambuf {
protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }
};

// A sink that takes nothing, as a full disk.
class TFullSink : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CliStream, InputAndOutputFailuresAreStatus3) {
    TFailingSource failing;
    std::istream in(&failing);
    std::ostringstream out, err;
    EXPECT_EQ(quillmark::cli::Run(std::vector<std::string_view>{"decode", "2", "-"}, {in, out, err},
                                  TestEnvironment()),
              3);
    EXPECT_NE(err.str().find("cannot read the input"), std::string::npos) << err.str();

    std::istringstream lines("12\n12\n12\n");
    TFullSink full;
    std::ostream fullOut(&full);
    std::ostringstream err2;
    EXPECT_EQ(quillmark::cli::Run(std::vector<std::string_view>{"decode", "2", "-"},
                                  {lines, fullOut, err2}, TestEnvironment()),
              3);
}

// A source that hands its text over in pieces of the sizes given, round and round, as a pipe
// does: a line may end anywhere in a piece, or past it.
class TPiecewiseSource : public std::streambuf {
public:
    TPiecewiseSource(std::string text, std::vector<std::size_t> pieces)
        : text_(std::move(text)), pieces_(std::move(pieces)) {}

protected:
    int_type underflow() override {
        if (next_ == text_.size())
            return traits_type::eof();
        const std::size_t size = std::min(pieces_[count_++ % pieces_.size()], text_.size() - next_);
        char* const begin = text_.data() + next_;
        setg(begin, begin, begin + size);
        next_ += size;
        return traits_type::to_int_type(*begin);
    }

private:
    std::string text_;
    std::vector<std::size_t> pieces_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

// The reader's lines against a plain split at LF, for lines of every length up to past the width
// of a look at many bytes at once, with and without a CR, and the last without an LF, whatever
// the pieces the input comes in.
TEST(LineReader, ReadsEveryLineWhereverItsEndFalls) {
    std::string text;
    std::vector<std::string> expected;
    std::mt19937 random(20270103);
    for (std::size_t length = 0; length <= 40; ++length)
        for (const bool cr : {false, true}) {
            std::string line;
            for (std::size_t i = 0; i < length; ++i)
                line += "ab\t 7-\r\x80"[random() % 8]; // a CR too, not before the LF
            if (!line.empty() && line.back() == '\r')
                line.back() = 'x';
            expected.push_back(line);
            text += line + (cr ? "\r\n" : "\n");
        }
    expected.push_back("last, with no LF");
    text += expected.back();
    const std::vector<std::vector<std::size_t>> pieces{{1}, {7}, {8}, {9}, {3, 17, 64}, {1 << 20}};
    for (const std::string& start : {std::string(), std::string("\xEF\xBB\xBF")})
        for (const std::vector<std::size_t>& sizes : pieces) {
            TPiecewiseSource source(start + text, sizes);
            TLineReader reader(source, [] {});
            std::vector<std::string> lines;
            for (TInputLine line; reader.Next(line);) {
                ASSERT_FALSE(line.TooLong);
                lines.emplace_back(line.Text);
            }
            EXPECT_FALSE(reader.Failed());
            EXPECT_EQ(lines, expected)
                << "pieces of " << sizes.front() << ", mark " << start.size();
        }
}

} // namespace
} // namespace quillmark::cli
