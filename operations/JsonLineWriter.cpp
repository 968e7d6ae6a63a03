#include "JsonLineWriter.h"

#include "ColumnDecode.h"
#include "JsonEscapes.h"
#include "JsonOutput.h"
#include "LeftoverBits.h"

#include <charconv>
#include <cstring>

namespace quillmark::operations {
namespace {

// The longest text one input byte can become: a control character as \u00hh.
constexpr std::size_t MostPerByte = 6;

// A literal, its size known where it is used, so the copy is a few moves.
template <std::size_t N> char* Put(char* cursor, const char (&text)[N]) {
    std::memcpy(cursor, text, N - 1);
    return cursor + N - 1;
}

char* Put(char* cursor, std::string_view text) {
    std::memcpy(cursor, text.data(), text.size());
    return cursor + text.size();
}

// Room enough for any integer the documents hold.
constexpr std::size_t IntegerRoom = 24;

template <typename TInteger> char* PutInteger(char* cursor, TInteger value) {
    return std::to_chars(cursor, cursor + IntegerRoom, value).ptr;
}

// "0x%08X", quotes included.
char* PutPattern(char* cursor, std::int32_t value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    cursor = Put(cursor, "\"0x");
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 28; shift >= 0; shift -= 4)
        *cursor++ = Digits[(bits >> shift) & 0xFu];
    *cursor++ = '"';
    return cursor;
}

// The line number and the comma after it, if there is one.
char* PutLine(char* cursor, std::optional<std::size_t> lineNumber) {
    if (!lineNumber)
        return cursor;
    cursor = Put(cursor, "\"line\":");
    cursor = PutInteger(cursor, *lineNumber);
    *cursor++ = ',';
    return cursor;
}

// The bytes a UTF-8 sequence that starts with `lead` needs after it, and the range its first
// continuation byte must fall in (the rest are 0x80 to 0xBF): what rules out overlong forms,
// surrogates and code points past U+10FFFF. 0 for a byte that starts none.
struct TSequence {
    int Continuations = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
};

constexpr TSequence SequenceOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead == 0xE0)
        return {2, 0xA0, 0xBF};
    if (lead == 0xED)
        return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {2, 0x80, 0xBF};
    if (lead == 0xF0)
        return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {3, 0x80, 0xBF};
    if (lead == 0xF4)
        return {3, 0x80, 0x8F};
    return {};
}

// The code point of a whole UTF-8 sequence of `length` bytes.
char32_t CodePointOf(const unsigned char* bytes, std::size_t length) {
    constexpr unsigned char LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = bytes[0] & LeadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        codePoint = (codePoint << 6) | (bytes[k] & 0x3Fu);
    return codePoint;
}

// A character the documents write as \u escapes (NeedsUnicodeEscape), as they all write it.
char* PutUnicodeEscape(char* cursor, char32_t codePoint) {
    std::string escape;
    AppendUnicodeEscape(escape, codePoint);
    return Put(cursor, escape);
}

// A byte below 0x80 as a JSON string holds it; returns the cursor after it.
char* PutAscii(char* cursor, unsigned char c) {
    constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        *cursor++ = '\\';
        *cursor++ = '"';
        return cursor;
    case '\\':
        *cursor++ = '\\';
        *cursor++ = '\\';
        return cursor;
    case '\b':
        *cursor++ = '\\';
        *cursor++ = 'b';
        return cursor;
    case '\t':
        *cursor++ = '\\';
        *cursor++ = 't';
        return cursor;
    case '\n':
        *cursor++ = '\\';
        *cursor++ = 'n';
        return cursor;
    case '\f':
        *cursor++ = '\\';
        *cursor++ = 'f';
        return cursor;
    case '\r':
        *cursor++ = '\\';
        *cursor++ = 'r';
        return cursor;
    default:
        break;
    }
    if (c == 0x7F)
        return PutUnicodeEscape(cursor, c);
    if (c < 0x20) {
        for (const char e : {'\\', 'u', '0', '0'})
            *cursor++ = e;
        *cursor++ = Hex[c >> 4];
        *cursor++ = Hex[c & 0xFu];
        return cursor;
    }
    *cursor++ = static_cast<char>(c);
    return cursor;
}

char* PutReplacement(char* cursor) {
    for (const char c : {'\xEF', '\xBF', '\xBD'})
        *cursor++ = c;
    return cursor;
}

// The room PutJsonString may take for `text`.
std::size_t JsonStringRoom(std::string_view text) {
    return 2 + MostPerByte * text.size();
}

