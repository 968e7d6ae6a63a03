#include "Utf16File.h"

#include "Utf8.h"

#include <cstdio>

namespace quillmark::files {

std::optional<TUtf16Conversion> ConvertUtf16File(std::string_view bytes) {
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (!littleEndian && !bytes.starts_with("\xFE\xFF"))
        return std::nullopt;
    bytes.remove_prefix(2);
    TUtf16Conversion converted;
    converted.Text.reserve(bytes.size() / 2 * 3);
    std::size_t line = 1, column = 1;
    const auto fault = [&](std::string message) {
        converted.Fault = TTextFault{line, column, std::move(message) + ": save it as UTF-8"};
        return converted;
    };
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
    };
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        if (at + 1 == bytes.size())
            return fault(
                "the file is UTF-16 but ends in half a character (an odd number of bytes)");
        char32_t codePoint = unit(at);
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            const bool paired = codePoint <= 0xDBFF && at + 3 < bytes.size() &&
                                unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF;
            if (!paired) {
                char shown[8];
                std::snprintf(shown, sizeof shown, "%04X", static_cast<unsigned>(codePoint));
                return fault(std::string("the file is UTF-16 with a broken character (a lone "
                                         "surrogate ") +
                             shown + ")");
            }
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        }
        text::AppendUtf8(converted.Text, codePoint);
        if (codePoint == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return converted;
}

} // namespace quillmark::files
