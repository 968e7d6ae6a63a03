// decode --json's direct writer against the document trees it replaces: nlohmann-json's bytes for
// every string (awkward ones and many random ones), and DecodeDocument's for whole records.
#include "operations/JsonLineWriter.h"
#include "catalogue/TCatalogueSet.h"
#include "operations/JsonOutput.h"
#include "operations/PendingText.h"
#include "tests/JsonReference.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quillmark::operations {
namespace {

using TJson = nlohmann::ordered_json;

// How the documents dump a tree: compact, bytes as they are, a bad UTF-8 sequence as U+FFFD,
// then what a terminal would act on or not show as \u escapes.
std::string Dumped(const TJson& json) {
    return EscapeInvisibleInJson(json.dump(-1, ' ', false, TJson::error_handler_t::replace));
}

// A string as the writer writes it: as the input of a passed-through line.
std::string Written(std::string_view text) {
    static const catalogue::TCatalogueSet builtIn = catalogue::TCatalogueSet::BuiltIn();
    static const TJsonLineWriter writer(builtIn.Columns()[0]);
    TPendingText out(16);
    writer.PassedThrough(1, text, out);
    return std::string(out.Text());
}

std::string Expected(const std::string& text) {
    return Dumped({{"line", 1}, {"input", text}, {"passed_through", true}}) + "\n";
}

using namespace std::string_literals;

// Bytes a JSON writer can get wrong: what must be escaped and how, what must pass as it is, and
// every way a byte sequence can fail to be UTF-8, alone, at the end and before more text.
const std::vector<std::string> AwkwardStrings{
    ""s,
    "plain ASCII, 12 and $FFFF8000"s,
    "\"quoted\" and back\\slash and /slash"s,
    "\b\t\n\f\r"s,
    "\0 nul"s,
    "\x01\x02\x07\x0B\x0E\x1B\x1F"s,
    "\x7F DEL passes"s,
    "caf\xC3\xA9, en \xE2\x80\x93 dash, \xE2\x82\xAC, \xF0\x9F\x98\x80"s,
    "\xEF\xBB\xBF BOM, \xE2\x80\xA8 line separator, \xF4\x8F\xBF\xBF last code point"s,
    "\x80 lone continuation"s,
    "\xBF"s,
    "\xC0\x80 overlong nul"s,
    "\xC1\xBF"s,
    "\xE0\x80\x80 overlong"s,
    "\xE0\x9F\xBF"s,
    "\xED\xA0\x80 surrogate"s,
    "\xED\xBF\xBF"s,
    "\xF0\x80\x80\x80 overlong"s,
    "\xF0\x8F\xBF\xBF"s,
    "\xF4\x90\x80\x80 past U+10FFFF"s,
    "\xF5\x80\x80\x80"s,
    "\xF8\x88\x80\x80\x80"s,
    "\xFE\xFF"s,
    "end in a lead \xC3"s,
    "end in two of three \xE2\x82"s,
    "end in three of four \xF0\x9F\x98"s,
    "\xC3\x41 lead then ASCII"s,
    "\xE2\x82\x41"s,
    "\xE2\x28\xA1"s,
    "\xF0\x9F\x98\xC3\xA9"s,
    "\xC3\xC3\xA9"s,
    "\x80\x80\x80\xC3\xA9\xFF"s,
    "12x\t\"7\"\xC3"s,
    "\xE2\x80\xAE right-to-left override, \xE2\x81\xA6 isolate"s,
    "\xC2\x85 C1 next line, \xC2\xA0 no-break space, \xC2\xAD soft hyphen"s,
    "\xE2\x80\x8B zero width, \xEF\xBB\xBF in the middle, \xE2\x80\xA9 paragraph"s,
    "\xF3\xA0\x81\x81 tag letter, \xEF\xBF\xBB annotation"s,
    "\xC2\x80\xC2\x9F\x7F\x7F"s,
};

TEST(JsonString, IsWhatNlohmannJsonWritesForAwkwardStrings) {
    for (const std::string& text : AwkwardStrings)
        EXPECT_EQ(Written(text), Expected(text)) << testing::PrintToString(text);
}

// Short strings of bytes drawn mostly from those the UTF-8 rules treat apart, from a fixed seed.
TEST(JsonString, IsWhatNlohmannJsonWritesForRandomBytes) {
    constexpr unsigned char Telling[] = {0x00, 0x09, 0x1F, 0x22, 0x41, 0x5C, 0x7F, 0x80, 0x8F, 0x90,
                                         0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC,
                                         0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    std::mt19937 random(20261226);
    std::uniform_int_distribution<std::size_t> length(0, 10), pick(0, sizeof Telling - 1);
    std::uniform_int_distribution<int> anyByte(0, 255), coin(0, 3);
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n)
            text += static_cast<char>(coin(random) == 0 ? anyByte(random) : Telling[pick(random)]);
        ASSERT_EQ(Written(text), Expected(text)) << testing::PrintToString(text);
    }
}

