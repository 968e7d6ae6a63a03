// The text layer: the quoting of outside text in messages, UTF-8, ASCII case and the pattern.
#include "text/AsciiCase.h"
#include "text/DecimalDigits.h"
#include "text/HexPattern.h"
#include "text/MessageQuote.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quillmark::text {
namespace {

struct TShownCase {
    std::string_view Text;
    std::string_view Shown;
};

TEST(QuoteForMessage, InvisibleAndFormatCharactersAreShownEscaped) {
    const std::vector<TShownCase> cases{
        {"\xEF\xBB\xBF"
         "12",
         "'\\uFEFF12'"}, // byte-order mark
        {"1\xC2\xA0"
         "2",
         "'1\\u00A02'"},                                    // no-break space
        {"12\xE2\x80\x8B", "'12\\u200B'"},                  // zero-width space
        {"1\xE2\x80\x8C\xE2\x80\x8D", "'1\\u200C\\u200D'"}, // zero-width (non-)joiner
        {"\xE2\x81\xA0"
         "1",
         "'\\u20601'"}, // word joiner
        {"\xE2\x80\xAE"
         "21",
         "'\\u202E21'"}, // right-to-left override
        {"\xE2\x80\xAF"
         "1",
         "'\\u202F1'"}, // narrow no-break space
        {"1\xC2\xAD"
         "2",
         "'1\\u00AD2'"}, // soft hyphen
        {"\xC2\x9B"
         "31m",
         "'\\u009B31m'"}, // C1 control sequence introducer
        {"\xE3\x80\x80"
         "1",
         "'\\u30001'"}, // ideographic space
        {"\xF3\xA0\x80\x81"
         "1",
         "'\\U000E00011'"},           // language tag
        {"caf\xE9", "'caf\\xE9'"},    // Latin-1, not UTF-8
        {"\xE2\x80", "'\\xE2\\x80'"}, // a sequence cut short
        {"\xC0\xAF", "'\\xC0\\xAF'"}, // an overlong slash
        {"\x1B[2J\x7F", "'\\x1B[2J\\x7F'"},
        // Visible text stays as it is, the en dash included.
        {"Not used \xE2\x80\x93 Logical disk", "'Not used \xE2\x80\x93 Logical disk'"},
        {"\xC3\xA9t\xC3\xA9", "'\xC3\xA9t\xC3\xA9'"},
    };
    for (const TShownCase& c : cases)
        EXPECT_EQ(QuoteForMessage(c.Text), c.Shown) << c.Shown;
}

TEST(QuoteForMessage, CutsWholeCharactersOnly) {
    // 199 ASCII bytes and an en dash: the dash would end past byte 200, so it is left out whole.
    const std::string text = std::string(199, 'a') + "\xE2\x80\x93";
    EXPECT_EQ(QuoteForMessage(text), "'" + std::string(199, 'a') + "' (202 bytes, cut short)");
    EXPECT_EQ(QuoteForMessage(std::string(200, 'a')), "'" + std::string(200, 'a') + "'");
}

TEST(EscapeForMessage, EscapesAsQuotingDoesWithoutQuotesOrCutting) {
    // A catalogue file's key with a right-to-left override, and a file name with a tab.
    EXPECT_EQ(EscapeForMessage("unknown key 'a\xE2\x80\xAE"
                               "b'"),
              "unknown key 'a\\u202Eb'");
    EXPECT_EQ(EscapeForMessage("my\tfile.toml"), "my\\x09file.toml");
    EXPECT_EQ(EscapeForMessage(std::string(300, 'a')), std::string(300, 'a'));
    // Text that was escaped once stays as it is.
    const std::string once = EscapeForMessage("\xE2\x80\x8B\x1B");
    EXPECT_EQ(once, "\\u200B\\x1B");
    EXPECT_EQ(EscapeForMessage(once), once);
}

struct TUtf8Case {
    std::string_view Text;
    std::size_t At;
    std::optional<char32_t> CodePoint;
    std::size_t Length;
};

TEST(Utf8, ReadsWellFormedCharactersOnly) {
    const std::vector<TUtf8Case> cases{
        {"a", 0, U'a', 1},
        {"x\xE2\x80\x93", 1, 0x2013, 3},
        {"\xF0\x9F\x98\x80", 0, 0x1F600, 4},
        {"\xC2\xA0", 0, 0xA0, 2},
        {"\xC0\xAF", 0, std::nullopt, 0},         // overlong
        {"\xE0\x80\xAF", 0, std::nullopt, 0},     // overlong, three bytes
        {"\xED\xA0\x80", 0, std::nullopt, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, std::nullopt, 0}, // past U+10FFFF
        {"\xE2\x80", 0, std::nullopt, 0},         // cut short
        {"\x80", 0, std::nullopt, 0},             // a stray continuation byte
        {"\xE9t", 0, std::nullopt, 0},            // Latin-1
    };
    for (const TUtf8Case& c : cases) {
        const auto read = Utf8CharAt(c.Text, c.At);
        ASSERT_EQ(read.has_value(), c.CodePoint.has_value()) << c.Text;
        if (read) {
            EXPECT_EQ(read->CodePoint, *c.CodePoint) << c.Text;
            EXPECT_EQ(read->Length, c.Length) << c.Text;
        }
    }
    // Every code point written reads back as itself.
    for (const char32_t c :
         {U'\0', U'a', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
          char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string written;
        AppendUtf8(written, c);
        const auto read = Utf8CharAt(written, 0);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->CodePoint, c);
        EXPECT_EQ(read->Length, written.size());
    }
}

TEST(AsciiCase, FoldsOnlyTheAsciiLetters) {
    EXPECT_EQ(AsciiLowered("SYSLOGINS.Status"), "syslogins.status");
    EXPECT_EQ(AsciiLowered("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89"); // É stays É
    EXPECT_EQ(AsciiLowered("[@Z_9]"), "[@z_9]");
    EXPECT_TRUE(EqualsIgnoringCase("SysDatabases", "sysdatabases"));
    EXPECT_FALSE(EqualsIgnoringCase("sysdatabase", "sysdatabases"));
    EXPECT_FALSE(EqualsIgnoringCase("\xC3\xA9", "\xC3\x89"));
}

TEST(HexPattern, WritesTheThirtyTwoBitPattern) {
    EXPECT_EQ(HexPattern(0), "0x00000000");
    EXPECT_EQ(HexPattern(255), "0x000000FF");
    EXPECT_EQ(HexPattern(-32768), "0xFFFF8000");
    EXPECT_EQ(HexPattern(-1), "0xFFFFFFFF");
    EXPECT_EQ(HexPattern(std::numeric_limits<std::int32_t>::min()), "0x80000000");
}

// Every width the messages and documents write, an odd one included, against printf's %0*X.
TEST(HexPattern, WritesEachWidthAsPrintfDoes) {
    for (const std::uint32_t value : {0u, 0x1u, 0xABu, 0x1F600u, 0x10FFFFu, 0x89ABCDEFu, ~0u})
        for (const int digits : {2, 4, 5, 6, 8}) {
            char expected[16];
            std::snprintf(expected, sizeof expected, "%0*X", digits,
                          digits == 8 ? value : value & ((1u << (4 * digits)) - 1));
            std::string text;
            AppendHexDigits(text, value, digits);
            EXPECT_EQ(text, expected) << value << " " << digits;
        }
}

// Every length of decimal, each side of each power of ten, and both ends, as to_chars has them.
TEST(DecimalDigits, WritesAsToCharsDoes) {
    std::vector<std::int32_t> values{0, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()};
    for (std::int64_t power = 1; power <= 1000000000; power *= 10)
        for (const std::int64_t near : {power - 1, power, power + 1})
            for (const std::int64_t sign : {1, -1})
                values.push_back(static_cast<std::int32_t>(sign * near));
    for (const std::int32_t value : values) {
        char expected[16];
        char written[16];
        const char* expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
        const char* end = PutDecimal(written, value);
        EXPECT_EQ(std::string_view(written, static_cast<std::size_t>(end - written)),
                  std::string_view(expected, static_cast<std::size_t>(expectedEnd - expected)))
            << value;
    }
}

} // namespace
} // namespace quillmark::text
