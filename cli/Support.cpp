#include "Support.h"

#include "Arguments.h"
#include "ColumnTable.h"
#include "Suggestion.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

namespace quillmark::cli {

int ColumnArgument(std::string_view name) {
    if (const auto column = FindColumn(name))
        return *column;
    std::vector<std::string> qualified;
    for (const TColumnInfo& info : Columns())
        qualified.push_back(std::string(info.SystemTable) + "." + std::string(info.Column));
    const std::vector<std::string_view> names(qualified.begin(), qualified.end());
    throw TUsageError("unknown column " + QuoteForMessage(name) + DidYouMean(name, names) +
                      " (see 'quillmark-cli list' for the seven columns)");
}

std::string Pattern(std::int32_t value) {
    char buffer[11];
    std::snprintf(buffer, sizeof buffer, "0x%08X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

std::string QuoteForMessage(std::string_view text, std::size_t maxShown) {
    std::string quoted = "'";
    quoted.reserve(std::min(text.size(), maxShown) + 2);
    for (std::size_t i = 0; i < text.size() && i < maxShown; ++i) {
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
    if (text.size() > maxShown)
        quoted += " (" + std::to_string(text.size()) + " bytes, cut short)";
    return quoted;
}

std::string QuoteWhole(std::string_view text) {
    return QuoteForMessage(text, text.size());
}

void ReportInvalidValue(std::ostream& err, std::string_view text) {
    err << ProgramName << ": Please enter valid data: " << QuoteForMessage(text)
        << " is not a valid number\n";
}

} // namespace quillmark::cli