// `text` as a JSON string, quotes included, as every document here writes strings: ", \ and the
// control characters U+0000 to U+001F escaped (\b \t \n \f \r, else \u00hh), and what
// NeedsUnicodeEscape names (DEL, the characters a terminal acts on or does not show) as \u
// escapes, everything else as it is; each byte sequence that is not UTF-8 is one U+FFFD, as
// nlohmann-json's "replace" makes it, so the output is valid JSON whatever the input line held.
// Every string of a line goes through here.
char* PutJsonString(char* cursor, std::string_view text) {
    *cursor++ = '"';
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = bytes[i];
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            *cursor++ = static_cast<char>(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            cursor = PutAscii(cursor, c);
            ++i;
            continue;
        }
        const TSequence sequence = SequenceOf(c);
        if (sequence.Continuations == 0) { // a byte that starts no sequence: one U+FFFD
            cursor = PutReplacement(cursor);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        bool whole = true;
        for (int k = 0; k < sequence.Continuations; ++k, ++end) {
            const unsigned char low = k == 0 ? sequence.Low : 0x80;
            const unsigned char high = k == 0 ? sequence.High : 0xBF;
            if (end == size || bytes[end] < low || bytes[end] > high) {
                whole = false;
                break;
            }
        }
        if (whole) {
            const char32_t codePoint = CodePointOf(bytes + i, end - i);
            if (NeedsUnicodeEscape(codePoint)) {
                cursor = PutUnicodeEscape(cursor, codePoint);
                i = end;
            } else {
                for (; i < end; ++i)
                    *cursor++ = static_cast<char>(bytes[i]);
            }
        } else {
            // The sequence so far is one U+FFFD, and the byte that broke it starts afresh.
            cursor = PutReplacement(cursor);
            i = end;
        }
    }
    *cursor++ = '"';
    return cursor;
}

std::vector<std::string> FlagObjects(const TStatusColumn& column) {
    std::vector<std::string> objects;
    for (const TStatusFlag& flag : column.Flags)
        objects.push_back(column.IsCode() ? OneLineCode(flag.Value, flag.Description)
                                          : OneLineFlag(flag.Mask, flag.Value, flag.Description));
    return objects;
}

} // namespace

TJsonLineWriter::TJsonLineWriter(const TStatusColumn& column)
    : column_(column), columnJson_("\"column\":" + OneLineColumn(column)),
      flags_(column.Flags, FlagObjects(column), ",") {
    for (int bit = 0; bit < 32; ++bit)
        bitJson_[static_cast<std::size_t>(bit)] =
            OneLineFlag(BitValue(bit), BitValue(bit), NoFlagText);
}

void TJsonLineWriter::Decoded(std::optional<std::size_t> lineNumber, std::string_view input,
                              std::int32_t value, bool leftover, TPendingText& out) const {
    char* cursor = out.Room(64 + 3 * IntegerRoom + columnJson_.size() + JsonStringRoom(input));
    *cursor++ = '{';
    cursor = PutLine(cursor, lineNumber);
    cursor = Put(cursor, columnJson_);
    cursor = Put(cursor, ",\"input\":");
    cursor = PutJsonString(cursor, input);
    cursor = Put(cursor, ",\"value\":");
    cursor = PutInteger(cursor, value);
    cursor = Put(cursor, ",\"pattern\":");
    cursor = PutPattern(cursor, value);
    cursor = Put(cursor, ",\"flags\":[");
    out.Advance(cursor);
    const bool named = flags_.Append(value, out);
    if (leftover && column_.IsCode()) {
        // A code column's rows have distinct values: the one named it, or none did.
        out += "],\"leftover\":[";
        if (!named)
            out += OneLineCode(value, NoNameText);
    } else if (leftover) {
        out += "],\"leftover\":[";
        const std::uint32_t bits = LeftoverBits(column_.Flags, value);
        bool first = true;
        for (std::size_t bit = 0; bit < bitJson_.size(); ++bit)
            if ((bits >> bit) & 1u) {
                if (!first)
                    out += ',';
                out += bitJson_[bit];
                first = false;
            }
    }
    cursor = out.Room(3);
    out.Advance(Put(cursor, "]}\n"));
}

void TJsonLineWriter::PassedThrough(std::size_t lineNumber, std::string_view input,
                                    TPendingText& out) const {
    char* cursor = out.Room(64 + IntegerRoom + JsonStringRoom(input));
    cursor = Put(cursor, "{");
    cursor = PutLine(cursor, lineNumber);
    cursor = Put(cursor, "\"input\":");
    cursor = PutJsonString(cursor, input);
    out.Advance(Put(cursor, ",\"passed_through\":true}\n"));
}

void TJsonLineWriter::Invalid(std::optional<std::size_t> lineNumber,
                              std::optional<std::string_view> input, std::string_view error,
                              TPendingText& out) const {
    char* cursor =
        out.Room(64 + IntegerRoom + JsonStringRoom(input.value_or("")) + JsonStringRoom(error));
    *cursor++ = '{';
    cursor = PutLine(cursor, lineNumber);
    cursor = Put(cursor, "\"input\":");
    cursor = input ? PutJsonString(cursor, *input) : Put(cursor, "null");
    cursor = Put(cursor, ",\"error\":");
    cursor = PutJsonString(cursor, error);
    out.Advance(Put(cursor, "}\n"));
}

} // namespace quillmark::operations