// A column of a catalogue file whose texts need escaping, with a field (a flag whose value is
// not its mask) and a flag for bit 31.
catalogue::TStatusColumn AwkwardColumn() {
    catalogue::TStatusColumn column;
    column.Table = "sysservers";
    column.Column = "srvstatus";
    column.Type = catalogue::TColumnType::Smallint;
    column.Keys = {"srvid", "srvname"};
    column.Origin = "C:\\Users\\o'\"brien\"\\catalogues\\caf\xC3\xA9\xFF.toml";
    column.Name = "Tab\there";
    column.Source = "";
    column.Flags = {{1, 0, "timeouts enabled"},
                    {1, 1, "timeouts disabled \"really\""},
                    {4, 4, "read only \xE2\x80\x93 \\ /"},
                    {-32768, -32768, "sign \x01"},
                    {INT_MIN, INT_MIN, "bit 31"}};
    return column;
}

// A code column: whole values, one of them a negative one, and values no row names.
catalogue::TStatusColumn CodeColumn() {
    catalogue::TStatusColumn column;
    column.Table = "sysprotects";
    column.Column = "action";
    column.Type = catalogue::TColumnType::Smallint;
    column.Kind = catalogue::TColumnKind::Code;
    column.Flags = {{catalogue::CodeMask, 0, "none \"zero\""},
                    {catalogue::CodeMask, 12, "twelve"},
                    {catalogue::CodeMask, -1, "minus one"},
                    {catalogue::CodeMask, INT_MIN, "the least"}};
    return column;
}

struct TRecord {
    std::optional<std::size_t> Line;
    std::string Input;
    std::int32_t Value;
    bool Leftover;
};

const std::vector<TRecord> Records{
    {std::nullopt, "12", 12, false},
    {1, "0", 0, true},
    {7, " tempdb   12 \"x\"", 12, true},
    {1000000, "-1", -1, true},
    {SIZE_MAX, "$80000000", INT_MIN, true},
    {3, "2147483647", INT_MAX, false},
    {2, "\xC3\x28 5", 5, true},
    {std::nullopt, "-32768", -32768, true},
};

TEST(JsonLineWriter, DecodedIsDecodeDocumentOnOneLine) {
    const catalogue::TCatalogueSet builtIn = catalogue::TCatalogueSet::BuiltIn();
    std::vector<catalogue::TStatusColumn> columns(builtIn.Columns().begin(),
                                                  builtIn.Columns().end());
    columns.push_back(AwkwardColumn());
    columns.push_back(CodeColumn());
    for (const catalogue::TStatusColumn& column : columns) {
        const TJsonLineWriter writer(column);
        for (const TRecord& record : Records) {
            TPendingText out(16);
            writer.Decoded(record.Line, record.Input, record.Value, record.Leftover, out);
            EXPECT_EQ(out.Text(), DecodeDocument({column, record.Value, record.Input,
                                                  record.Leftover, record.Line},
                                                 TJsonLayout::OneLine) +
                                      "\n")
                << column.QualifiedName() << " " << record.Value;
        }
    }
}

TEST(JsonLineWriter, PassedThroughAndInvalidAreTheirDocuments) {
    const TJsonLineWriter writer(AwkwardColumn());
    for (const std::string& text : AwkwardStrings) {
        TPendingText out(16);
        writer.PassedThrough(42, text, out);
        EXPECT_EQ(out.Text(),
                  Dumped({{"line", 42}, {"input", text}, {"passed_through", true}}) + "\n");

        out.Clear();
        writer.Invalid(7, text, "Please enter valid data: '" + text + "'", out);
        EXPECT_EQ(out.Text(), Dumped({{"line", 7},
                                      {"input", text},
                                      {"error", "Please enter valid data: '" + text + "'"}}) +
                                  "\n");
    }
    TPendingText out(16);
    writer.Invalid(std::nullopt, "12x", "bad", out);
    writer.Invalid(9, std::nullopt, "longer than 1 MiB: not a value", out);
    EXPECT_EQ(out.Text(), "{\"input\":\"12x\",\"error\":\"bad\"}\n"
                          "{\"line\":9,\"input\":null,\"error\":\"longer than 1 MiB: not a "
                          "value\"}\n");
}

} // namespace
} // namespace quillmark::operations
