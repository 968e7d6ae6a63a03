// The one JSON writer of the command line and the web page: straight into a string, without a
// tree per document (a stream of decode --json lines would build and tear one down per line, and
// a JSON library's tree and writer are most of the web page's core). Its output is byte for byte
// what nlohmann-json's dump writes for the same document with error_handler_t::replace: Pretty
// indents by two spaces and puts ": " after a key, OneLine has no space at all; strings keep
// their UTF-8 as it is, with ", \ and control characters escaped, and each piece of text that is
// not valid UTF-8 replaced by U+FFFD, so the output is always valid JSON; and, where nlohmann-json
// leaves them raw, the characters a terminal acts on or does not show as \u escapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

enum class TJsonLayout { Pretty, OneLine };

class TJsonWriter {
public:
    explicit TJsonWriter(TJsonLayout layout = TJsonLayout::OneLine) : layout_(layout) {}

    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    // The key of the object's next member: the value written next is its value.
    TJsonWriter& Key(std::string_view key);

    TJsonWriter& String(std::string_view text);
    TJsonWriter& Number(std::int64_t value);
    // A count or a line number, which may pass the largest int64.
    TJsonWriter& Unsigned(std::uint64_t value);
    TJsonWriter& Bool(bool value);
    TJsonWriter& Null();

    // Key and value at once.
    TJsonWriter& Member(std::string_view key, std::string_view text) {
        return Key(key).String(text);
    }
    TJsonWriter& Member(std::string_view key, const char* text) { return Key(key).String(text); }
    TJsonWriter& Member(std::string_view key, std::int64_t value) { return Key(key).Number(value); }
    TJsonWriter& Member(std::string_view key, std::int32_t value) { return Key(key).Number(value); }
    TJsonWriter& Member(std::string_view key, std::size_t value) {
        return Key(key).Unsigned(value);
    }
    TJsonWriter& Member(std::string_view key, bool value) { return Key(key).Bool(value); }

    // The document so far; whole once every object and array is ended.
    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void BeforeValue();
    TJsonWriter& Begin(char open);
    TJsonWriter& End(char close);
    void NewLine(std::size_t depth);

    TJsonLayout layout_;
    std::string out_;
    std::vector<bool> empty_; // for each object or array open, whether it has no item yet
    bool afterKey_ = false;
};

// The one way our JSON writes a string: ", \ and the controls below U+0020 escaped (\b \f \n \r \t,
// else \u00hh), what NeedsUnicodeEscape names (DEL, the characters a terminal acts on or does not
// show) as \u escapes (JsonEscapes.h), each piece that is not UTF-8 as one U+FFFD (as
// nlohmann-json's "replace" has it), everything else as it is.

// `text` appended to `out` as a JSON string, in quotes.
void AppendJsonString(std::string& out, std::string_view text);

// The room PutJsonString needs for `text`: at most six bytes for one (\u00hh), the room of the
// longest piece (PutJsonStringPart) to spare, and the quotes.
constexpr std::size_t JsonStringRoom(std::string_view text) {
    return 2 + 12 + 6 * text.size();
}

// As much of a JSON string's inside (no quotes) for the front of `text` as fits before `limit`,
// taking what it wrote from `text`; the end of what it wrote. Writes at least one piece of text
// when there are 12 bytes of room.
char* PutJsonStringPart(char* cursor, const char* limit, std::string_view& text);

namespace json_detail {

// An ASCII byte that a JSON string holds as it is.
constexpr bool IsPlainJsonByte(unsigned char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

// The same as a table, one load a byte where a string is scanned whole.
struct TPlainJsonBytes {
    bool Plain[256];
    constexpr TPlainJsonBytes() : Plain() {
        for (int c = 0; c < 256; ++c)
            Plain[c] = IsPlainJsonByte(static_cast<unsigned char>(c));
    }
};
inline constexpr TPlainJsonBytes PlainJsonBytes;

// Whether every byte of the eight in `word` is plain, tested together: none at 0x80 or above,
// none below 0x20, none 0x7F, '"' or '\\'. (A byte x is zero where (x - 1) & ~x has its top bit;
// below n, for n up to 0x80, where (x - n) & ~x has it.)
constexpr bool EightPlain(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101u, Tops = 0x8080808080808080u;
    const auto anyZero = [](std::uint64_t x) {
        return (x - Ones) & ~x & Tops;
    };
    return ((word & Tops) | ((word - Ones * 0x20) & ~word & Tops) | anyZero(word ^ (Ones * 0x7F)) |
            anyZero(word ^ (Ones * '"')) | anyZero(word ^ (Ones * '\\'))) == 0;
}

} // namespace json_detail

// `text` as a JSON string, in quotes, at `cursor`, which has JsonStringRoom(text) bytes of room;
// returns the end of what it wrote. decode --json writes one on every line, most of them a few
// bytes that need no escape, whose plain front is copied as it is scanned, eight bytes at a time.
char* PutJsonString(char* cursor, std::string_view text);

} // namespace quillmark::operations
