// The joined text of the one-line form against the plain rule, flag by flag: a flag matches when
// the value's bits under its mask are its value.
#include "operations/FlagJoiner.h"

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

} // namespace
} // namespace quillmark::operations
