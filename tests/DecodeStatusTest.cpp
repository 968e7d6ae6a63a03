/*
 * Checks how a number, given as decimal or hexadecimal text, becomes the "mask - description"
 * lines of one status column. Golden groups the reference rows by column in file order; LinesOf
 * picks single rows from it for the parameter cases, while the sweeping tests rebuild whole
 * answers from it. A row matches only when all the bits of its mask are set in the value, and the
 * matches keep the table's order. So 0 gives no lines, -1 gives the whole column, and a column
 * number outside the table has to throw std::out_of_range.
 */
#include "decode/DecodeStatus.h"
#include "catalogue/ColumnTable.h"
#include "decode/StrToInt.h"
#include "tests/GoldenCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace quillmark {
namespace {

// Column -> (mask, description) in catalogue order.
std::map<int, std::vector<std::pair<std::int32_t, std::string>>> Golden() {
    std::map<int, std::vector<std::pair<std::int32_t, std::string>>> rows;
    for (const TGoldenRow& row : ReadGolden())
        rows[row.Column].emplace_back(row.Mask, row.Description);
    return rows;
}

// The lines follow the order of the masks passed in, not the table's, so callers must list masks
// in table order. A mask with no row adds nothing, and a column missing from the reference data
// makes at() throw.
std::vector<std::string> LinesOf(int column, std::initializer_list<std::int32_t> masks) {
    static const auto golden = Golden();
    std::vector<std::string> lines;
    for (std::int32_t mask : masks)
        for (const auto& [m, description] : golden.at(column))
            if (m == mask)
                lines.push_back(std::to_string(mask) + " - " + description);
    return lines;
}

TEST(DecodeStatus, TheRoadOfOneLookup) {
    // 12 is 8 + 4, and $C and 0x0c are the same number, so all three spellings must give these two
    // lines.
    const std::vector<std::string> expected{"4 - select into/bulkcopy", "8 - trunc log on chkpt"};
    EXPECT_EQ(decode::DecodeStatus(2, decode::StrToInt("12")), expected);
    EXPECT_EQ(decode::DecodeStatus(2, decode::StrToInt("$C")), expected);
    EXPECT_EQ(decode::DecodeStatus(2, decode::StrToInt("0x0c")), expected);
}

struct TDecodeCase {
    int Column;
    // A view only: the text must outlive the registered cases, as the string literals below do.
    std::string_view Text;
    std::vector<std::string> Lines;

    // googletest finds this by argument-dependent lookup and names a case by it; without it the
    // parameter would print as raw bytes.
    friend void PrintTo(const TDecodeCase& c, std::ostream* os) {
        *os << "column " << c.Column << ", text '" << c.Text << "'";
    }
};

class DecodeStatusCases : public testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeStatusCases, GivesTheLinesInTableOrder) {
    const TDecodeCase& c = GetParam();
    EXPECT_EQ(decode::DecodeStatus(c.Column, decode::StrToInt(c.Text)), c.Lines)
        << "column " << c.Column << ", text '" << c.Text << "'";
}

// The wide mask -32768 is 0xFFFF8000, so 32768, which has only bit 15, does not match it, while
// -32767 (0xFFFF8001) matches it and mask 1. In column 1, 192 is 64 + 128, and $FFFFFF3F is all
// bits but those two, which leaves nothing to list.
INSTANTIATE_TEST_SUITE_P(
    Matching, DecodeStatusCases,
    testing::Values(
        // -32768 in status2 needs bits 15 to 31: it follows mask 16, last in table order.
        TDecodeCase{3, "$FFFF8010", LinesOf(3, {16, -32768})}, TDecodeCase{3, "32768", {}},
        TDecodeCase{3, "-32768", LinesOf(3, {-32768})},
        TDecodeCase{3, "-32767", LinesOf(3, {1, -32768})},
        TDecodeCase{3, "2147450880", {}}, // bits 15-30 without bit 31
        // In sysindexes.status the same bit is a plain positive flag.
        TDecodeCase{
            5, "-32768", {"32768 - Suspect index; index was created under another sort order"}},
        TDecodeCase{0, "1048576", {}}, // a bit with no entry says nothing
        TDecodeCase{1, "192", LinesOf(1, {64, 128})}, TDecodeCase{1, "$FFFFFF3F", {}},
        TDecodeCase{0, "$80", {"128 - Not used"}}));

TEST(DecodeStatus, MinusOneListsWholeTablesInOrder) {
    const auto golden = Golden();
    for (int column = 0; column < catalogue::ColumnCount; ++column) {
        std::vector<std::string> expected;
        for (const auto& [mask, description] : golden.at(column))
            expected.push_back(std::to_string(mask) + " - " + description);
        EXPECT_EQ(decode::DecodeStatus(column, -1), expected) << "column " << column;
    }
    // These two checks are written out by hand, so they hold the table to something other than the
    // reference file.
    EXPECT_EQ(decode::DecodeStatus(0, -1).size(), 23u);
    EXPECT_EQ(decode::DecodeStatus(3, -1).back(),
              "-32768 - Database has some portion of the log which is not on a log-only device");
}

// A mask with any bit set cannot match 0, so this also shows that no column has a row with mask 0.
TEST(DecodeStatus, ZeroMatchesNothingInAnyColumn) {
    for (int column = 0; column < catalogue::ColumnCount; ++column)
        EXPECT_TRUE(decode::DecodeStatus(column, 0).empty()) << "column " << column;
}

// Against the reference data, over random values and every single bit.
TEST(DecodeStatus, AgreesWithTheReferenceOnManyValues) {
    const auto golden = Golden();
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(20261222);
    std::vector<std::uint32_t> values;
    for (int bit = 0; bit < 32; ++bit)
        values.push_back(1u << bit);
    for (int i = 0; i < 2000; ++i)
        values.push_back(random());
    for (std::uint32_t pattern : values) {
        const auto value = static_cast<std::int32_t>(pattern);
        for (int column = 0; column < catalogue::ColumnCount; ++column) {
            std::vector<std::string> expected;
            // The match rule written out a second time, apart from the code under test. It
            // compares unsigned patterns and wants the whole mask: 8 does not match a mask of 12.
            for (const auto& [mask, description] : golden.at(column))
                if ((pattern & static_cast<std::uint32_t>(mask)) ==
                    static_cast<std::uint32_t>(mask))
                    expected.push_back(std::to_string(mask) + " - " + description);
            // ASSERT ends the test at the first difference; otherwise one wrong row could report
            // thousands of times.
            ASSERT_EQ(decode::DecodeStatus(column, value), expected)
                << "column " << column << ", value " << value;
        }
    }
}

TEST(DecodeStatus, KeepsTheTableOrder) {
    const std::vector<std::string> lines = decode::DecodeStatus(3, decode::StrToInt("$FFFF8010"));
    // Must stop the test on failure, since the next lines index both elements. Sorted by number,
    // -32768 would come first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("16 - ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("-32768 - ")) << lines[1];
}

TEST(DecodeStatus, ColumnOutsideTheTableIsAClearError) {
    // -1 and 7 lie just outside the two ends of the table; the others are far out.
    for (int column : {-1, 7, 1000, INT32_MIN}) {
        try {
            decode::DecodeStatus(column, 1);
            FAIL() << "column " << column << " accepted";
        } catch (const std::out_of_range& error) {
            // The message has to contain the rejected number. An exception of another type is not
            // caught here and fails the test.
            EXPECT_NE(std::string(error.what()).find(std::to_string(column)), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace quillmark
