// isql's and sqsh's horizontal result sets: the dash lines under a heading give each column's
// place, in bytes (isql pads a column to its width in bytes), and a row is cut at those places,
// so a value that holds spaces shifts nothing. A row wider than isql's -w width comes on k
// lines, as do its heading and its dash lines; isql indents the continuation lines of the
// heading and of the rows, and that indent is dropped before a line is cut.
#pragma once

#include "decode/StrToInt.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

// Bytes [Begin, End) of a line.
struct TPlace {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// A line of dashes under a heading: a run of '-' per column, the runs parted by isql's column
// separator (a space, or the byte of -s).
struct TDashLine {
    std::vector<TPlace> Places;
    char Separator = ' ';
};

// The places of a dash line; nothing for any other line.
std::optional<TDashLine> ReadDashLine(std::string_view line);

inline bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when the first byte of the line after its padding is an ASCII letter or digit, as that
// of most rows is: then the line is no dash line, no blank line and no "(4 rows affected)".
inline bool StartsAlphanumeric(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && decode::IsPadding(line[first]))
        ++first;
    return first < line.size() && IsAsciiAlphanumeric(line[first]);
}

// A column's value without the spaces isql pads it with.
inline std::string_view IsqlValue(std::string_view place) {
    return decode::WithoutPadding(place);
}

// "(4 rows affected)", "(1 row affected)": what isql writes after a result set.
bool IsRowCountLine(std::string_view line);

// starts_with, without a call of memcmp for an indent of a byte or two.
inline bool StartsWithIndent(std::string_view line, std::string_view indent) {
    if (line.size() < indent.size())
        return false;
    for (std::size_t i = 0; i < indent.size(); ++i)
        if (line[i] != indent[i])
            return false;
    return true;
}

class TIsqlLayout {
public:
    // The heading's lines and the dash lines under them, as many of each. A heading line whose
    // names stand outside its dash line's places is a fault ("... does not match its dash
    // line"), given in `fault`; the places still hold.
    TIsqlLayout(std::span<const std::string> heading, std::span<const TDashLine> dashes,
                std::string& fault);

    std::size_t LineCount() const { return lines_.size(); }
    // Every column's name, in the heading's order, the lines one after the other.
    const std::vector<std::string>& Names() const { return names_; }

    // True when line `index` (from 0) of a row, as it came, starts with its indent: a
    // continuation line is known by it where isql indents (a first line has none).
    bool HasIndent(std::size_t index, std::string_view line) const {
        const std::string& indent = lines_[index].Indent;
        return !indent.empty() && StartsWithIndent(line, indent);
    }
    // True when isql indents line `index` of a row, as line `index` of the heading.
    bool Indents(std::size_t index) const { return !lines_[index].Indent.empty(); }

    // Appends the values of line `index` of a row as they stand, padding included (IsqlValue
    // takes it off), one per column of that line (empty past the line's end). False, with `fault`
    // saying where, when a byte other than a space or the separator stands between two places or
    // after the last.
    bool Cut(std::size_t index, std::string_view line, std::vector<std::string_view>& values,
             std::string& fault) const;

private:
    struct TLine {
        std::vector<TPlace> Places;
        std::string Indent; // what isql puts before the line, dropped before it is cut
        // The bytes before the last place's end that are in no place: the separators, mostly.
        std::vector<std::size_t> Gaps;
    };

    // Cut of a line without its indent, a value running over its place read whole when
    // `overrun`.
    bool CutAt(std::size_t index, std::string_view line, std::vector<std::string_view>& values,
               std::string& fault, bool overrun) const;
    // Cut of a line as isql writes it; false, with nothing appended, for any other.
    bool CutAligned(const TLine& layout, std::string_view line,
                    std::vector<std::string_view>& values) const;
    std::string_view WithoutIndent(std::size_t index, std::string_view line) const;

    std::vector<TLine> lines_;
    std::vector<std::string> names_;
    char separator_ = ' ';
};

} // namespace quillmark::operations
