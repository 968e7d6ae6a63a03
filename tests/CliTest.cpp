/*
 * Runs command lines through RunCli and checks the exit status, standard output and standard error
 * that come back. Status 0 covers success, including a decode that matches nothing, 1 a value that
 * cannot be read as a number, and 2 a command, option, column or argument count that is not
 * accepted. Usage errors are tables of TUsageCase fed to one parameterized test, while decode,
 * list and help mostly compare exact text. Cases whose expected text enumerates columns pass
 * --builtin-only, because a plain run also knows others, such as syscolumns.status.
 */
#include "catalogue/ColumnTable.h"
#include "cli/CommandList.h"
#include "tests/CliRun.h"
#include "tests/GoldenCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillmark::cli {
namespace {

// Expected output for 12 in column 2: 12 is 4 + 8, so two flags match, one line each in ascending
// order.
constexpr std::string_view Status12 = "4 - select into/bulkcopy\n8 - trunc log on chkpt\n";

// A column may be given by number, by dotted name in any case, by its "table - column" label, or
// with a database and owner in front. All of them must lead to the same output as plain "2", with
// nothing on stderr since 12 fits a smallint.
TEST(CliDecode, NamesTheColumnInEveryForm) {
    for (std::string_view column :
         {"2", "sysdatabases.status", "SYSDATABASES.STATUS", "sysdatabases - status",
          "SysDatabases - Status", "master..sysdatabases.status", "master.dbo.sysdatabases.status",
          "dbo.sysdatabases.status"}) {
        const TRunResult r = RunCli({"decode", column, "12"});
        EXPECT_EQ(r.Status, 0) << column;
        EXPECT_EQ(r.Out, Status12) << column;
        EXPECT_EQ(r.Err, "") << column;
    }
}

// A value the column's type cannot hold is most often a number from another column: decoded as
// it is, with a note on stderr; a value in range has none.
TEST(CliDecode, AValueOutsideTheColumnsTypeGetsANote) {
    // An out-of-range value still exits with 0; only stderr differs. With several values there is
    // a single note, which gives the position of the first bad one and the total: in 12, 70000,
    // 99999 that is "value 2" and "2 values in all". The boundary values -32768, 32767 and 255
    // must stay silent.
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Note;
    } cases[] = {
        {{"decode", "sysdatabases.status", "70000"},
         "70000 is outside the range of sysdatabases.status, a smallint (-32768 to 32767)"},
        {{"decode", "3", "32768"},
         "32768 is outside the range of sysdatabases.status2, a smallint (-32768 to 32767)"},
        {{"decode", "syscolumns.status", "256"},
         "256 is outside the range of syscolumns.status, a tinyint (0 to 255)"},
        {{"decode", "syscolumns.status", "-1"},
         "-1 is outside the range of syscolumns.status, a tinyint (0 to 255)"},
        {{"decode", "3", "12", "70000", "99999"},
         "value 2: 70000 is outside the range of sysdatabases.status2, a smallint (-32768 to "
         "32767): is it the right column? (2 values in all)\n"},
        {{"decode", "3", "-32768"}, ""},
        {{"decode", "2", "32767"}, ""},
        {{"decode", "syscolumns.status", "255"}, ""},
        {{"decode", "sysindexes.status", "32768"}, ""}, // an int: every value fits
    };
    for (const auto& c : cases) {
        const TRunResult r = RunCli(c.Args);
        EXPECT_EQ(r.Status, 0) << c.Note;
        // An empty Note means stderr must be empty. It needs its own branch because searching for
        // an empty string succeeds in any text, so the check below would not notice an unwanted
        // note.
        if (c.Note.empty()) {
            EXPECT_EQ(r.Err, "") << c.Args[1];
        } else {
            EXPECT_TRUE(r.Err.starts_with("quillmark-cli: note: ") &&
                        r.Err.find(c.Note) != std::string::npos)
                << r.Err;
        }
    }
    // The flags are those of the value as it is.
    EXPECT_EQ(RunCli({"decode", "2", "70000"}).Out,
              "16 - no chkpt on recovery\n32 - database created with for load option, or crashed "
              "while loading database, instructs recovery not to proceed\n256 - database "
              "suspect\n4096 - single user\n");
}

