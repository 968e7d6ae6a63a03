#include "Support.h"

#include "Arguments.h"
#include "ColumnTable.h"

#include <cstdio>
#include <ostream>

namespace quillmark::cli {

int ColumnArgument(std::string_view name) {
    if (const auto column = FindColumn(name))
        return *column;
    throw TUsageError("unknown column " + QuoteForMessage(name) +
                      " (see 'quillmark-cli list' for the seven columns)");
}

std::string Pattern(std::int32_t value) {
    char buffer[11];
    std::snprintf(buffer, sizeof buffer, "0x%08X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

std::string QuoteForMessage(std::string_view text) {
    constexpr std::size_t MaxShown = 200;
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size() && i < MaxShown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += text[i];
        }
    }
    quoted += "'";
    if (text.size() > MaxShown)
        quoted += " (" + std::to_string(text.size()) + " bytes, cut short)";
    return quoted;
}

void ReportInvalidValue(std::ostream& err, std::string_view text) {
    err << ProgramName << ": Please enter valid data: " << QuoteForMessage(text)
        << " is not a valid number\n";
}

} // namespace quillmark::cli
