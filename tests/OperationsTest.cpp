// The operations library called as a front end other than the command line calls it: data in,
// data out, errors as EOperationError with the words a user reads.
#include "catalogue_files/CatalogueText.h"
#include "operations/CatalogueReport.h"
#include "operations/ColumnLookup.h"
#include "operations/EOperationError.h"
#include "operations/Encode.h"
#include "operations/JsonOutput.h"
#include "operations/LineDecoder.h"
#include "operations/ListRows.h"
#include "operations/ValueDecode.h"
#include "tests/JsonReference.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillmark::operations {
namespace {

// FindColumnArgument takes a table and column joined by a dot or a spaced dash, in capitals too,
// or a position in the catalogue. What it cannot resolve raises a Usage error that suggests a near
// name.
TEST(Operations, ColumnLookupRaisesTheMessageTheUserReads) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    EXPECT_EQ(FindColumnArgument(catalogue, "SYSINDEXES - STATUS2").QualifiedName(),
              "sysindexes.status2");
    // The addresses are compared, so the lookup must return the catalogue's own element and not a
    // copy; the number counts from zero.
    EXPECT_EQ(&FindColumnArgument(catalogue, "3"), &catalogue.Columns()[3]);
    try {
        FindColumnArgument(catalogue, "sysdatabases.stauts");
        FAIL() << "no error";
    } catch (const EOperationError& error) {
        EXPECT_EQ(error.Kind, TErrorKind::Usage);
        // The whole sentence is compared, so a column added to the built-in set changes the 7
        // here, and also the index 7 in columnOf further down.
        EXPECT_EQ(std::string(error.what()),
                  "unknown column 'sysdatabases.stauts'; did you mean 'sysdatabases.status'? "
                  "(see 'quillmark-cli list' for the 7 columns)");
    }
}

TEST(Operations, ValuesAreReadAndDecodedWithTheirLeftoverBits) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    const catalogue::TStatusColumn& status = catalogue.Columns()[2];
    EXPECT_EQ(ReadValue("$0C"), 12);
    try {
        // The literal is in two pieces because a hex escape takes every hex digit after it:
        // joined, the 2 would become part of \xA0. The bytes C2 A0 are U+00A0, a space the user
        // could not tell from a plain one, so the message spells it out.
        ReadValue("1\xC2\xA0"
                  "2");
        FAIL() << "no error";
    } catch (const EOperationError& error) {
        EXPECT_EQ(error.Kind, TErrorKind::InvalidValue);
        EXPECT_EQ(std::string(error.what()),
                  "Please enter valid data: '1\\u00A02' is not a valid number");
    }
    // 12 is 4 + 8, both named flags; the bits 1 and 0x100000 have no flag and come back in
    // Leftover as one entry each, lowest first.
    const TDecodedValue decoded = DecodeValue(status, 12 | 0x100000 | 1);
    ASSERT_EQ(decoded.Flags.size(), 2u);
    EXPECT_EQ(decoded.Flags[0].Mask, 4);
    EXPECT_EQ(decoded.Flags[1].Mask, 8);
    EXPECT_EQ(decoded.Leftover, (std::vector<std::int32_t>{1, 0x100000}));
    // The last argument decides whether bits without a flag get a line: 0x100000 is 1048576,
    // listed with true and dropped with false.
    EXPECT_EQ(
        DecodeLines(status, 0x100000 | 4, true),
        (std::vector<std::string>{"4 - select into/bulkcopy", "1048576 - (no flag for this bit)"}));
    EXPECT_EQ(DecodeLines(status, 0x100000 | 4, false),
              (std::vector<std::string>{"4 - select into/bulkcopy"}));
}

TEST(Operations, EncodeReturnsTheValueOrEveryProblem) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    const catalogue::TStatusColumn& status2 = catalogue.Columns()[3];
    const std::vector<std::string_view> good{"-32768", "database is offline"};
    // A flag can be given by its number or its description: -32768 joined with the 16 of 'database
    // is offline' is -32752.
    EXPECT_EQ(EncodeFlags(status2, good).Value, -32752);
    // Two of the three words are bad, for different reasons, and each yields its own problem in
    // the order given. The good -32768 adds none, but no partial value is returned for it.
    const std::vector<std::string_view> bad{"offline", "nonsense", "-32768"};
    const TEncodeResult result = EncodeFlags(status2, bad);
    EXPECT_FALSE(result.Value);
    ASSERT_EQ(result.Problems.size(), 2u);
    EXPECT_TRUE(result.Problems[0].starts_with("'offline' fits 2 flags")) << result.Problems[0];
    EXPECT_TRUE(result.Problems[1].starts_with("no flag of sysdatabases.status2 matches "
                                               "'nonsense'"))
        << result.Problems[1];
}