TEST(CliDecode, NegativeValuesAreValuesNotOptions) {
    const TRunResult minusOne = RunCli({"decode", "sysdatabases.status2", "-1"});
    EXPECT_EQ(minusOne.Status, 0);
    // -1 has all bits set, so each of the column's 12 flags matches and gives one line. The mask
    // on the sign bit, -32768, comes last.
    EXPECT_EQ(std::count(minusOne.Out.begin(), minusOne.Out.end(), '\n'), 12);
    EXPECT_TRUE(minusOne.Out.ends_with(
        "-32768 - Database has some portion of the log which is not on a log-only device\n"));

    // A minus sign may stand before a "$" hexadecimal number: -$8000 is -32768, or 0xFFFF8000 in
    // 32 bits. Column 5 is an int whose mask for that bit is the positive 32768, so the flag
    // prints without a sign, and the higher set bits match nothing.
    const TRunResult hex = RunCli({"decode", "5", "-$8000"});
    EXPECT_EQ(hex.Status, 0);
    EXPECT_EQ(hex.Out, "32768 - Suspect index; index was created under another sort order\n");

    // "--" ends the options and is not itself counted as an argument, whether it stands before the
    // column or between column and value.
    EXPECT_EQ(RunCli({"decode", "--", "2", "12"}).Out, Status12);
    EXPECT_EQ(RunCli({"decode", "2", "--", "12"}).Out, Status12);
}

TEST(CliDecode, NoMatchingFlagIsSuccessWithNoOutput) {
    // 0 has no bits to match, and 1048576 is the single bit 20, which no flag of column 0 uses.
    // Both are valid numbers, so empty output here must not be reported as an error.
    for (std::string_view value : {"0", "1048576"}) {
        const TRunResult r = RunCli({"decode", "0", value});
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "");
    }
}

TEST(CliDecode, OutputIsUtf8WithTheEnDash) {
    // -1 matches every flag of the column, so the description holding the dash is sure to be
    // printed. The three bytes looked for are U+2013 in UTF-8; output converted to another code
    // page would lack them.
    const TRunResult r = RunCli({"decode", "sysdevices.status", "-1"});
    EXPECT_NE(r.Out.find("\xE2\x80\x93"), std::string::npos);
}

TEST(CliDecode, InvalidValueReportsTheTextAndWritesNothing) {
    // These fail as numbers, unlike 70000 above, which is only too large for its column.
    // 2147483648 is one more than a signed 32-bit integer can hold, and "$" is a hexadecimal
    // prefix with no digits.
    for (std::string_view value : {"1 2", "abc", "", "$", "2147483648", "1e3"}) {
        const TRunResult r = RunCli({"decode", "2", value});
        EXPECT_EQ(r.Status, 1) << value;
        EXPECT_EQ(r.Out, "") << value;
        EXPECT_NE(r.Err.find("Please enter valid data"), std::string::npos) << r.Err;
        // The quotes keep even the empty value visible, as ''.
        EXPECT_NE(r.Err.find("'" + std::string(value) + "'"), std::string::npos) << r.Err;
    }
}

TEST(CliDecode, InvalidValueMessageStaysOneReadableLine) {
    // The length 9 is given because the text holds a NUL, where a plain C string would end. The
    // literal is split after \0 because "\02" would otherwise be read as one octal escape.
    const std::string tricky = std::string("1\0"
                                           "2\t\x1b[31m",
                                           9);
    const TRunResult r = RunCli({"decode", "2", tricky});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err.find('\0'), std::string::npos);
    EXPECT_EQ(r.Err.find('\x1b'), std::string::npos);
    // Control bytes appear as \x and two uppercase hex digits, so NUL followed by "2" reads \x002.
    // Printable characters, such as the "[31m" after the escape byte, stay as they are.
    EXPECT_NE(r.Err.find("'1\\x002\\x09\\x1B[31m'"), std::string::npos) << r.Err;

    // About a million digits must be cut in the message, not echoed whole.
    const TRunResult huge = RunCli({"decode", "2", std::string(1 << 20, '7')});
    EXPECT_EQ(huge.Status, 1);
    EXPECT_LT(huge.Err.size(), 1000u);
}

// One rejected command line and a piece of text its error must contain. The views do not own their
// text; the cases below use string literals, which outlive the test run.
struct TUsageCase {
    std::vector<std::string_view> Args;
    std::string_view Mentions;

    // GoogleTest finds this by argument-dependent lookup and uses it to show the parameter as
    // quoted words; without it a failing case would be shown as raw bytes.
    friend void PrintTo(const TUsageCase& c, std::ostream* os) {
        for (std::string_view arg : c.Args)
            *os << "'" << arg << "' ";
    }
};

