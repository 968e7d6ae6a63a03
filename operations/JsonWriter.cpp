/*
 * Writes JSON into one string as the calls come, keeping no tree. Text goes through
 * PutJsonStringPart, which escapes as much as fits the room it is given and shortens the caller's
 * view, so AppendJsonString can loop over a small buffer while PutJsonString makes one pass into
 * room sized beforehand. TJsonWriter places commas, line breaks and indentation ahead of a key or
 * value, from a stack with one flag per open container and the flag a key leaves for its value.
 * Callers keep the order: a value after each key, an end for each begin.
 */
#include "operations/JsonWriter.h"

#include "operations/JsonEscapes.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quillmark::operations {
namespace {

// The most one piece of text can become: a character above U+FFFF as a \u pair.
constexpr std::size_t MostPerPiece = 12;

// The bytes a UTF-8 sequence that starts with `lead` needs after it, and the range its first
// continuation byte must fall in (the rest are 0x80 to 0xBF): what rules out overlong forms,
// surrogates and code points past U+10FFFF (Unicode's table 3-7). 0 for a byte that starts none.
struct TSequence {
    int Continuations = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
};

constexpr TSequence SequenceOf(unsigned char lead) {
    // 0xC0 and 0xC1 fall through to the empty result, since they could only start overlong forms
    // of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead == 0xE0)
        return {2, 0xA0, 0xBF};
    // Stopping at 0x9F keeps surrogates out: ED A0 80 would be U+D800.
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
    // Indexed by the sequence's length, to drop the lead's length bits. E2 82 AC has length 3:
    // 0xE2 & 0x0F is 2, then 0x82, then 0x20AC.
    constexpr unsigned char LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = bytes[0] & LeadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        codePoint = (codePoint << 6) | (bytes[k] & 0x3Fu);
    return codePoint;
}

// A byte below 0x80 that is not written as it is.
char* PutEscapedAscii(char* cursor, unsigned char c) {
    char shortForm = 0;
    switch (c) {
    case '"':
        shortForm = '"';
        break;
    case '\\':
        shortForm = '\\';
        break;
    case '\b':
        shortForm = 'b';
        break;
    case '\f':
        shortForm = 'f';
        break;
    case '\n':
        shortForm = 'n';
        break;
    case '\r':
        shortForm = 'r';
        break;
    case '\t':
        shortForm = 't';
        break;
    default:
        break;
    }
    if (shortForm != 0) {
        *cursor++ = '\\';
        *cursor++ = shortForm;
        return cursor;
    }
    return PutUnicodeEscape(cursor, c);
}

char* PutReplacement(char* cursor) {
    for (const char c : {'\xEF', '\xBF', '\xBD'}) // U+FFFD
        *cursor++ = c;
    return cursor;
}

} // namespace

char* PutJsonStringPart(char* cursor, const char* limit, std::string_view& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    // Room for the longest piece is checked once here, so the branches below write without checks
    // of their own. What does not fit stays in text for the next call.
    while (i < size && limit - cursor >= static_cast<std::ptrdiff_t>(MostPerPiece)) {
        const unsigned char c = bytes[i];
        if (json_detail::IsPlainJsonByte(c)) {
            // Most text is plain ASCII: as much of it as fits, with no test of the room between.
            const std::size_t most = std::min(size, i + static_cast<std::size_t>(limit - cursor));
            // The first byte is already known to be plain. Each byte read writes one, so reaching
            // most means that the text or the room is used up.
            do
                *cursor++ = static_cast<char>(bytes[i++]);
            while (i < most && json_detail::IsPlainJsonByte(bytes[i]));
            continue;
        }
        if (c < 0x80) {
            cursor = PutEscapedAscii(cursor, c);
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
            // The end is tested first, so no byte past the text is read; a sequence cut off by the
            // end counts as broken.
            if (end == size || bytes[end] < low || bytes[end] > high) {
                whole = false;
                break;
            }
        }
        if (!whole) {
            // The sequence so far is one U+FFFD, and the byte that broke it starts afresh.
            cursor = PutReplacement(cursor);
        } else if (const char32_t codePoint = CodePointOf(bytes + i, end - i);
                   NeedsUnicodeEscape(codePoint)) {
            cursor = PutUnicodeEscape(cursor, codePoint);
        } else {
            std::memcpy(cursor, bytes + i, end - i);
            cursor += end - i;
        }
        // At least one byte past i, so the loop moves on. For E2 82 41 it is i + 2: one U+FFFD,
        // then the 41 is read again as a plain 'A'.
        i = end;
    }
    text.remove_prefix(i);
    return cursor;
}

