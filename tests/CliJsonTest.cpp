// --json of decode and list, parsed back and compared as data.
#include "catalogue/ColumnTable.h"
#include "tests/CliRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillmark::cli {
namespace {

using nlohmann::json;

// An initializer list whose elements are all pairs starting with a string becomes a JSON object,
// so this yields one entry of a "flags" or "leftover" list. Callers wrap it in json::array
// explicitly, so that a list of one flag stays a list.
json Flag(std::int32_t mask, std::string_view pattern, std::string_view description) {
    return {{"mask", mask}, {"pattern", pattern}, {"description", description}};
}

// A built-in column has no catalogue name and no source; its keys are sql --decode's.
const json Status2Column = {{"index", 3},
                            {"table", "sysdatabases"},
                            {"column", "status2"},
                            {"item", "sysdatabases - status2"},
                            {"type", "smallint"},
                            {"origin", "built-in"},
                            {"name", nullptr},
                            {"source", nullptr},
                            {"keys", {"name", "dbid"}},
                            {"kind", "flags"}};

// The expected value is a whole document, so an extra or a missing key fails the comparison, while
// key order does not matter. $FFFF8010 is hexadecimal and reads as the signed 32-bit -32752, which
// is -32768 + 16: the two masks expected under "flags".
TEST(CliJson, DecodeOneValue) {
    const TRunResult r = RunCli({"decode", "--json", "sysdatabases.status2", "$FFFF8010"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const json expected = {
        {"column", Status2Column},
        {"input", "$FFFF8010"},
        {"value", -32752},
        {"pattern", "0xFFFF8010"},
        {"flags", json::array({Flag(16, "0x00000010", "Database is offline"),
                               Flag(-32768, "0xFFFF8000",
                                    "Database has some portion of the log which is not on a "
                                    "log-only device")})}};
    EXPECT_EQ(json::parse(r.Out), expected);

    // 32769 is 32768 + 1. Bit 1 has a flag, but 32768 is 0x00008000 and lacks the upper bits of
    // the mask 0xFFFF8000 (-32768), so it counts as left over and not as that flag.
    const json leftover = json::parse(RunCli({"decode", "--json", "--leftover", "3", "32769"}).Out);
    EXPECT_EQ(leftover["flags"], json::array({Flag(1, "0x00000001", "abort tran on log full")}));
    EXPECT_EQ(leftover["leftover"],
              json::array({Flag(32768, "0x00008000", "(no flag for this bit)")}));
    // Without --leftover the key is absent, not an empty list.
    EXPECT_FALSE(json::parse(r.Out).contains("leftover"));

    // A single refused value leaves standard output empty; with several values or a stream, an
    // error record is written in its place.
    const TRunResult invalid = RunCli({"decode", "--json", "3", "12x"});
    EXPECT_EQ(invalid.Status, 1);
    EXPECT_EQ(invalid.Out, "");
}

TEST(CliJson, StreamGivesOneDocumentPerLine) {
    // A database name in a single-byte code page is not UTF-8; the output must stay valid JSON.
    const TRunResult r = RunCli({"decode", "--json", "--field", "2", "3", "-"},
                                " name status2\n caf\xE9 16\n bad 1x\n");
    // One refused line is enough for status 1, though the lines before it are still written.
    EXPECT_EQ(r.Status, 1);
    std::vector<json> documents;
    std::istringstream lines(r.Out);
    // json::parse throws on incomplete or trailing text, so this also proves that each document
    // fits on exactly one line.
    for (std::string line; std::getline(lines, line);)
        documents.push_back(json::parse(line));
    // An assertion that stops the test, since the indexing below needs three documents.
    ASSERT_EQ(documents.size(), 3u) << r.Out;
    EXPECT_EQ(documents[0],
              (json{{"line", 1}, {"input", " name status2"}, {"passed_through", true}}));
    EXPECT_EQ(documents[1]["line"], 2);
    // The lone byte E9 comes back as U+FFFD (EF BF BD in UTF-8); the number in field 2 is still
    // decoded.
    EXPECT_EQ(documents[1]["input"], " caf\xEF\xBF\xBD 16");
    EXPECT_EQ(documents[1]["value"], 16);
    EXPECT_EQ(documents[1]["column"], Status2Column);
    EXPECT_EQ(documents[1]["flags"], json::array({Flag(16, "0x00000010", "Database is offline")}));
    // The refused line is a record where its document would have stood, and on stderr too.
    EXPECT_EQ(documents[2], (json{{"line", 3},
                                  {"input", " bad 1x"},
                                  {"error", "Please enter valid data: field 2 '1x' is not a valid "
                                            "number in ' bad 1x'"}}));
    EXPECT_NE(r.Err.find("line 3: Please enter valid data"), std::string::npos);
}

// $101 is 257, or 256 + 1, and column 1 has a flag for neither bit, so both come back under
// "leftover", lowest first. The refused "x" keeps its place between the two decoded values.
TEST(CliJson, SeveralValuesGiveOneDocumentEachWithoutLineNumbers) {
    const TRunResult r = RunCli({"decode", "--json", "--leftover", "1", "64", "x", "$101"});
    EXPECT_EQ(r.Status, 1);
    std::istringstream lines(r.Out);
    std::string first, refused, second, rest;
    ASSERT_TRUE(std::getline(lines, first) && std::getline(lines, refused) &&
                std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, rest));
    // The record gives no position; only the message on standard error says "value 2".
    EXPECT_EQ(
        json::parse(refused),
        (json{{"input", "x"}, {"error", "Please enter valid data: 'x' is not a valid number"}}));
    EXPECT_EQ(json::parse(first)["flags"],
              json::array({Flag(64, "0x00000040", "A referential constraint")}));
    EXPECT_FALSE(json::parse(first).contains("line"));
    EXPECT_EQ(json::parse(second)["leftover"],
              json::array({Flag(1, "0x00000001", "(no flag for this bit)"),
                           Flag(256, "0x00000100", "(no flag for this bit)")}));
    EXPECT_EQ(r.Err,
              "quillmark-cli: value 2: Please enter valid data: 'x' is not a valid number\n");
}

TEST(CliJson, ListColumnsAndFlags) {
    const json columns = json::parse(RunCli({"--builtin-only", "list", "--json"}).Out);
    // --builtin-only keeps columns of other catalogues out of the count.
    ASSERT_EQ(columns["columns"].size(), 7u);
    for (int index = 0; index < catalogue::ColumnCount; ++index) {
        const json& column = columns["columns"][static_cast<std::size_t>(index)];
        EXPECT_EQ(column["index"], index);
        EXPECT_EQ(column["table"], catalogue::ColumnAt(index).SystemTable);
        EXPECT_EQ(column["item"], catalogue::ColumnAt(index).ItemText);
        EXPECT_EQ(column["flag_count"], catalogue::BuildTable(index).size());

        // Here the column is named by its item text, such as "sysdatabases - status2"; further
        // down the same command takes the index 3.
        const json flags =
            json::parse(RunCli({"list", "--json", catalogue::ColumnAt(index).ItemText}).Out);
        const catalogue::TStatusBitTable table = catalogue::BuildTable(index);
        // Equal sizes must hold before the loop indexes both lists; comparing entry by entry then
        // checks the order of the flags too.
        ASSERT_EQ(flags["flags"].size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(flags["flags"][i]["mask"], table[i].Mask);
            EXPECT_EQ(flags["flags"][i]["description"], table[i].Description);
        }
    }
    const json status2 = json::parse(RunCli({"list", "--json", "3"}).Out);
    // list must describe the column with the same object as decode does.
    EXPECT_EQ(status2["column"], Status2Column);
    EXPECT_EQ(status2["flags"].back()["pattern"], "0xFFFF8000");
}

} // namespace
} // namespace quillmark::cli