// Flags ticked one by one, as the web page hands them over: a field's value sets the field as it
// has it, clear bits included, and two values of one field are no value.
TEST(Operations, EncodeOfChosenFlagsJoinsTheirValuesOrNamesTheConflict) {
    catalogue::TStatusColumn column;
    column.Table = "sysservers";
    column.Column = "srvstatus";
    // Each entry is mask, value, description. The first two share mask 1, so they are two settings
    // of one field, and the first has value 0: choosing it adds no bit yet still claims the field.
    column.Flags = {{1, 0, "timeouts enabled"},
                    {1, 1, "timeouts disabled"},
                    {4, 4, "read only"},
                    {-32768, -32768, "high"}};
    const auto named = [&](std::size_t i) {
        return TNamedFlag{column.Flags[i].Description, &column.Flags[i]};
    };
    // No flags chosen is the value 0, not a missing value. A negative value joins like the others:
    // -32768 with 1 is -32767.
    const struct {
        std::vector<TNamedFlag> Chosen;
        std::optional<std::int32_t> Value;
    } cases[] = {
        {{}, 0},
        {{named(0), named(2)}, 4},
        {{named(1), named(2)}, 5},
        {{named(3)}, -32768},
        {{named(1), named(3)}, -32767},
        {{named(0), named(1)}, std::nullopt},
    };
    for (const auto& c : cases) {
        const TEncodeResult result = EncodeChosenFlags(column, c.Chosen);
        EXPECT_EQ(result.Value, c.Value) << c.Chosen.size();
        EXPECT_EQ(result.Problems.empty(), c.Value.has_value());
    }
    const TEncodeResult conflict = EncodeChosenFlags(column, std::vector{named(0), named(1)});
    ASSERT_EQ(conflict.Problems.size(), 1u);
    EXPECT_TRUE(conflict.Problems[0].starts_with("'timeouts enabled' and 'timeouts disabled' set "
                                                 "the same field of sysservers.srvstatus"))
        << conflict.Problems[0];
}

TEST(Operations, TheLineDecoderWritesALineOrSaysWhyNot) {
    const catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    const catalogue::TStatusColumn& status = catalogue.Columns()[2];
    // The third option is the field to read: 0 takes the whole line as the number, 2 its second
    // field.
    TLineDecoder plain(status, {true, false, 0});
    TPendingText out(16);
    // 1048588 is 1048576 + 8 + 4: two named flags, then the leftover bit with its note, all after
    // the input and a tab.
    EXPECT_TRUE(plain.Decode("1048588", TLineSource::InputLine, 1, out));
    EXPECT_EQ(
        out.Text(),
        "1048588\tselect into/bulkcopy, trunc log on chkpt, 1048576 - (no flag for this bit)\n");
    out.Clear();
    // A refused line leaves this decoder's output empty, and InvalidLineMessage supplies the
    // words: 'value' for an argument, 'line' for an input line. The JSON decoder below also
    // returns false, but still writes a document carrying the error.
    EXPECT_FALSE(plain.Decode("12x", TLineSource::Argument, 2, out));
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(plain.InvalidLineMessage("12x", TLineSource::Argument, 2),
              "value 2: Please enter valid data: '12x' is not a valid number");

    TLineDecoder field(status, {false, true, 2});
    // The heading's second field is no number either, yet Decode returns true and its document is
    // marked passed_through.
    EXPECT_TRUE(field.Decode(" name status", TLineSource::InputLine, 1, out));
    EXPECT_TRUE(field.Decode(" tempdb 12", TLineSource::InputLine, 2, out));
    EXPECT_FALSE(field.Decode(" pubs\t12x", TLineSource::InputLine, 3, out));
    std::vector<nlohmann::json> documents;
    const std::string_view text = out.Text();
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1)
        documents.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    // The refused line keeps its place among the documents, so a reader of them loses no row.
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0]["passed_through"], true);
    EXPECT_EQ(documents[1]["line"], 2);
    EXPECT_EQ(documents[1]["input"], " tempdb 12");
    EXPECT_EQ(documents[1]["flags"].size(), 2u);
    // nlohmann::json sorts an object's keys, so this equality cannot show their order; the search
    // in the raw text does. The tab stays a tab in input but is spelled \x09 inside the message.
    EXPECT_EQ(documents[2], (nlohmann::json{{"line", 3},
                                            {"input", " pubs\t12x"},
                                            {"error", "Please enter valid data: field 2 '12x' is "
                                                      "not a valid number in ' pubs\\x0912x'"}}));
    // In the output the record reads in that order: where, what, why.
    EXPECT_NE(text.find(R"({"line":3,"input":)"), std::string_view::npos) << text;
    EXPECT_EQ(field.InvalidLineMessage(" pubs\t12x", TLineSource::InputLine, 3),
              "line 3: Please enter valid data: field 2 '12x' is not a valid number in "
              "' pubs\\x0912x'");
}

