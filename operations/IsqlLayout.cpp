#include "operations/IsqlLayout.h"

#include "decode/StrToInt.h"
#include "operations/Blanks.h"
#include "text/MessageQuote.h"

#include <algorithm>

namespace quillmark::operations {
namespace {

std::size_t LeadingBlanks(std::string_view line) {
    std::size_t count = 0;
    while (count < line.size() && decode::IsPadding(line[count]))
        ++count;
    return count;
}

} // namespace

std::optional<TDashLine> ReadDashLine(std::string_view line) {
    // A row mostly starts with a letter or a digit: known at its first byte.
    if (StartsAlphanumeric(line) || IsBlankLine(line))
        return std::nullopt;
    while (!line.empty() && decode::IsPadding(line.back()))
        line.remove_suffix(1);
    TDashLine dashes;
    bool separatorSeen = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '-') {
            const std::size_t begin = i;
            while (i < line.size() && line[i] == '-')
                ++i;
            dashes.Places.push_back({begin, i});
            continue;
        }
        // Leading blanks are the indent; between runs only one byte value may stand, and never a
        // letter or digit, which a line of text would have.
        const char c = line[i];
        if (IsAsciiAlphanumeric(c) || static_cast<unsigned char>(c) >= 0x80 ||
            (c < ' ' && c != '\t'))
            return std::nullopt;
        if (!(dashes.Places.empty() && decode::IsPadding(c))) {
            if (separatorSeen && c != dashes.Separator)
                return std::nullopt;
            separatorSeen = true;
            dashes.Separator = c;
        }
        ++i;
    }
    if (dashes.Places.empty())
        return std::nullopt;
    return dashes;
}

bool IsRowCountLine(std::string_view line) {
    // Most lines are rows, which end in something else than ")": a look at the end does.
    std::size_t last = line.size();
    while (last > 0 && decode::IsPadding(line[last - 1]))
        --last;
    if (last == 0 || line[last - 1] != ')')
        return false;
    line = decode::WithoutPadding(line);
    if (line.size() < 3 || line.front() != '(' || line.back() != ')')
        return false;
    line = line.substr(1, line.size() - 2);
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    const std::string_view rest = line.substr(digits);
    return digits > 0 && (rest == " rows affected" || rest == " row affected");
}

TIsqlLayout::TIsqlLayout(std::span<const std::string> heading, std::span<const TDashLine> dashes,
                         std::string& fault) {
    separator_ = dashes.empty() ? ' ' : dashes.front().Separator;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        TLine line{dashes[i].Places, {}, {}};
        // isql indents a continuation line of the heading (a tab, or spaces): what the heading
        // line has before its first name beyond what its dash line has is that indent.
        if (i > 0 && i < heading.size()) {
            const std::string_view text = heading[i];
            if (!text.empty() && text.front() == '\t')
                line.Indent = "\t";
            else if (const std::size_t blanks = LeadingBlanks(text);
                     !line.Places.empty() && blanks > line.Places.front().Begin)
                line.Indent.assign(blanks - line.Places.front().Begin, ' ');
        }
        std::size_t from = 0;
        for (const TPlace place : line.Places) {
            for (std::size_t gap = from; gap < place.Begin; ++gap)
                line.Gaps.push_back(gap);
            from = place.End;
        }
        lines_.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::vector<std::string_view> names;
        std::string misfit;
        const std::string_view text = i < heading.size() ? std::string_view(heading[i]) : "";
        // isql makes a column at least as wide as its name.
        if (!CutAt(i, WithoutIndent(i, text), names, misfit, false) && fault.empty())
            fault = "the heading " + text::QuoteForMessage(decode::WithoutPadding(text)) +
                    " does not match its dash line: " + misfit;
        for (const std::string_view name : names)
            names_.emplace_back(IsqlValue(name));
    }
}

inline std::string_view TIsqlLayout::WithoutIndent(std::size_t index, std::string_view line) const {
    const std::string& indent = lines_[index].Indent;
    if (indent.empty())
        return line;
    if (StartsWithIndent(line, indent))
        return line.substr(indent.size());
    if (indent.front() == ' ')
        return line.substr(std::min(LeadingBlanks(line), indent.size()));
    return line;
}

