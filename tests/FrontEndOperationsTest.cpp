// What the operations library gives a front end that shows a column's flags as choices and takes
// pasted lines (the web page): the same words and output as the command line's.
#include "operations/ColumnLookup.h"
#include "operations/Encode.h"
#include "operations/InputLines.h"
#include "operations/JsonOutput.h"
#include "operations/TextDecode.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <tuple>

namespace quillmark::operations {
namespace {

TEST(FrontEndOperations, AnUnknownColumnIsNamedShortWithTheNearestNames) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    // Two swapped letters are close enough for a suggestion, which gives the full table.column
    // name.
    EXPECT_EQ(UnknownColumnMessage(catalogue, "sysdatabases.stauts"),
              "unknown column 'sysdatabases.stauts'; did you mean 'sysdatabases.status'?");
    EXPECT_EQ(UnknownColumnMessage(catalogue, "nosuch"), "unknown column 'nosuch'");
    // A bare column name that two tables share is no misspelling: the message lists both full
    // names to choose from.
    EXPECT_EQ(UnknownColumnMessage(catalogue, "status2"),
              "unknown column 'status2': name its table too: sysdatabases.status2, "
              "sysindexes.status2");
    // A name of a million characters must not be quoted whole, as the message stays under 300
    // bytes. The failure text is cut for the same reason.
    const std::string message = UnknownColumnMessage(catalogue, std::string(1000000, 'x'));
    EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
}

// Ticking clears the bits under the flag's mask and then sets its value; unticking only clears
// them. For a field this replaces whatever value was there.
TEST(FrontEndOperations, TickingChangesOnlyTheFlagsOwnBits) {
    const catalogue::TStatusFlag plain{2, 2, "plain"};
    const catalogue::TStatusFlag fieldRow{6, 4, "a field's value"};
    const catalogue::TStatusFlag high{-32768, -32768, "bits 15 to 31"};
    const struct {
        std::int32_t Value;
        // A reference to one of the flags above, so they have to be declared before the table and
        // outlive it.
        const catalogue::TStatusFlag& Flag;
        bool Chosen;
        std::int32_t Expected;
    } cases[] = {
        {1048577, plain, true, 1048579}, // bit 20 and bit 0 stay
        {1048579, plain, false, 1048577},
        {0x13, fieldRow, true, 0x15}, // the field's bits 1 and 2 become 4; 0x11 stays
        {0x15, fieldRow, false, 0x11},
        {16, high, true, -32752},
        {-32752, high, false, 16},
        {-1, plain, true, -1},
    };
    // The wide flag moves bits 15 to 31 together: 16 is 0x00000010 and becomes 0xFFFF8010, which
    // is -32752, and back. Ticking a flag that is already set, as in -1, changes nothing.
    for (const auto& c : cases)
        EXPECT_EQ(WithFlagChosen(c.Value, c.Flag, c.Chosen), c.Expected)
            << c.Value << ' ' << c.Flag.Description;
}

TEST(FrontEndOperations, PastedTextIsDecodedAsDecodeReadsItsInput) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    // Picked by position; the reports expected below name it as sysdatabases.status.
    const catalogue::TStatusColumn& status = catalogue.Columns()[2];
    // The second line is one byte over the limit. It must be reported by its number without
    // costing the first line its output.
    const std::string tooLong = "1\n" + std::string(MaxLineLength + 1, '1');
    // Field 0 takes the whole line as the value; field 2 is the second word, counted from 1 with
    // leading blanks skipped. A byte order mark is dropped, and \r\n or a missing last newline
    // does no harm. The two heading lines pass through without a report, while 12x below them gets
    // one.
    const struct {
        std::string_view Text;
        std::size_t Field;
        std::string_view Output;
        std::vector<std::string> Reports;
    } cases[] = {
        {"", 0, "", {}},
        {"\xEF\xBB\xBF"
         "4\r\n8",
         0,
         "4\tselect into/bulkcopy\n8\ttrunc log on chkpt\n",
         {}},
        {"4\n\n12x\n",
         0,
         "4\tselect into/bulkcopy\n",
         {"line 2: Please enter valid data: '' is not a valid number",
          "line 3: Please enter valid data: '12x' is not a valid number"}},
        {" name status\n ---- ------\n master 4\n tempdb 12x\n",
         2,
         " name status\n ---- ------\n master 4\tselect into/bulkcopy\n",
         {"line 4: Please enter valid data: field 2 '12x' is not a valid number in ' tempdb 12x'"}},
        {"65540\n",
         0,
         "65540\tselect into/bulkcopy\n",
         {"note: line 1: 65540 is outside the range of sysdatabases.status, a smallint (-32768 "
          "to 32767): is it the right column?"}},
        {tooLong, 0, "1\t\n", {"line 2: longer than 1 MiB: not a value"}},
    };
    // A rejected line leaves a report and no output. 65540 gets both: it is 65536 + 4, so flag 4
    // is decoded, and the note says that the value does not fit a smallint.
    for (const auto& c : cases) {
        const TTextDecodeResult result = DecodeText(status, {false, false, c.Field}, c.Text);
        EXPECT_EQ(result.Output, c.Output) << c.Text.substr(0, 40);
        EXPECT_EQ(result.Reports, c.Reports) << c.Text.substr(0, 40);
    }
}