char* PutJsonString(char* cursor, std::string_view text) {
    *cursor++ = '"';
    // One offset serves both text and cursor, since plain bytes are copied one for one.
    std::size_t plain = 0;
    for (std::uint64_t word; text.size() - plain >= 8; plain += 8) {
        std::memcpy(&word, text.data() + plain, 8);
        if (!json_detail::EightPlain(word))
            break;
        std::memcpy(cursor + plain, &word, 8);
    }
    // Takes the last bytes short of a full word, or the plain ones ahead of the byte that stopped
    // the words.
    for (; plain < text.size() &&
           json_detail::PlainJsonBytes.Plain[static_cast<unsigned char>(text[plain])];
         ++plain)
        cursor[plain] = text[plain];
    cursor += plain;
    text.remove_prefix(plain);
    // One call empties text: the limit is 12 + 6 * text.size() bytes away and no input byte yields
    // more than six, so 12 are still free at the last piece.
    if (!text.empty())
        cursor = PutJsonStringPart(cursor, cursor + JsonStringRoom(text) - 2, text);
    *cursor++ = '"';
    return cursor;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    char piece[4096];
    // Each pass has the whole buffer free, well over the 12 bytes one piece needs, so text shrinks
    // every time and the loop ends.
    while (!text.empty()) {
        const char* end = PutJsonStringPart(piece, piece + sizeof piece, text);
        out.append(piece, static_cast<std::size_t>(end - piece));
    }
    out += '"';
}

void TJsonWriter::NewLine(std::size_t depth) {
    out_ += '\n';
    out_.append(2 * depth, ' ');
}

// Runs before every key and value. After a key it only clears the flag, as Key has already put the
// separator. In an array of 1 and 2, the 1 finds true and sets it to false; the 2 finds false and
// writes the comma.
void TJsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty())
        return;
    if (!empty_.back())
        out_ += ',';
    empty_.back() = false;
    if (layout_ == TJsonLayout::Pretty)
        NewLine(empty_.size());
}

TJsonWriter& TJsonWriter::Begin(char open) {
    BeforeValue();
    out_ += open;
    // Pushed after BeforeValue, which must still see the outer container to separate this one from
    // its siblings.
    empty_.push_back(true);
    return *this;
}

TJsonWriter& TJsonWriter::End(char close) {
    // Needs an open container, as back() on an empty vector is undefined. Popping before NewLine
    // puts the closing bracket at the outer depth; an empty container closes on the same line.
    const bool wasEmpty = empty_.back();
    empty_.pop_back();
    if (!wasEmpty && layout_ == TJsonLayout::Pretty)
        NewLine(empty_.size());
    out_ += close;
    return *this;
}

TJsonWriter& TJsonWriter::BeginObject() {
    return Begin('{');
}
TJsonWriter& TJsonWriter::EndObject() {
    return End('}');
}
TJsonWriter& TJsonWriter::BeginArray() {
    return Begin('[');
}
TJsonWriter& TJsonWriter::EndArray() {
    return End(']');
}

TJsonWriter& TJsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendJsonString(out_, key);
    out_ += layout_ == TJsonLayout::Pretty ? ": " : ":";
    afterKey_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendJsonString(out_, text);
    return *this;
}

TJsonWriter& TJsonWriter::Number(std::int64_t value) {
    BeforeValue();
    // The longest int64 takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
    return *this;
}

TJsonWriter& TJsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
    return *this;
}

TJsonWriter& TJsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

} // namespace quillmark::operations
