/*
 * Writes decode's JSON documents piece by piece straight into a TPendingText. The constructor
 * renders once what does not change from value to value, the column and the flag objects; Decoded
 * and DecodedObject then share Body, which adds the input, the number and the pattern and joins
 * the prepared pieces. Writing goes through a raw cursor: Room reserves an upper bound, the Put
 * functions move the cursor on, and Advance hands its end back before out is written to in another
 * way. PassedThrough and Invalid need no column and so are static.
 */
#include "operations/JsonLineWriter.h"

#include "decode/ColumnDecode.h"
#include "decode/LeftoverBits.h"
#include "operations/JsonOutput.h"
#include "operations/JsonWriter.h"
#include "text/DecimalDigits.h"
#include "text/HexPattern.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quillmark::operations {
namespace {

// A literal, its size known where it is used, so the copy is a few moves.
template <std::size_t N> char* Put(char* cursor, const char (&text)[N]) {
    // N counts the literal's closing NUL, which must not reach the output.
    std::memcpy(cursor, text, N - 1);
    return cursor + N - 1;
}

// Checks no bounds: the caller must already have reserved text.size() bytes.
char* Put(char* cursor, std::string_view text) {
    std::memcpy(cursor, text.data(), text.size());
    return cursor + text.size();
}

// Room enough for any integer the documents hold.
constexpr std::size_t IntegerRoom = 24;

// "0x%08X", quotes included.
char* PutPattern(char* cursor, std::int32_t value) {
    // The cast to unsigned keeps a negative value's bits, so -32768 comes out as "0xFFFF8000", 12
    // bytes with its quotes.
    cursor = text::PutPatternDigits(Put(cursor, "\"0x"), static_cast<std::uint32_t>(value));
    *cursor++ = '"';
    return cursor;
}

// The line number and the comma after it, if there is one.
char* PutLine(char* cursor, std::optional<std::size_t> lineNumber, TLineNumberText& numbers) {
    if (!lineNumber)
        return cursor;
    cursor = Put(cursor, "\"line\":");
    static_assert(TLineNumberText::Room <= IntegerRoom);
    cursor = numbers.Put(cursor, *lineNumber);
    *cursor++ = ',';
    return cursor;
}

// The same for a line with no writer's last number to go on.
char* PutLine(char* cursor, std::optional<std::size_t> lineNumber) {
    // A fresh cache lets the static methods use this overload, as they have no lineNumbers_ to
    // pass.
    TLineNumberText numbers;
    return PutLine(cursor, lineNumber, numbers);
}

// Keeps the order of column.Flags, because the joiner is given both lists and must pair them up.
std::vector<std::string> FlagObjects(const catalogue::TStatusColumn& column) {
    std::vector<std::string> objects;
    for (const catalogue::TStatusFlag& flag : column.Flags)
        objects.push_back(column.IsCode() ? OneLineCode(flag.Value, flag.Description)
                                          : OneLineFlag(flag.Mask, flag.Value, flag.Description));
    return objects;
}

} // namespace

TJsonLineWriter::TJsonLineWriter(const catalogue::TStatusColumn& column)
    : column_(column), columnJson_("\"column\":" + OneLineColumn(column)),
      flags_(column.Flags, FlagObjects(column), ","),
      hasFields_(
          std::any_of(column.Flags.begin(), column.Flags.end(),
                      [](const catalogue::TStatusFlag& flag) { return flag.Value != flag.Mask; })) {
    // Rendered for all 32 bits up front, so that Body only copies text; mask and value are equal,
    // so these objects have no "value" member.
    for (int bit = 0; bit < 32; ++bit)
        bitJson_[static_cast<std::size_t>(bit)] =
            OneLineFlag(decode::BitValue(bit), decode::BitValue(bit), decode::NoFlagText);
}

