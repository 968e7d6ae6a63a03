// How decode reads its input lines, for every front end that hands it text: lines end at LF, one
// CR before it is dropped (so CRLF input reads the same), a last line without LF still counts, and
// a UTF-8 byte-order mark at the very start belongs to no line. A line longer than MaxLineLength
// is no value: a status value is a few characters and an isql row a few hundred, so a longer line
// is a binary file or a file with CR-only line ends, and holding it whole would take the host's
// memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark::operations {

inline constexpr std::size_t MaxLineLength = 1024 * 1024;
// How the messages, the help and the manual name MaxLineLength.
inline constexpr std::string_view MaxLineLengthText = "1 MiB";

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The line without the one CR its LF may have had before it.
constexpr std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// "longer than 1 MiB: not a value": why a line over MaxLineLength is refused.
std::string LineTooLongReason();

} // namespace quillmark::operations
