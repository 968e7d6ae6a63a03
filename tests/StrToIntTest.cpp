/*
 * Checks the reading of 32-bit integers from text and the writing of them back. Two tables drive
 * the reading: one pairs accepted texts with their values, the other lists texts to refuse, and
 * both put their texts through the throwing StrToInt and the optional-returning TryStrToInt, so
 * that the two cannot drift apart. Separate tests cover megabyte-long texts, IntToStr at the ends
 * of the range, and a round trip that ties the writer to the reader.
 */
#include "decode/StrToInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quillmark {
namespace {

struct TValidCase {
    std::string_view Text;
    std::int32_t Value;

    // GoogleTest finds this friend by argument-dependent lookup and names a failing case by its
    // text; without it the struct would be printed as raw bytes.
    friend void PrintTo(const TValidCase& c, std::ostream* os) { *os << "'" << c.Text << "'"; }
};

class StrToIntValid : public testing::TestWithParam<TValidCase> {};

TEST_P(StrToIntValid, ReadsTheValue) {
    EXPECT_EQ(decode::StrToInt(GetParam().Text), GetParam().Value)
        << "text '" << GetParam().Text << "'";
    EXPECT_EQ(decode::TryStrToInt(GetParam().Text), GetParam().Value)
        << "text '" << GetParam().Text << "'";
}

// Worked through the sign rule: $FFFFFFFF is the pattern of -1, so a minus sign gives 1, while
// $80000000 is INT32_MIN, whose negation wraps back to itself. In -x8000 the pattern is 32768 and
// the result -32768.
INSTANTIATE_TEST_SUITE_P(
    Syntax, StrToIntValid,
    testing::Values(
        // decimal, signs, leading spaces and zeros
        TValidCase{"12", 12}, TValidCase{"0", 0}, TValidCase{"-0", 0}, TValidCase{"+0", 0},
        TValidCase{"007", 7}, TValidCase{"+42", 42}, TValidCase{"-42", -42}, TValidCase{"  42", 42},
        TValidCase{"   -1", -1},
        // the ends of the range
        TValidCase{"2147483647", INT32_MAX}, TValidCase{"-2147483648", INT32_MIN},
        TValidCase{"+2147483647", INT32_MAX}, TValidCase{"0000000000002147483647", INT32_MAX},
        TValidCase{"-0002147483648", INT32_MIN}, TValidCase{"214748364", 214748364},
        // every hexadecimal prefix, both digit cases
        TValidCase{"$C", 12}, TValidCase{"0x0c", 12}, TValidCase{"0X0C", 12}, TValidCase{"xc", 12},
        TValidCase{"XC", 12}, TValidCase{"$aBcD", 0xABCD},
        // hexadecimal is a 32-bit pattern read as signed
        TValidCase{"$FFFF8000", -32768}, TValidCase{"$FFFF8010", -32752},
        TValidCase{"$FFFFFFFF", -1}, TValidCase{"$80000000", INT32_MIN},
        TValidCase{"$7FFFFFFF", INT32_MAX}, TValidCase{"$0000000000FFFFFFFF", -1},
        TValidCase{"$0", 0}, TValidCase{"0x00000000000", 0},
        // a minus sign negates the pattern with wrap-around
        TValidCase{"-$10", -16}, TValidCase{"-0x10", -16}, TValidCase{"-$80000000", INT32_MIN},
        TValidCase{"-$FFFFFFFF", 1}, TValidCase{"+$10", 16}, TValidCase{"  -x8000", -32768}));

// The parameter owns its text because some cases are built from temporary strings with a NUL
// inside; a view of those would dangle.
class StrToIntInvalid : public testing::TestWithParam<std::string> {};

TEST_P(StrToIntInvalid, RaisesEConvertErrorCarryingTheText) {
    const std::string& text = GetParam();
    EXPECT_EQ(decode::TryStrToInt(text), std::nullopt) << "text '" << text << "'";
    try {
        const std::int32_t value = decode::StrToInt(text);
        FAIL() << "accepted '" << text << "' as " << value;
    } catch (const decode::EConvertError& error) {
        EXPECT_EQ(error.Text(), text);
    }
}

// 4294967296 is 2 to the 32nd, which a 32-bit sum would wrap to 0. The last hexadecimal text has
// ten significant digits after its eight leading zeros. Literals are split where a following digit
// would be taken into the escape before it.
INSTANTIATE_TEST_SUITE_P(Syntax, StrToIntInvalid,
                         testing::Values(
                             // nothing to read
                             "", " ", "  ", "-", "+", "$", "x", "X", "0x", "0X", "-$", "+0x", " -",
                             // white space other than leading spaces
                             "42 ", "4 2", "\t42", "\n42", "42\n", "- 4", "$ 4", "0x 4", "\r42",
                             // signs
                             "+-4", "-+4", "--4", "++4", "4-", "$-4", "0x+4",
                             // not integers
                             "1e3", "3.0", "1,000", "1_000", "0b101", "0o7", "$G", "0xg", "12x",
                             "x0x1", "$$1", "0xx1", "$0x1", "00x1",
                             "\xE2\x80\x93"
                             "1",
                             std::string("4\0"
                                         "2",
                                         3),
                             std::string("\0", 1),
                             // out of range, decimal
                             "2147483648", "-2147483649", "21474836470", "99999999999",
                             "00000000002147483648", "4294967296", "-99999999999999999999",
                             // out of range, hexadecimal: a ninth significant digit
                             "$100000000", "$FFFFFFFFF", "0x123456789", "-$100000000",
                             "$000000001000000000"));

TEST(StrToInt, HugeAndOddTextsAreRefusedNotMisread) {
    EXPECT_THROW(decode::StrToInt(std::string(1 << 20, '9')), decode::EConvertError);
    EXPECT_THROW(decode::StrToInt(std::string(1 << 20, ' ')), decode::EConvertError);
    EXPECT_THROW(decode::StrToInt(std::string(1 << 20, '-')), decode::EConvertError);
    // A megabyte of leading zeros is still the number that follows them.
    EXPECT_EQ(decode::StrToInt(std::string(1 << 20, '0') + "12"), 12);
    EXPECT_EQ(decode::StrToInt("$" + std::string(1 << 20, '0') + "C"), 12);
    EXPECT_EQ(decode::StrToInt(std::string(1 << 20, ' ') + "12"), 12);
}

TEST(IntToStr, WritesPlainDecimal) {
    EXPECT_EQ(decode::IntToStr(0), "0");
    EXPECT_EQ(decode::IntToStr(32768), "32768");
    EXPECT_EQ(decode::IntToStr(-32768), "-32768");
    // The magnitude 2147483648 does not fit an int32_t, so a writer cannot simply negate the value
    // first.
    EXPECT_EQ(decode::IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(decode::IntToStr(INT32_MAX), "2147483647");
}

TEST(IntToStr, RoundTripsThroughStrToInt) {
    // The counter is 64-bit since the step past INT32_MAX would overflow an int32_t. The step of
    // 458647 ends in 7, so the last digits run through all ten, over 9365 values.
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 65521 * 7)
        ASSERT_EQ(decode::StrToInt(decode::IntToStr(static_cast<std::int32_t>(v))), v);
}

} // namespace
} // namespace quillmark