// A caller that can hold only so much output (the web page's module) gets the line where the
// output passed it and nothing else, not a part of the output.
TEST(FrontEndOperations, DecodeTextStopsAtTheLineWhoseOutputPassesTheLimit) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    const catalogue::TStatusColumn& status = *catalogue.Find("sysdatabases.status");
    const std::string lines = "12\n12x\n12\n12\n";
    const TTextDecodeResult whole = DecodeText(status, {false, false, 0}, lines);
    const std::size_t oneLine = whole.Output.size() / 3;
    // 0 means that the decoding ran to the end, which works because lines are counted from 1.
    ASSERT_EQ(whole.StoppedAt, 0U);
    // Output exactly as long as the limit is still allowed; only going past it stops the decoding.
    const TTextDecodeResult atLimit =
        DecodeText(status, {false, false, 0}, lines, whole.Output.size());
    EXPECT_EQ(atLimit.Output, whole.Output);
    EXPECT_EQ(atLimit.StoppedAt, 0U);
    const TTextDecodeResult stopped =
        DecodeText(status, {false, false, 0}, lines, 2 * oneLine + oneLine / 2);
    EXPECT_EQ(stopped.StoppedAt, 4U);
    EXPECT_EQ(stopped.Output, "");
    EXPECT_TRUE(stopped.Reports.empty());
}

