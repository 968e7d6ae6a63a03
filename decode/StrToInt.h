#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmark::decode {

// Raised by StrToInt for text outside the number syntax. Carries the rejected text.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view text);

    const std::string& Text() const noexcept { return text_; }

private:
    std::string text_;
};

// Reads a 32-bit signed integer the way a DBA types one: leading spaces, one optional sign, then
// decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X". Nothing else may stand in
// the text, trailing spaces included. Hexadecimal takes up to eight significant digits as a 32-bit
// pattern ($FFFF8000 is -32768), and a minus sign negates it with wrap-around; decimal must lie in
// -2147483648 to 2147483647. Anything else is false, and `value` untouched: most lines of isql
// output are no number, and finding that out must cost no more than reading one.
bool ReadInteger(std::string_view text, std::int32_t& value);

// TryStrToInt for the window, whose handler shows the message of the EConvertError it raises for
// text outside the number syntax.
std::int32_t StrToInt(std::string_view text);

// ReadInteger as an optional: nullopt for text outside the number syntax. Inline, so the
// optional is built in registers at the caller (out of line, GCC returns it through memory
// written in two parts and read in one, which stalls every call).
inline std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::int32_t value = 0;
    if (!ReadInteger(text, value))
        return std::nullopt;
    return value;
}

// The padding of a copied value: spaces and tabs, as isql pads its columns and a spreadsheet's
// cell may end. Loops of their own, inline: find_first_not_of looks each byte up with a call of
// memchr, most of the time of a short field, and the result-set readers call these per field.
inline bool IsPadding(char c) {
    return c == ' ' || c == '\t';
}

// The text of a value as it is copied rather than typed, without the spaces and tabs around it:
// isql pads its columns, so a cell copied from its output is "12 " or "      12", and a cell of a
// spreadsheet may come with a tab. Only the window's StrToInt keeps to what is typed.
inline std::string_view WithoutPadding(std::string_view text) {
    while (!text.empty() && IsPadding(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsPadding(text.back()))
        text.remove_suffix(1);
    return text;
}

// TryStrToInt of the text without its padding: what the command line, its input lines and the
// web page read as a VALUE.
inline std::optional<std::int32_t> TryValueAsCopied(std::string_view text) {
    return TryStrToInt(WithoutPadding(text));
}

// Decimal, a leading "-" for negative values, no grouping.
std::string IntToStr(std::int32_t value);

} // namespace quillmark::decode
