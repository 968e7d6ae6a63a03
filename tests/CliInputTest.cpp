// Where decode's lines come from (standard input, --input FILE) and how messages show the bytes
// that a terminal would hide.
#include "operations/JsonOutput.h"
#include "operations/TextDecode.h"
#include "tests/CliRun.h"
#include "text/MessageQuote.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace quillmark::cli {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

TEST(CliInput, AByteOrderMarkAtTheVeryStartIsSkipped) {
    const std::string rest = "12\n4\n";
    // The same input is run with and without the mark, so the test holds the two outputs equal
    // instead of spelling them out.
    const TRunResult marked = RunCli({"decode", "2", "-"}, std::string(Bom) + rest);
    EXPECT_EQ(marked.Status, 0) << marked.Err;
    EXPECT_EQ(marked.Out, RunCli({"decode", "2", "-"}, rest).Out);
    EXPECT_EQ(marked.Err, "");

    // With --field the header line is echoed without it.
    const TRunResult field =
        RunCli({"decode", "--field", "2", "2"}, std::string(Bom) + " name status\r\n db 12\r\n");
    // The leading space makes no empty field: in " db 12" field 2 is 12, that is 4 + 8, hence two
    // flags. The header's field 2 is no number, so that line is echoed without a tab, and the CR
    // of each CR LF is gone.
    EXPECT_EQ(field.Out, " name status\n db 12\tselect into/bulkcopy, trunc log on chkpt\n");

    // Only the first three bytes of the input: a second mark, or one on a later line, is data.
    const TRunResult twice =
        RunCli({"decode", "2", "-"}, std::string(Bom) + std::string(Bom) + "12\n");
    EXPECT_EQ(twice.Status, 1);
    EXPECT_EQ(
        twice.Err,
        "quillmark-cli: line 1: Please enter valid data: '\\uFEFF12' is not a valid number\n");
    const TRunResult later = RunCli({"decode", "2", "-"}, "4\n" + std::string(Bom) + "12\n");
    EXPECT_EQ(later.Out, "4\tselect into/bulkcopy\n");
    EXPECT_EQ(
        later.Err,
        "quillmark-cli: line 2: Please enter valid data: '\\uFEFF12' is not a valid number\n");
}

// A value copied from isql's padded column ("12 ", "      12") or with a spreadsheet's tab is the
// value, wherever a VALUE is read: an argument, a line of the input, pasted text, the page's value
// box. Only the padding goes: inside the value a space is still wrong.
TEST(CliInput, ValuesAsCopiedKeepNoPadding) {
    const std::string twelve = "select into/bulkcopy, trunc log on chkpt";
    for (const std::string_view padded : {"12 ", "12\t", "\t 12  ", "$C ", "0x0C\t"}) {
        const TRunResult one = RunCli({"decode", "2", padded});
        EXPECT_EQ(one.Status, 0) << text::QuoteWhole(padded) << one.Err;
        EXPECT_EQ(one.Out, "4 - select into/bulkcopy\n8 - trunc log on chkpt\n");
        const TRunResult lines =
            RunCliPiped({"decode", "2", "-"}, std::string(padded) + "\r\n" + std::string(padded));
        EXPECT_EQ(lines.Status, 0) << text::QuoteWhole(padded) << lines.Err;
        const std::string row = std::string(padded) + "\t" + twelve + "\n";
        EXPECT_EQ(lines.Out, row + row);
        const TRunResult sql = RunCli({"sql", "2", padded});
        EXPECT_EQ(sql.Out, "status & 12 = 12\n") << text::QuoteWhole(padded) << sql.Err;

        const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
        const catalogue::TStatusColumn& status = catalogue.Columns()[2];
        EXPECT_EQ(operations::DecodeText(status, {}, std::string(padded) + "\n").Output, row);
        EXPECT_NE(operations::ValueViewDocument(status, padded).find("\"valid\":true"),
                  std::string::npos)
            << text::QuoteWhole(padded);
    }
    EXPECT_EQ(RunCli({"encode", "2", "4 ", "\t8"}).Out, "12\n");

    for (const std::string_view wrong : {"1 2", "12 x", " ", "\t"}) {
        const TRunResult r = RunCli({"decode", "2", wrong});
        EXPECT_EQ(r.Status, 1) << text::QuoteWhole(wrong);
        EXPECT_EQ(r.Err, "quillmark-cli: Please enter valid data: " + text::QuoteForMessage(wrong) +
                             " is not a valid number\n");
    }
}

// Notepad's empty UTF-8 file is its byte-order mark alone: no line, as an empty file has none,
// and as the page reads the same text. A mark before an empty line keeps that line.
TEST(CliInput, AByteOrderMarkAloneIsAnEmptyInput) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    const catalogue::TStatusColumn& status = catalogue.Columns()[2];
    const struct {
        std::string Input;
        int Status;
        std::string Out;
    } cases[] = {
        {std::string(Bom), 0, ""},
        {std::string(Bom) + "\r", 1, ""},
        {std::string(Bom) + "\n", 1, ""},
        {std::string(Bom) + "4", 0, "4\tselect into/bulkcopy\n"},
    };
    for (const auto& c : cases) {
        for (const bool field : {false, true}) {
            const std::vector<std::string_view> args =
                field ? std::vector<std::string_view>{"decode", "--field", "1", "2", "-"}
                      : std::vector<std::string_view>{"decode", "2", "-"};
            const TRunResult r = RunCliPiped(args, c.Input);
            EXPECT_EQ(r.Status, field && c.Status == 1 ? 0 : c.Status)
                << text::QuoteWhole(c.Input) << r.Err;
            const operations::TTextDecodeResult page =
                operations::DecodeText(status, {false, false, field ? 1u : 0u}, c.Input);
            EXPECT_EQ(r.Out, page.Output) << text::QuoteWhole(c.Input);
            if (!field) {
                EXPECT_EQ(r.Out, c.Out) << text::QuoteWhole(c.Input);
                EXPECT_EQ(r.Err.empty(), c.Status == 0) << text::QuoteWhole(c.Input) << r.Err;
            }
        }
    }
}