class CliUsage : public testing::TestWithParam<TUsageCase> {};

// Mentions is matched as a substring, so a case may give just the start or the end of a message.
// Whatever the mistake, stdout stays empty and the message points to --help.
TEST_P(CliUsage, GoesToStderrWithStatus2) {
    const TRunResult r = RunCli(GetParam().Args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find(GetParam().Mentions), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("--help"), std::string::npos) << r.Err;
}

// Each instantiation of the suite needs its own prefix, here Arguments and below Suggestions; the
// prefix becomes part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsage,
    testing::Values(TUsageCase{{}, "missing command"},
                    TUsageCase{{"decoed", "2", "12"}, "unknown command 'decoed'"},
                    TUsageCase{{"--frobnicate"}, "unknown option '--frobnicate'"},
                    TUsageCase{{"decode", "7", "12"}, "unknown column '7'"},
                    TUsageCase{{"decode", "sysusers.status", "1"},
                               "unknown column 'sysusers.status'"},
                    TUsageCase{{"decode", "2"}, "COLUMN and VALUE"},
                    TUsageCase{{"decode"}, "COLUMN and VALUE"},
                    TUsageCase{{"decode", "2", "12", "--bogus"}, "--bogus"},
                    TUsageCase{{"list", "1", "2"}, "at most one COLUMN"},
                    TUsageCase{{"list", "nope"}, "unknown column 'nope'"},
                    TUsageCase{{"help", "nope"}, "'nope'"}));

// A likely typo gets the name it most likely meant; a word starting with "-" that is neither a
// number nor a column is an option, so "-j" is no column and "-0" no column 0.
INSTANTIATE_TEST_SUITE_P(
    Suggestions, CliUsage,
    testing::Values(
        TUsageCase{{"decod", "2", "12"}, "unknown command 'decod'; did you mean 'decode'?"},
        TUsageCase{{"decoed", "2", "12"}, "unknown command 'decoed'; did you mean 'decode'?"},
        TUsageCase{{"lsit"}, "unknown command 'lsit'; did you mean 'list'?"},
        TUsageCase{{"help", "ecnode"}, "unknown command 'ecnode'; did you mean 'encode'?"},
        TUsageCase{{"--verison"}, "unknown option '--verison'; did you mean '--version'?"},
        TUsageCase{{"decode", "--jsn", "2", "12"},
                   "unknown option '--jsn'; did you mean '--json'?"},
        TUsageCase{{"decode", "-json", "2", "12"},
                   "unknown option '-json'; did you mean '--json'?"},
        TUsageCase{{"decode", "-j", "2", "12"}, "unknown option '-j'; did you mean '--json'?"},
        TUsageCase{{"decode", "--filed=2", "2"},
                   "unknown option '--filed'; did you mean '--field'?"},
        TUsageCase{{"sql", "--databse", "pubs2", "--decode", "0"},
                   "unknown option '--databse'; did you mean '--database'?"},
        TUsageCase{{"decode", "sysdatabase.status", "12"},
                   "unknown column 'sysdatabase.status'; did you mean 'sysdatabases.status'?"},
        TUsageCase{{"list", "sysindexes.stauts2"},
                   "unknown column 'sysindexes.stauts2'; did you mean 'sysindexes.status2'?"},
        TUsageCase{{"--builtin-only", "decode", "sysdatabases.status3", "1"},
                   "did you mean 'sysdatabases.status' or 'sysdatabases.status2'?"},
        TUsageCase{{"decode", "sysindexes.status3", "1"},
                   "did you mean 'sysindexes.status' or 'sysindexes.status2'?"},
        TUsageCase{{"decode", "-0", "12"}, "unknown column '-0'"},
        TUsageCase{{"--builtin-only", "decode", "status", "12"},
                   "unknown column 'status': name its table too: sysconstraints.status, "
                   "sysdatabases.status, sysdevices.status, sysindexes.status\n"},
        TUsageCase{{"--builtin-only", "sql", "STATUS2", "1"},
                   "unknown column 'STATUS2': name its table too: sysdatabases.status2, "
                   "sysindexes.status2\n"},
        TUsageCase{{"--builtin-only", "list", "sysindexes"},
                   "unknown column 'sysindexes': name one of its columns: sysindexes.status, "
                   "sysindexes.status2\n"},
        TUsageCase{{"decode", "..sysdatabases.status", "12"},
                   "unknown column '..sysdatabases.status'"},
        TUsageCase{{"encode", "2", "-only"}, "unknown option '-only'"},
        TUsageCase{{"decode", "2", "12", "-q"}, "unknown option '-q'"}));

