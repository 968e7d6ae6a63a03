#include "catalogue_files/NotUtf8Message.h"

#include "text/HexPattern.h"
#include "text/Utf8.h"

#include <array>

namespace quillmark::catalogue_files {
namespace {

// Windows-1252 at 0x80 to 0x9F, where it differs from Latin-1; 0 where it has no character.
constexpr std::array<char32_t, 32> Windows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

std::string NotUtf8Message(unsigned char byte) {
    std::string message = "the file is not UTF-8: save it as UTF-8";
    // A file saved as "ANSI" on a Western Windows is Windows-1252, where every byte from 0xA0 on
    // is the Latin-1 character of the same number: 0xE9 is an é, the commonest case.
    const char32_t character = byte >= 0xA0   ? char32_t{byte}
                               : byte >= 0x80 ? Windows1252High[byte - 0x80]
                                              : 0;
    std::string hex = "0x";
    text::AppendHexDigits(hex, byte, 2);
    if (character == 0)
        return message + " (byte " + hex + ")";
    const std::string codePoint = text::CodePointText(character);
    message += " (byte " + hex + " is ";
    // A no-break space and a soft hyphen would show as nothing.
    if (character != 0xA0 && character != 0xAD) {
        message += "\"";
        text::AppendUtf8(message, character);
        message += "\" (" + codePoint + ")";
    } else {
        message += codePoint;
    }
    return message + " in Windows-1252, which Notepad calls ANSI)";
}

} // namespace quillmark::catalogue_files