void TJsonLineWriter::Decoded(std::optional<std::size_t> lineNumber, std::string_view input,
                              std::int32_t value, bool leftover, TPendingText& out) const {
    // 1 for the brace, IntegerRoom for the digits, 8 for "line": and its comma.
    char* cursor = out.Room(1 + IntegerRoom + 8);
    *cursor++ = '{';
    // Handed over before Body runs, which reserves room of its own in the same buffer.
    out.Advance(PutLine(cursor, lineNumber, lineNumbers_));
    Body(input, value, leftover, out);
    cursor = out.Room(2);
    out.Advance(Put(cursor, "}\n"));
}

void TJsonLineWriter::DecodedObject(std::string_view input, std::int32_t value, bool leftover,
                                    TPendingText& out) const {
    out += '{';
    Body(input, value, leftover, out);
    out += '}';
}

void TJsonLineWriter::NullObject(std::string_view input, TPendingText& out) const {
    char* cursor = out.Room(64 + columnJson_.size() + JsonStringRoom(input));
    *cursor++ = '{';
    cursor = Put(cursor, columnJson_);
    cursor = Put(cursor, ",\"input\":");
    cursor = PutJsonString(cursor, input);
    out.Advance(Put(cursor, ",\"value\":null,\"pattern\":null,\"flags\":[]}"));
}

void TJsonLineWriter::Body(std::string_view input, std::int32_t value, bool leftover,
                           TPendingText& out) const {
    // The literals up to "flags":[ take 39 of the 64 bytes; the number and the quoted pattern each
    // fit in an IntegerRoom.
    char* cursor = out.Room(64 + 3 * IntegerRoom + columnJson_.size() + JsonStringRoom(input));
    cursor = Put(cursor, columnJson_);
    cursor = Put(cursor, ",\"input\":");
    cursor = PutJsonString(cursor, input);
    cursor = Put(cursor, ",\"value\":");
    cursor = text::PutDecimal(cursor, value);
    cursor = Put(cursor, ",\"pattern\":");
    cursor = PutPattern(cursor, value);
    cursor = Put(cursor, ",\"flags\":[");
    // Append and the += below write to out itself, so the cursor's bytes must be counted in first.
    out.Advance(cursor);
    const bool named = flags_.Append(value, out);
    if (leftover && column_.IsCode()) {
        // A code column's rows have distinct values: the one named it, or none did.
        out += "],\"leftover\":[";
        if (!named)
            out += OneLineCode(value, decode::NoNameText);
    } else if (leftover && hasFields_) {
        // A leftover may here be a field with a mask of several bits, which no entry of bitJson_
        // can show, so its object is made afresh.
        out += "],\"leftover\":[";
        bool first = true;
        for (const decode::TLeftover& left : decode::Leftovers(column_, value)) {
            if (!first)
                out += ',';
            out += OneLineFlag(left.Mask, left.Value, decode::LeftoverText(left));
            first = false;
        }
    } else if (leftover) {
        out += "],\"leftover\":[";
        // Without fields what is left over is single bits: 0x00100001 writes bitJson_[0], a comma,
        // then bitJson_[20].
        const std::uint32_t bits = decode::LeftoverBits(column_.Flags, value);
        bool first = true;
        for (std::size_t bit = 0; bit < bitJson_.size(); ++bit)
            if ((bits >> bit) & 1u) {
                if (!first)
                    out += ',';
                out += bitJson_[bit];
                first = false;
            }
    }
    // Ends "leftover" if a branch above opened it, otherwise "flags".
    out += ']';
}

void TJsonLineWriter::PassedThrough(std::size_t lineNumber, std::string_view input,
                                    TPendingText& out) {
    char* cursor = out.Room(64 + IntegerRoom + JsonStringRoom(input));
    cursor = Put(cursor, "{");
    cursor = PutLine(cursor, lineNumber);
    cursor = Put(cursor, "\"input\":");
    cursor = PutJsonString(cursor, input);
    out.Advance(Put(cursor, ",\"passed_through\":true}\n"));
}

void TJsonLineWriter::Invalid(std::optional<std::size_t> lineNumber,
                              std::optional<std::string_view> input, std::string_view error,
                              TPendingText& out) {
    // A missing input counts as empty text here; the four bytes of its null come out of the 64.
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