// Kept apart from TUsageCase because these cases also require that something is absent from the
// message.
struct TNoSuggestion {
    std::vector<std::string_view> Args;
    std::string_view Unknown;
};

TEST(CliUsageSuggestions, NothingCloseNothingSuggested) {
    for (const TNoSuggestion& c :
         {TNoSuggestion{{"frobnicate"}, "unknown command 'frobnicate'"},
          TNoSuggestion{{"decode", "sysusers.status", "1"}, "unknown column 'sysusers.status'"},
          TNoSuggestion{{"decode", "--zzz", "2", "1"}, "unknown option '--zzz'"},
          TNoSuggestion{{"decode", "-z", "2", "1"}, "unknown option '-z'"},
          TNoSuggestion{{"decode", "7", "1"}, "unknown column '7'"}}) {
        const TRunResult r = RunCli(c.Args);
        EXPECT_EQ(r.Status, 2) << c.Unknown;
        EXPECT_NE(r.Err.find(c.Unknown), std::string::npos) << r.Err;
        // The check for the "unknown" text above comes first in importance: without it, an
        // unrelated error would also pass for lacking a suggestion.
        EXPECT_EQ(r.Err.find("did you mean"), std::string::npos) << r.Err;
    }
}

// The parameterized cases are registered under their prefixes, so this plain test can use the
// suite name CliUsage without sharing their fixture.
TEST(CliUsage, NumberAttemptsStayValuesAfterTheRuleForDashes) {
    const TRunResult hex = RunCli({"decode", "3", "-x8000"});
    EXPECT_EQ(hex.Status, 0) << hex.Err;
    EXPECT_TRUE(hex.Out.starts_with("-32768 - ")) << hex.Out;
    // Text that looks like an attempt at a number is taken as a bad value, status 1, and not as an
    // unknown option, status 2.
    for (std::string_view attempt : {"-12x", "-$", "-1.5", "+-1"}) {
        const TRunResult r = RunCli({"decode", "2", attempt});
        EXPECT_EQ(r.Status, 1) << attempt << r.Err;
        EXPECT_NE(r.Err.find("Please enter valid data"), std::string::npos) << r.Err;
    }
    // After "--" even "-q" is a value, so it fails with 1; the Suggestions table has it without
    // "--", where it is an unknown option. Likewise "-0" is fine as a value but is refused there
    // as a column.
    EXPECT_EQ(RunCli({"decode", "2", "--", "-q"}).Status, 1);
    EXPECT_EQ(RunCli({"decode", "0", "-0"}).Status, 0);
}

TEST(CliUsage, OptionNamesAreQuotedAndCutLikeValues) {
    // A terminal would act on these raw bytes, so the option name must be escaped in the same way
    // as a bad value.
    const TRunResult escape = RunCli({"decode", "--\x1b]0;owned\x07", "2", "1"});
    EXPECT_EQ(escape.Status, 2);
    EXPECT_EQ(escape.Err.find('\x1b'), std::string::npos) << escape.Err;
    EXPECT_NE(escape.Err.find("unknown option '--\\x1B]0;owned\\x07'"), std::string::npos)
        << escape.Err;

    // The string must outlive the loop, since the argument lists hold only views of it. Its size
    // is 2 dashes plus 100 * 1024 letters, 102402 bytes, and the message gives that full size
    // although it shows only part of the name.
    const std::string huge = "--" + std::string(100 * 1024, 'x');
    // The first list spells out its type so that the loop's element type can be deduced; bare
    // braces alone would not allow that.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{huge}, {"decode", huge, "2", "1"}}) {
        const TRunResult r = RunCli(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_LT(r.Err.size(), 1000u);
        EXPECT_NE(r.Err.find("(102402 bytes, cut short)"), std::string::npos) << r.Err;
    }
    EXPECT_NE(RunCli({"list", "--json=yes"}).Err.find("option '--json' takes no value"),
              std::string::npos);
}

