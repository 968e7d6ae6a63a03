// Feeds arbitrary bytes to StrToInt and the value to DecodeStatus, and checks both against a slow,
// plain reading of the same rules over a wide integer. Any disagreement aborts the run.
#include "catalogue/ColumnTable.h"
#include "decode/DecodeStatus.h"
#include "decode/StrToInt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Reads the text with 128-bit arithmetic and no early exits, then applies the limits at the end;
// deliberately shares nothing with the real parser.
std::optional<std::int32_t> ReferenceValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    // The increment steps over either sign, while only '-' sets the flag. A second sign stays in
    // the text and is refused as a digit.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::string_view rest = text.substr(i);
    int base = 10;
    std::size_t digitsFrom = 0;
    // The length test keeps a lone "0" decimal. A bare "0x" loses its prefix and is then refused
    // for having no digits.
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        base = 16;
        digitsFrom = 2;
    } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        base = 16;
        digitsFrom = 1;
    }
    const std::string_view digits = rest.substr(digitsFrom);
    if (digits.empty())
        return std::nullopt;
    unsigned __int128 magnitude = 0;
    std::size_t significant = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return std::nullopt;
        // Counting starts at the first nonzero digit, so "0007" has one significant digit and long
        // runs of zeros stay valid. Twenty hexadecimal digits need 80 bits, well within the 128
        // available.
        if (magnitude != 0 || d != 0)
            ++significant;
        if (significant > 20) // far beyond any valid text; keeps 128 bits from wrapping
            return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFu)
            return std::nullopt;
        // The pattern is read as signed, then widened to 64 bits so that negating -2147483648
        // cannot overflow. For "-$80000000" the value becomes 2147483648, and masking and
        // narrowing give -2147483648 again, the wrap-around ReadInteger produces.
        std::int64_t value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        if (negative)
            value = -value;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    }
    const __int128 value =
        negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    // The sign is already applied, so one pair of limits accepts -2147483648 and refuses
    // 2147483648.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

[[noreturn]] void Disagree(const char* what, std::string_view text) {
    // Gives only the length of the text, which may hold arbitrary bytes; the abort is what makes
    // libFuzzer report the input.
    std::fprintf(stderr, "disagreement (%s) on %zu bytes\n", what, text.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte selects the column and is also the first character of the text. The remainder
    // keeps the number below ColumnCount, and empty input uses column 0.
    const int column = size > 0 ? data[0] % quillmark::catalogue::ColumnCount : 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<std::int32_t> expected = ReferenceValue(text);
    std::optional<std::int32_t> actual;
    try {
        actual = quillmark::decode::StrToInt(text);
    } catch (const quillmark::decode::EConvertError& error) {
        // The exception must carry the whole input unchanged, leading spaces included. After it,
        // actual stays empty, so the comparison below covers refusals as well as values.
        if (error.Text() != text)
            Disagree("error text", text);
    }
    if (actual != expected)
        Disagree(expected ? "refused a valid text" : "accepted an invalid text", text);
    if (quillmark::decode::TryStrToInt(text) != actual)
        Disagree("TryStrToInt and StrToInt", text);
    // Both readers refused the text, so there is no value to decode.
    if (!actual)
        return 0;

    const std::vector<std::string> lines = quillmark::decode::DecodeStatus(column, *actual);
    // Index of the next line not yet accounted for. It advances only on a match, so a missing,
    // altered or swapped line shows up as a mismatch at this position.
    std::size_t next = 0;
    const auto value = static_cast<std::uint32_t>(*actual);
    for (const quillmark::catalogue::TMyStatCol& entry : quillmark::catalogue::BuildTable(column)) {
        const auto mask = static_cast<std::uint32_t>(entry.Mask);
        // The mask test is written out instead of calling MaskMatches, so a mistake there would
        // show as a disagreement.
        if ((value & mask) != mask)
            continue;
        // Built with to_string and concatenation, independently of DisplayLine, whose output it
        // checks.
        const std::string line =
            std::to_string(entry.Mask) + " - " + std::string(entry.Description);
        if (next >= lines.size() || lines[next] != line)
            Disagree("decoded lines", text);
        ++next;
    }
    // The loop looks at no line past the last matching entry, so surplus lines at the end are
    // caught only by this count.
    if (next != lines.size())
        Disagree("extra decoded lines", text);
    return 0;
}
