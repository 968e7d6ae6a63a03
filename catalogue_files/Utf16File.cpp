/*
 * Turns the bytes of a file that starts with a UTF-16 byte-order mark into UTF-8, keeping count of
 * line and column on the way. The bytes are first joined into 16-bit units in the order the mark
 * gives, then decoded a character at a time. The first fault ends the work and is returned with
 * the text converted up to there.
 */
#include "catalogue_files/Utf16File.h"

#include "text/HexPattern.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

namespace quillmark::catalogue_files {

std::optional<TUtf16Conversion> ConvertUtf16File(std::string_view bytes) {
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (!littleEndian && !bytes.starts_with("\xFE\xFF"))
        return std::nullopt;
    bytes.remove_prefix(2);
    TUtf16Conversion converted;
    // A unit needs at most three bytes of UTF-8, and a surrogate pair four for its two units: 10
    // bytes are 5 units, so 15 bytes are enough.
    converted.Text.reserve(bytes.size() / 2 * 3);
    std::size_t line = 1, column = 1;
    const auto fault = [&](std::string message) {
        converted.Fault = TTextFault{line, column, std::move(message) + ": save it as UTF-8"};
        return converted;
    };
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // Little-endian 41 00 and big-endian 00 41 both give 0x0041.
        units[i] = static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
    }
    for (std::size_t at = 0; at < units.size();) {
        const auto character = text::Utf16CharAt(units, at);
        if (!character) {
            std::string message = "the file is UTF-16 with a broken character (a lone surrogate ";
            text::AppendHexDigits(message, units[at], 4);
            return fault(message + ")");
        }
        text::AppendUtf8(converted.Text, character->CodePoint);
        if (character->CodePoint == '\n')
            ++line, column = 1;
        else
            ++column;
        at += character->Length;
    }
    // Checked after the loop, so the fault stands just past the last whole character.
    if (bytes.size() % 2 != 0)
        return fault("the file is UTF-16 but ends in half a character (an odd number of bytes)");
    return converted;
}

} // namespace quillmark::catalogue_files