TEST(CliList, ListsTheSevenColumns) {
    // Fields are separated by tabs. The first is the number accepted as COLUMN, and the fourth is
    // the count of flags: 2 for sysconstraints.status, whose two rows are checked below.
    const TRunResult r = RunCli({"--builtin-only", "list"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out,
              "0\tsysobjects.sysstat2\tsysobjects - sysstat2\t23\tint\tbuilt-in\tflags\n"
              "1\tsysconstraints.status\tsysconstraints - status\t2\tint\tbuilt-in\tflags\n"
              "2\tsysdatabases.status\tsysdatabases - status\t10\tsmallint\tbuilt-in\tflags\n"
              "3\tsysdatabases.status2\tsysdatabases - status2\t12\tsmallint\tbuilt-in\tflags\n"
              "4\tsysdevices.status\tsysdevices - status\t15\tsmallint\tbuilt-in\tflags\n"
              "5\tsysindexes.status\tsysindexes - status\t9\tint\tbuilt-in\tflags\n"
              "6\tsysindexes.status2\tsysindexes - status2\t10\tsmallint\tbuilt-in\tflags\n");
}

TEST(CliList, ListsTheFlagsOfOneColumn) {
    const TRunResult r = RunCli({"list", "sysconstraints.status"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "64\t0x00000040\tA referential constraint\n"
                     "128\t0x00000080\tA check constraint\n");
    // The pattern is always the mask widened to 32 bits, so the smallint mask -32768 shows as
    // 0xFFFF8000 and not as 0x8000.
    const TRunResult status2 = RunCli({"list", "3"});
    EXPECT_TRUE(status2.Out.ends_with(
        "-32768\t0xFFFF8000\tDatabase has some portion of the log which is not on a log-only "
        "device\n"));
}

TEST(CliList, PrintsEachBuiltInColumnAsTheReferenceRows) {
    // The reference file writes each mask's 32-bit pattern by hand, so the program's own
    // formatting of the pattern is checked against text it did not make.
    std::vector<std::string> expected(catalogue::ColumnCount);
    // Rows are appended in file order, so within a column the reference must keep the order that
    // list prints. Column is used directly as an index and must lie from 0 to ColumnCount - 1.
    for (const TGoldenRow& row : ReadGolden())
        expected[static_cast<std::size_t>(row.Column)] +=
            std::to_string(row.Mask) + "\t" + row.Pattern + "\t" + row.Description + "\n";
    for (int column = 0; column < catalogue::ColumnCount; ++column)
        EXPECT_EQ(RunCli({"--builtin-only", "list", std::to_string(column)}).Out,
                  expected[static_cast<std::size_t>(column)]);
}

TEST(CliHelp, HelpAndVersionInTheUsualForms) {
    for (std::string_view flag : {"--help", "-h"}) {
        const TRunResult r = RunCli({flag});
        EXPECT_EQ(r.Status, 0);
        EXPECT_TRUE(r.Out.starts_with("Usage: quillmark-cli")) << r.Out;
        EXPECT_NE(r.Out.find("decode"), std::string::npos);
    }
    EXPECT_EQ(RunCli({"help"}).Out, RunCli({"--help"}).Out);
    // Windows has no manual pages; its ZIP carries README.txt beside the programs.
#ifdef _WIN32
    EXPECT_TRUE(
        RunCli({"--help"}).Out.ends_with("See also README.txt, beside quillmark-cli.exe.\n"));
#else
    EXPECT_TRUE(RunCli({"--help"}).Out.ends_with("See also the quillmark-cli(1) manual page.\n"));
#endif
    for (std::string_view flag : {"--version", "-V"}) {
        const TRunResult r = RunCli({flag});
        EXPECT_EQ(r.Status, 0);
        // The version macro must expand to a string literal, because it is joined with its
        // neighbours at compile time.
        EXPECT_EQ(r.Out, "quillmark-cli " QUILLMARK_EXPECTED_VERSION "\n"
                         "Copyright (C) 2026 The Quillmark developers\n"
                         "License: MIT <https://opensource.org/licenses/MIT>\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n");
    }
    // Going through Commands() means a newly registered command is checked without editing this
    // test. Its help must begin with its own usage line and be the same by all three routes.
    for (const TCommand* unit : Commands()) {
        const std::string_view command = unit->Name;
        const TRunResult viaFlag = RunCli({command, "--help"});
        EXPECT_EQ(viaFlag.Status, 0);
        EXPECT_TRUE(viaFlag.Out.starts_with("Usage: quillmark-cli " + std::string(command)));
        EXPECT_EQ(RunCli({"help", command}).Out, viaFlag.Out);
        // Answered by the dispatcher wherever it stands among the command's words.
        EXPECT_EQ(RunCli({command, "2", "-h"}).Out, viaFlag.Out);
    }
}

} // namespace
} // namespace quillmark::cli
