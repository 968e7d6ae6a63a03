// The joined text of the one-line form against the plain rule, flag by flag: a flag matches when
// the value's bits under its mask are its value; and the texts kept of the values seen lately.
#include "operations/FlagJoiner.h"
#include "operations/RecentTexts.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace quillmark::operations {
namespace {

std::string JoinedByTheRule(const std::vector<catalogue::TStatusFlag>& flags, std::int32_t value) {
    std::string joined;
    for (const catalogue::TStatusFlag& flag : flags)
        if ((static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flag.Mask)) ==
            static_cast<std::uint32_t>(flag.Value))
            joined += (joined.empty() ? "" : ", ") + flag.Description;
    return joined;
}

// Single bits: flag N holds bit N % 32, so past 32 flags the bits come round again.
std::vector<catalogue::TStatusFlag> Bits(int count) {
    std::vector<catalogue::TStatusFlag> flags;
    for (int i = 0; i < count; ++i) {
        const auto mask = static_cast<std::int32_t>(std::uint32_t{1} << (i % 32));
        flags.push_back({mask, mask, "bit " + std::to_string(i)});
    }
    return flags;
}

struct TJoinerCase {
    std::string Name;
    std::vector<catalogue::TStatusFlag> Flags;
};

TEST(FlagJoiner, JoinsWhatTheRuleMatchesForEveryShapeOfColumn) {
    const std::vector<TJoinerCase> cases{
        {"no flags", {}},
        {"one run of eight", Bits(8)},
        {"a run cut short", Bits(11)},
        {"a whole group of 32", Bits(32)},
        {"more than one group", Bits(75)},
        {"fields and odd masks",
         {
             {1, 0, "timeouts enabled"},               // a field's value 0
             {1, 1, "no timeouts"},                    // and its value 1
             {0x30, 0x20, "mode two"},                 // a two-bit field
             {0x00FFFF00, 0x00ABCD00, "across bytes"}, // a field over the middle bytes
             {-32768, -32768, "sign-extended"},        // bits 15 to 31
             {INT_MIN, INT_MIN, "bit 31"},
             {0, 0, "always"},                   // no bits: every value holds it
             {0x0F, 0x1F, "never"},              // wants a bit outside its mask
             {-1, 0x12345678, "one value only"}, // every bit
         }},
    };
    std::mt19937 random(20261224);
    for (const TJoinerCase& c : cases) {
        const TFlagJoiner joiner(c.Flags);
        std::vector<std::int32_t> values{0,     -1,         INT_MIN,    INT_MAX,   -32768,
                                         32768, 0x00ABCD00, 0x12345678, 0x00ABCD21};
        for (int bit = 0; bit < 32; ++bit)
            values.push_back(static_cast<std::int32_t>(std::uint32_t{1} << bit));
        for (const catalogue::TStatusFlag& flag : c.Flags)
            values.insert(values.end(), {flag.Mask, flag.Value, flag.Value | ~flag.Mask});
        for (int i = 0; i < 2000; ++i)
            values.push_back(static_cast<std::int32_t>(random()));
        for (const std::int32_t value : values) {
            // What was in the string stays; the joined text follows it.
            TPendingText out(8);
            out += "line\t";
            const bool any = joiner.Append(value, out);
            const std::string expected = JoinedByTheRule(c.Flags, value);
            EXPECT_EQ(std::string_view(out.Data(), out.Size()), "line\t" + expected)
                << c.Name << ", value " << value;
            EXPECT_EQ(any, !expected.empty()) << c.Name << ", value " << value;
        }
    }
}

// A text of its own for each value, of a length from 0 to 299 bytes.
std::string TextOf(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::string text = std::to_string(value) + ":";
    text.resize(bits % 300, static_cast<char>('a' + bits % 26));
    return text;
}

TEST(RecentTexts, WritesWhatTheWriterWouldAndKeepsTheShortTexts) {
    std::mt19937 random(20270103);
    std::vector<std::int32_t> few; // a status column's values
    for (int i = 0; i < 12; ++i)
        few.push_back(static_cast<std::int32_t>(random()));
    const struct {
        std::string Name;
        std::vector<std::int32_t> Values;
    } cases[] = {
        {"one value again and again", {7, 7, 7, 7}},
        {"texts around every length",
         [] {
             std::vector<std::int32_t> values;
             for (std::int32_t value = 0; value < 300; ++value)
                 values.insert(values.end(), {value, value, -value});
             return values;
         }()},
        // More values than could be kept: they take each other's places.
        {"many values",
         [&] {
             std::vector<std::int32_t> values;
             for (int i = 0; i < 5000; ++i)
                 values.push_back(static_cast<std::int32_t>(random() % 700) - 350);
             return values;
         }()},
        {"values far apart",
         [&] {
             std::vector<std::int32_t> values;
             for (int i = 0; i < 5000; ++i)
                 values.push_back(i % 3 == 0 ? static_cast<std::int32_t>(random())
                                             : few[random() % few.size()]);
             return values;
         }()},
        {"the ends of the type", {INT_MIN, INT_MAX, 0, -1, INT_MIN, INT_MAX, 0, -1}},
    };
    for (const auto& c : cases) {
        TRecentTexts recent;
        TPendingText out(4);
        std::string expected;
        std::size_t written = 0;
        for (const std::int32_t value : c.Values) {
            // What was in the text stays, the value's text follows it.
            out += "|";
            expected += "|";
            const std::size_t before = written;
            recent.Append(value, out, [&](TPendingText& text) {
                text += TextOf(value);
                ++written;
            });
            expected += TextOf(value);
            ASSERT_EQ(out.Text(), expected) << c.Name << ", value " << value;
            // A short text just written is kept, and the value written with it again at once.
            if (TextOf(value).size() <= 100 && written > before) {
                recent.Append(value, out, [&](TPendingText&) { ADD_FAILURE() << value; });
                expected += TextOf(value);
                ASSERT_EQ(out.Text(), expected) << c.Name << ", value " << value;
            }
        }
        if (c.Name == "one value again and again") {
            EXPECT_EQ(written, 1u);
        }
    }
}

} // namespace
} // namespace quillmark::operations
