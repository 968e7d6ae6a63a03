#include "text/MessageQuote.h"

#include "text/HexPattern.h"
#include "text/Utf8.h"

#include <algorithm>

namespace quillmark::text {
namespace {

// Appends the escaped text of at most `maxShown` bytes; returns how many bytes it took.
std::size_t AppendEscaped(std::string& quoted, std::string_view text, std::size_t maxShown) {
    std::size_t i = 0;
    while (i < text.size() && i < maxShown) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            AppendHexDigits(quoted, byte, 2);
            ++i;
            continue;
        }
        if (byte < 0x80) {
            quoted += text[i++];
            continue;
        }
        const auto character = Utf8CharAt(text, i);
        if (!character) {
            // Not UTF-8 (a byte of a single-byte code page): shown, not passed to the terminal.
            quoted += "\\x";
            AppendHexDigits(quoted, byte, 2);
            ++i;
        } else if (IsInvisibleCharacter(character->CodePoint)) {
            const bool astral = character->CodePoint > 0xFFFF;
            quoted += astral ? "\\U" : "\\u";
            AppendHexDigits(quoted, static_cast<std::uint32_t>(character->CodePoint),
                            astral ? 8 : 4);
            i += character->Length;
        } else if (i + character->Length > maxShown) {
            break; // a character is cut whole or not at all
        } else {
            quoted.append(text, i, character->Length);
            i += character->Length;
        }
    }
    return i;
}

} // namespace

// Characters a terminal shows as nothing or as a plain space, or that steer the text around
// them: C1 controls, no-break and other fixed-width spaces, the soft hyphen, zero-width
// characters, direction marks, embeddings and isolates, the byte-order mark (U+FEFF, which
// Notepad writes at the start of a file), interlinear annotation marks and tag characters.
bool IsInvisibleCharacter(char32_t c) {
    return (c >= 0x80 && c <= 0xA0) || c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F ||
           c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0x3164 || c == 0xFEFF ||
           c == 0xFFA0 || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

std::string QuoteForMessage(std::string_view text, std::size_t maxShown) {
    std::string quoted = "'";
    quoted.reserve(std::min(text.size(), maxShown) + 2);
    const std::size_t i = AppendEscaped(quoted, text, maxShown);
    quoted += "'";
    if (i < text.size())
        quoted += " (" + std::to_string(text.size()) + " bytes, cut short)";
    return quoted;
}

std::string QuoteWhole(std::string_view text) {
    return QuoteForMessage(text, text.size());
}

std::string EscapeForMessage(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text, text.size());
    return escaped;
}

} // namespace quillmark::text