namespace {

// A byte of a value: neither padding nor the separator.
inline bool InValue(std::string_view line, std::size_t i, char separator) {
    return i < line.size() && !decode::IsPadding(line[i]) && line[i] != separator;
}

// The first byte of [from, to) that stands outside the columns, or `to`.
inline std::size_t Stray(std::string_view line, std::size_t from, std::size_t to, char separator) {
    to = std::min(to, line.size());
    for (std::size_t i = from; i < to; ++i)
        if (!decode::IsPadding(line[i]) && line[i] != separator)
            return i;
    return to;
}

// Out of line: a row that fits, the most of them, builds no message.
[[gnu::noinline]] std::string RunTogetherFault(std::size_t field, std::size_t at) {
    return "the values of fields " + std::to_string(field) + " and " + std::to_string(field + 1) +
           " run into each other at byte " + std::to_string(at + 1);
}

[[gnu::noinline]] std::string StrayFault(std::string_view line, std::size_t at) {
    return "byte " + std::to_string(at + 1) + " (" + text::QuoteForMessage(line.substr(at, 1)) +
           ") stands outside the columns";
}

} // namespace

// A line as isql writes it reaches the end of the last place, and has only padding and the
// separator in its gaps and after the last place. No value of such a line runs over its place, as
// no byte beside a place is a value's, and no byte stands outside the places: its values are its
// places. Checked with a look at each gap, the most rows are cut without CutAt's reading of every
// byte around each place.
inline bool TIsqlLayout::CutAligned(const TLine& layout, std::string_view line,
                                    std::vector<std::string_view>& values) const {
    const std::vector<TPlace>& places = layout.Places;
    if (places.empty() || line.size() < places.back().End)
        return false;
    const char separator = separator_;
    bool clear = true;
    for (const std::size_t gap : layout.Gaps)
        clear &= !InValue(line, gap, separator);
    for (std::size_t i = places.back().End; i < line.size(); ++i)
        clear &= !InValue(line, i, separator);
    if (!clear)
        return false;
    for (const TPlace place : places)
        values.push_back(line.substr(place.Begin, place.End - place.Begin));
    return true;
}

bool TIsqlLayout::CutAt(std::size_t index, std::string_view line,
                        std::vector<std::string_view>& values, std::string& fault,
                        bool overrun) const {
    const char separator = separator_;
    const std::vector<TPlace>& places = lines_[index].Places;
    bool fits = true;
    std::size_t previous = 0;
    for (std::size_t p = 0; p < places.size(); ++p) {
        // A value that runs over an end of its place (a copy aligned by hand) is read whole, as
        // long as it stays clear of the places beside it.
        std::size_t begin = places[p].Begin;
        std::size_t end = places[p].End;
        if (overrun && InValue(line, begin, separator))
            while (begin > previous && InValue(line, begin - 1, separator))
                --begin;
        if (overrun && end > begin && InValue(line, end - 1, separator)) {
            const std::size_t limit = p + 1 < places.size() ? places[p + 1].Begin : line.size();
            while (end < limit && InValue(line, end, separator))
                ++end;
        }
        if (fits && begin > 0 && begin == previous && InValue(line, begin - 1, separator) &&
            InValue(line, begin, separator)) {
            fault = RunTogetherFault(p, begin);
            fits = false;
        }
        if (fits) {
            const std::size_t stray = Stray(line, previous, begin, separator);
            if (stray < std::min(begin, line.size())) {
                fault = StrayFault(line, stray);
                fits = false;
            }
        }
        values.push_back(begin < line.size()
                             ? line.substr(begin, std::min(end, line.size()) - begin)
                             : std::string_view());
        previous = end;
    }
    if (fits) {
        const std::size_t stray = Stray(line, previous, line.size(), separator);
        if (stray < line.size()) {
            fault = StrayFault(line, stray);
            fits = false;
        }
    }
    return fits;
}

bool TIsqlLayout::Cut(std::size_t index, std::string_view line,
                      std::vector<std::string_view>& values, std::string& fault) const {
    line = WithoutIndent(index, line);
    return CutAligned(lines_[index], line, values) || CutAt(index, line, values, fault, true);
}

} // namespace quillmark::operations
