// The UTF-16 conversions of the Windows command line and console, run on every platform.
#include "text/Utf16.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

namespace quillmark::text {
namespace {

struct TUtf16Case {
    std::u16string_view Wide;
    std::string_view Utf8;
};

TEST(Utf16, ConvertsBothWays) {
    const std::vector<TUtf16Case> cases{
        {u"", ""},
        {u"decode", "decode"},
        {u"Not used \u2013 Logical disk", "Not used \xE2\x80\x93 Logical disk"},
        {u"caf\u00E9 \u00A0\uFEFF", "caf\xC3\xA9 \xC2\xA0\xEF\xBB\xBF"},
        {u"\U0001F600x", "\xF0\x9F\x98\x80x"}, // a surrogate pair
        {u"\uFFFD", "\xEF\xBF\xBD"},
    };
    for (const TUtf16Case& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.Wide), c.Utf8);
        EXPECT_EQ(Utf8ToUtf16(c.Utf8), c.Wide);
    }
}

TEST(Utf16, MalformedUnitsBecomeReplacementCharacters) {
    const char16_t loneHigh[] = {u'a', 0xD800, u'b'};
    EXPECT_EQ(Utf16ToUtf8({loneHigh, 3}), "a\xEF\xBF\xBD"
                                          "b");
    const char16_t loneLow[] = {0xDC00};
    EXPECT_EQ(Utf16ToUtf8({loneLow, 1}), "\xEF\xBF\xBD");

    EXPECT_EQ(Utf8ToUtf16("caf\xE9"), u"caf\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xE2\x80"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");                     // overlong
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");           // a surrogate in UTF-8
    EXPECT_EQ(Utf8ToUtf16("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD"); // past U+10FFFF
}

TEST(Utf16, ACompletePrefixNeverEndsInsideACharacter) {
    const std::string dash = "a\xE2\x80\x93";
    EXPECT_EQ(text::CompleteUtf8Prefix(dash), 4u);
    EXPECT_EQ(text::CompleteUtf8Prefix(dash.substr(0, 3)), 1u);
    EXPECT_EQ(text::CompleteUtf8Prefix(dash.substr(0, 2)), 1u);
    EXPECT_EQ(text::CompleteUtf8Prefix(dash.substr(0, 1)), 1u);
    EXPECT_EQ(text::CompleteUtf8Prefix(""), 0u);
    EXPECT_EQ(text::CompleteUtf8Prefix("\xF0\x9F\x98"), 0u);
    EXPECT_EQ(text::CompleteUtf8Prefix("\xF0\x9F\x98\x80"), 4u);
    // Bytes that can never complete are not held back.
    EXPECT_EQ(text::CompleteUtf8Prefix("x\xFF"), 2u);
    EXPECT_EQ(text::CompleteUtf8Prefix("x\xE9"), 1u); // a Latin-1 é could still start a character
    EXPECT_EQ(text::CompleteUtf8Prefix("\x80\x80\x80\x80"), 4u);

    // Converting in pieces cut at every place gives what converting whole gives.
    const std::string text = "Used internally \xE2\x80\x93 Mirror \xF0\x9F\x98\x80 disabled";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const std::string first = text.substr(0, cut);
        const std::size_t ready = text::CompleteUtf8Prefix(first);
        const std::u16string pieces =
            Utf8ToUtf16(first.substr(0, ready)) + Utf8ToUtf16(text.substr(ready));
        EXPECT_EQ(pieces, Utf8ToUtf16(text)) << cut;
    }
}

} // namespace
} // namespace quillmark::text