TEST(CliInput, WithNoValueAPipedStandardInputIsRead) {
    // Same command and same kind of input as the second run below; only the way standard input is
    // presented differs.
    const TRunResult piped = RunCliPiped({"decode", "sysdatabases.status"}, "12\n4\n");
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_EQ(piped.Out, "12\tselect into/bulkcopy, trunc log on chkpt\n4\tselect into/bulkcopy\n");
    // A terminal would only wait for a VALUE that was forgotten.
    const TRunResult terminal = RunCli({"decode", "sysdatabases.status"}, "12\n");
    // A usage error, found before any input is decoded, so nothing is written to standard output.
    EXPECT_EQ(terminal.Status, 2);
    EXPECT_NE(terminal.Err.find("expects COLUMN and VALUE"), std::string::npos) << terminal.Err;
    EXPECT_EQ(terminal.Out, "");
}

class CliInputFile : public testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture do not share files even when they
        // run side by side.
        directory_ = std::filesystem::path(testing::TempDir()) /
                     ("quillmark-input-" +
                      std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Binary mode matters here: the tests set CR and LF themselves, and text mode on Windows would
    // turn each LF into CR LF.
    std::string Write(std::string_view name, std::string_view bytes) {
        const std::filesystem::path path = directory_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path directory_;
};

TEST_F(CliInputFile, DecodesTheLinesOfTheNamedFile) {
    // Notepad's UTF-8: a byte-order mark and CR LF.
    const std::string path = Write("values.txt", std::string(Bom) + "12\r\n12x\r\n4");
    // The 99 on standard input is a decoy: it must not show up in the output once --input names a
    // file.
    const TRunResult r = RunCli({"decode", "--input", path, "sysdatabases.status"}, "99\n");
    EXPECT_EQ(r.Status, 1);
    // The refused second line does not stop the run, and the last line counts although it has no
    // line end.
    EXPECT_EQ(r.Out, "12\tselect into/bulkcopy, trunc log on chkpt\n4\tselect into/bulkcopy\n");
    EXPECT_EQ(r.Err,
              "quillmark-cli: line 2: Please enter valid data: '12x' is not a valid number\n");

    const std::string isql = Write("isql.txt", " name status\n db 12\n");
    // Both options in their "=" form, with a "-" for VALUE, which is allowed beside --input.
    const TRunResult field = RunCli({"decode", "--field=2", "--input=" + isql, "2", "-"});
    EXPECT_EQ(field.Status, 0) << field.Err;
    EXPECT_EQ(field.Out, " name status\n db 12\tselect into/bulkcopy, trunc log on chkpt\n");

    // "-" names standard input, as a VALUE does.
    EXPECT_EQ(RunCli({"decode", "--input", "-", "2"}, "4\n").Out, "4\tselect into/bulkcopy\n");
}

TEST_F(CliInputFile, ALineOverOneMiBIsAnErrorAndTheFileReadsOn) {
    // A file with CR-only line ends is one long line to a reader of LF lines.
    std::string oldMac;
    // 400000 times 3 bytes is 1,200,000, above the 1,048,576 of 1 MiB.
    for (int i = 0; i < 400000; ++i)
        oldMac += "12\r";
    const std::string path = Write("mixed.txt", "4\n" + oldMac + "\n8");
    const TRunResult r = RunCli({"decode", "--input", path, "sysdatabases.status"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "4\tselect into/bulkcopy\n8\ttrunc log on chkpt\n");
    EXPECT_EQ(r.Err, "quillmark-cli: line 2: longer than 1 MiB: not a value\n");
    // With --field the long line is refused in the same way, not echoed as a header would be.
    const TRunResult field = RunCli({"decode", "--field", "1", "--input", path, "2"});
    EXPECT_EQ(field.Out, r.Out);
    EXPECT_EQ(field.Err, r.Err);
}

TEST_F(CliInputFile, AFileThatCannotBeOpenedIsStatus3WithTheSystemsReason) {
    const std::string missing = (directory_ / "no such file").string();
    const TRunResult r = RunCli({"decode", "--input", missing, "2"});
    EXPECT_EQ(r.Status, 3);
    EXPECT_EQ(r.Out, "");
    // The reason is taken from the standard library, so the test follows the platform's own
    // wording for ENOENT.
    EXPECT_EQ(r.Err, "quillmark-cli: cannot open " + text::QuoteForMessage(missing) + ": " +
                         std::generic_category().message(ENOENT) + "\n");
}

TEST_F(CliInputFile, InputAndValuesDoNotMix) {
    const std::string path = Write("v.txt", "1\n");
    const TRunResult r = RunCli({"decode", "--input", path, "2", "12"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find("--input reads the input lines: give '-' or no VALUE"), std::string::npos)
        << r.Err;
    // An --input with no file name after it is a usage error too.
    EXPECT_EQ(RunCli({"decode", "2", "--input"}).Status, 2);
}

} // namespace
} // namespace quillmark::cli