TEST(Operations, EveryDocumentNamesItsColumnInOneShape) {
    const catalogue_files::TCatalogueFileResult file =
        catalogue_files::ParseCatalogueText(R"(
name = "Ours"
[[column]]
table = "sysloginroles"
column = "status"
type = "smallint"
source = "our notes"
[[column.flag]]
mask = 1
description = "default role"
)",
                                            "ours.toml");
    ASSERT_TRUE(file.Ok()) << catalogue_files::FaultsText(file.Faults);
    catalogue::TCatalogueSet catalogue = catalogue::TCatalogueSet::BuiltIn();
    catalogue.Add(file.File->Columns[0]);
    // Both references are taken after Add, since a growing set may move its columns.
    const catalogue::TStatusColumn& ours = catalogue.Columns().back();
    const catalogue::TStatusColumn& builtIn = catalogue.Columns()[2];

    // A where that is not empty picks from the list of columns: index 7 is the added one, behind
    // the 7 built-in ones. The result is a copy, so it outlives the parsed document.
    const auto columnOf = [](const std::string& text, std::string_view where) {
        const nlohmann::json document = nlohmann::json::parse(text);
        return where.empty() ? document["column"] : document["columns"][7];
    };
    for (const nlohmann::json& column :
         {columnOf(FlagsDocument(ours), ""),
          columnOf(DecodeDocument({ours, 1, "1", false, std::nullopt}, TJsonLayout::OneLine), ""),
          columnOf(ColumnsDocument(catalogue), "columns")}) {
        EXPECT_EQ(column["name"], "Ours") << column;
        EXPECT_EQ(column["source"], "our notes") << column;
        EXPECT_EQ(column["keys"], nlohmann::json::array()) << column;
        EXPECT_EQ(column["origin"], "ours.toml") << column;
    }
    // An absent name or source is written as null, not left out: this object is const, and
    // nlohmann's operator[] on a const object needs the key to exist.
    const nlohmann::json builtInColumn = nlohmann::json::parse(FlagsDocument(builtIn))["column"];
    EXPECT_TRUE(builtInColumn["name"].is_null());
    EXPECT_TRUE(builtInColumn["source"].is_null());
    EXPECT_EQ(builtInColumn["keys"], (nlohmann::json{"name", "dbid"}));

    EXPECT_EQ(ColumnListRows(catalogue).back(),
              "\tsysloginroles.status\tsysloginroles - status\t1\tsmallint\tours.toml\tflags");
    EXPECT_EQ(FlagListRows(ours), std::vector<std::string>{"1\t0x00000001\tdefault role"});
    EXPECT_EQ(CheckSummary(*file.File), "ours.toml: 1 column, 1 flag (sysloginroles.status)");
    // One column named twice, in different letter case, must be exported once, and the text must
    // parse back to the same flags.
    const std::vector<std::string_view> twice{"sysloginroles.status", "SYSLOGINROLES.STATUS"};
    const catalogue_files::TCatalogueFileResult exported =
        catalogue_files::ParseCatalogueText(ExportText(catalogue, twice), "export.toml");
    ASSERT_TRUE(exported.Ok()) << catalogue_files::FaultsText(exported.Faults);
    ASSERT_EQ(exported.File->Columns.size(), 1u);
    EXPECT_EQ(exported.File->Columns[0].Flags, ours.Flags);
}

// What nlohmann-json leaves raw and a terminal would act on: escaped, and read back the same.
TEST(Operations, JsonTextEscapesWhatATerminalWouldActOn) {
    // Each case is a whole JSON text, quotes included. The last is U+E0001, too large for four hex
    // digits: less 0x10000 it is 0xD0001, whose upper ten bits give 0xDB40 and lower ten 0xDC01.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\"plain caf\xC3\xA9\"", "\"plain caf\xC3\xA9\""},
        {"\"a\x7F\"", "\"a\\u007f\""},
        {"\"a\xC2\x85"
         "b\"",
         "\"a\\u0085b\""},                                 // next line, a C1 control
        {"\"\xE2\x80\xAEtxt.exe\"", "\"\\u202etxt.exe\""}, // right-to-left override
        {"[\"\xE2\x80\xA8\", \"\xE2\x80\xA9\"]", "[\"\\u2028\", \"\\u2029\"]"}, // separators
        {"\"\xF3\xA0\x80\x81\"", "\"\\udb40\\udc01\""}, // a tag character: UTF-16 pair
    };
    for (const auto& [raw, escaped] : cases) {
        EXPECT_EQ(EscapeInvisibleInJson(raw), escaped) << raw;
        EXPECT_EQ(nlohmann::json::parse(escaped), nlohmann::json::parse(raw)) << raw;
    }
}

} // namespace
} // namespace quillmark::operations
