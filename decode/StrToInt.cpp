/*
 * Reads typed integers into 32 bits and writes them back as decimal. ReadInteger strips spaces,
 * sign and prefix in that order, then passes the remaining digits to the hexadecimal or the
 * decimal reader. Both readers work unsigned, so no step overflows a signed type. Failure travels
 * as a return value until StrToInt turns it into an EConvertError.
 */
#include "decode/StrToInt.h"

#include <charconv>
#include <optional>

namespace quillmark::decode {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Leading zeros are free; a ninth significant digit is refused before it is shifted in.
std::optional<std::uint32_t> ReadHex(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        // Above 0x0FFFFFFF the top four bits are in use, and multiplying by 16 would push them
        // out. Leading zeros leave value at 0 and so pass in any number.
        if (digit < 0 || value > 0x0FFFFFFFu)
            return std::nullopt;
        value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Refuses a further digit once the magnitude is above 214748364, so the magnitude never exceeds
// 2147483649 and always fits in 32 unsigned bits; the caller checks the signed range.
std::optional<std::uint32_t> ReadDecimalMagnitude(std::string_view digits) {
    std::uint32_t magnitude = 0;
    for (char c : digits) {
        // A character below '0' wraps to a huge unsigned number, so the single test against 9
        // refuses characters on both sides of the digits.
        const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
        if (digit > 9u || magnitude > 214748364u)
            return std::nullopt;
        magnitude = magnitude * 10u + digit;
    }
    return magnitude;
}

} // namespace

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid integer value"), text_(text) {}

bool ReadInteger(std::string_view text, std::int32_t& value) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    bool hex = false;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        hex = true;
        rest.remove_prefix(2);
    } else if (!rest.empty() &&
               (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
        hex = true;
        rest.remove_prefix(1);
    }

    // A lone sign or prefix, such as "-" or "0x", must stop here, because the digit readers return
    // 0 for empty text.
    if (rest.empty())
        return false;

    if (hex) {
        const std::optional<std::uint32_t> read = ReadHex(rest);
        if (!read)
            return false;
        const std::uint32_t pattern = *read;
        // "-$1" becomes 0 - 1 = 0xFFFFFFFF, which is -1, and "-$FFFFFFFF" becomes 1.
        value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern); // modulo 2^32
        return true;
    }

    const std::optional<std::uint32_t> read = ReadDecimalMagnitude(rest);
    // The negative side reaches one further: 2147483648 is refused without a minus sign, while
    // with one its unsigned negation is the same pattern, which converts to -2147483648.
    if (!read || *read > (negative ? 2147483648u : 2147483647u))
        return false;
    const std::uint32_t magnitude = *read;
    value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    return true;
}

std::int32_t StrToInt(std::string_view text) {
    std::int32_t value = 0;
    if (!ReadInteger(text, value))
        throw EConvertError(text);
    return value;
}

std::string IntToStr(std::int32_t value) {
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace quillmark::decode