// The column list to choose from: list --json's columns, in its order, with their names only.
TEST(FrontEndOperations, TheColumnChoicesAreTheListsColumnsByName) {
    // A copy of its own, not const, because a column is added to it below.
    catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    catalogue::TStatusColumn ours;
    ours.Table = "sysservers";
    ours.Column = "srvstatus";
    ours.Origin = "ours.toml";
    catalogue.Add(ours);
    const std::string choices = ColumnChoicesDocument(catalogue);
    EXPECT_EQ(choices.find('\n'), std::string::npos);
    const nlohmann::json listed = nlohmann::json::parse(ColumnsDocument(catalogue))["columns"];
    const nlohmann::json chosen = nlohmann::json::parse(choices)["columns"];
    // Stops the test on a difference, so the loop can index both arrays by i. Whole objects are
    // compared there, so an extra key in a choice would fail too.
    ASSERT_EQ(chosen.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(chosen[i], (nlohmann::json{{"table", listed[i]["table"]},
                                             {"column", listed[i]["column"]},
                                             {"item", listed[i]["item"]}}))
            << i;
    // The added column comes after the built-in ones.
    EXPECT_EQ(chosen.back()["item"], "sysservers - srvstatus");
}

TEST(FrontEndOperations, TheChoicesAndTheValueViewAreOneLineDocuments) {
    catalogue::TStatusColumn column;
    column.Table = "sysservers";
    column.Column = "srvstatus";
    column.Type = catalogue::TColumnType::Smallint;
    // The first two rows share mask 1 and differ in value, so they form one field. The second has
    // its value equal to its mask, as a plain flag has, but still belongs to the field.
    column.Flags = {{1, 0, "timeouts enabled"}, {1, 1, "timeouts disabled"}, {4, 4, "read only"}};
    // Compared as text, not parsed, so key order and spacing count too. Rows of a field carry
    // their common mask, by which a page can group them; a plain flag has null.
    EXPECT_EQ(ChoicesDocument(column),
              R"({"kind":"flags","rows":[{"line":"0 - timeouts enabled","field":"0x00000001"},)"
              R"({"line":"1 - timeouts disabled","field":"0x00000001"},)"
              R"({"line":"4 - read only","field":null}]})");
    // 32772 is 32768 + 4. Bit 0 is clear, so the field's value 0 holds and its value 1 does not; 4
    // holds, and 32768 has no row and is left over.
    const nlohmann::json view = nlohmann::json::parse(ValueViewDocument(column, "32772"));
    EXPECT_EQ(view["holds"], (nlohmann::json{true, false, true}));
    // The braces build an array of one string, which is the shape that leftover and notes have.
    EXPECT_EQ(view["leftover"], (nlohmann::json{"32768 - (no flag for this bit)"}));
    EXPECT_EQ(view["notes"], (nlohmann::json{"32772 is outside the range of sysservers.srvstatus, "
                                             "a smallint (-32768 to 32767): is it the right "
                                             "column?"}));
    // Text that is no number still gives a document, with just these two keys, so a caller has to
    // look at "valid" before the others.
    EXPECT_EQ(nlohmann::json::parse(ValueViewDocument(column, "4x")),
              (nlohmann::json{{"valid", false},
                              {"message", "Please enter valid data: '4x' is not a valid number"}}));
}

// A code column is one field of whole values: every row a radio row, one row holding a value it
// names, and a value it does not name left over whole.
TEST(FrontEndOperations, ACodeColumnsChoicesAreOneFieldOfWholeValues) {
    catalogue::TStatusColumn column;
    column.Kind = catalogue::TColumnKind::Code;
    column.Table = "sysprotects";
    column.Column = "action";
    column.Type = catalogue::TColumnType::Smallint;
    // The mask covers all 32 bits, so the usual match rule becomes plain equality.
    column.Flags = {{catalogue::CodeMask, 193, "select"}, {catalogue::CodeMask, 195, "insert"}};
    EXPECT_EQ(ChoicesDocument(column),
              R"({"kind":"code","rows":[{"line":"193 - select","field":"0xFFFFFFFF"},)"
              R"({"line":"195 - insert","field":"0xFFFFFFFF"}]})");
    // Taken as flags, 195 (0xC3) and 197 (0xC5) would both hold 193 (0xC1) too. As codes, 195 is
    // only "insert", and 197 matches no row and is left over as 197, not as the 4 beyond 193.
    for (const auto& [text, holds, leftover] :
         {std::tuple{"193", nlohmann::json{true, false}, nlohmann::json::array()},
          std::tuple{"195", nlohmann::json{false, true}, nlohmann::json::array()},
          std::tuple{"197", nlohmann::json{false, false},
                     nlohmann::json{"197 - (no name for this value)"}}}) {
        const nlohmann::json view = nlohmann::json::parse(ValueViewDocument(column, text));
        EXPECT_EQ(view["holds"], holds) << text;
        EXPECT_EQ(view["leftover"], leftover) << text;
    }
    // Ticking a code makes the value that code, whatever was there.
    EXPECT_EQ(WithFlagChosen(197, column.Flags[1], true), 195);
}

} // namespace
} // namespace quillmark::operations
