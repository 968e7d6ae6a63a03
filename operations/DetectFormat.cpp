/*
 * Decides from the first lines of the input whether they are TSV, CSV, isql output or plain words.
 * DetectFormat tests the first line that is not blank as a TSV or CSV header, then searches for a
 * dash line and has IsIsql check the heading above it and the line below. No state is kept between
 * calls: each one looks at the given lines from the start.
 */
#include "operations/DetectFormat.h"

#include "operations/Blanks.h"
#include "operations/CsvRecord.h"
#include "operations/FieldRule.h"
#include "operations/IsqlLayout.h"

#include <algorithm>
#include <vector>

namespace quillmark::operations {
namespace {

bool IsName(std::string_view field) {
    return !field.empty() && !LooksLikeNumber(field);
}

bool IsTsvHeader(std::string_view line) {
    std::size_t fields = 0;
    for (std::size_t begin = 0;; ++fields) {
        const std::size_t end = line.find('\t', begin);
        // After the last tab `end` is npos, and the length npos - begin still reaches past the
        // line's end, so substr takes the rest.
        if (!IsName(line.substr(begin, end - begin)))
            return false;
        if (end == std::string_view::npos)
            return fields + 1 >= 2;
        begin = end + 1;
    }
}

bool IsCsvHeader(std::string_view line) {
    TCsvRecord record;
    if (record.Add(line) != TCsvRecord::TState::Complete || record.Values().size() < 2)
        return false;
    // IsName must come first: it turns down an empty value, on which front and back may not be
    // called.
    for (const std::string_view value : record.Values())
        if (!IsName(value) || value.front() == ' ' || value.back() == ' ')
            return false;
    return true;
}

// The heading lines just before the dash lines at `dashes`, their layout, and the line after.
bool IsIsql(std::span<const std::string> lines, std::size_t dashes, bool atEnd) {
    std::size_t count = 0;
    while (dashes + count < lines.size() && ReadDashLine(lines[dashes + count]))
        ++count;
    if (dashes < count || (dashes + count == lines.size() && !atEnd))
        return false;
    for (std::size_t i = dashes - count; i < dashes; ++i)
        if (IsBlankLine(lines[i]))
            return false;
    std::vector<TDashLine> dashLines;
    for (std::size_t i = 0; i < count; ++i)
        dashLines.push_back(*ReadDashLine(lines[dashes + i]));
    std::string fault;
    const TIsqlLayout layout(lines.subspan(dashes - count, count), dashLines, fault);
    if (!fault.empty())
        return false;
    if (dashes + count == lines.size())
        return true;
    const std::string_view after = lines[dashes + count];
    std::vector<std::string_view> values;
    return IsBlankLine(after) || IsRowCountLine(after) || layout.Cut(0, after, values, fault);
}

} // namespace

bool MayBeHeading(std::string_view line) {
    if (IsBlankLine(line) || ReadDashLine(line))
        return false;
    // NthField counts from 1 and gives an empty text past the last field, which ends the loop.
    for (std::size_t field = 1;; ++field) {
        const std::string_view text = NthField(line, field);
        if (text.empty())
            return true;
        if (LooksLikeNumber(text))
            return false;
    }
}

TDetection DetectFormat(std::span<const std::string> lines, bool atEnd) {
    std::size_t first = 0;
    while (first < lines.size() && IsBlankLine(lines[first]))
        ++first;
    if (first == lines.size())
        return atEnd || lines.size() >= MaxDetectionLines ? TDetection::Words
                                                          : TDetection::Undecided;
    const std::string_view head = lines[first];
    // A tab settles the matter: if the line is no TSV header it is Words at once. A line with a
    // comma that is no CSV header may still belong to an isql heading or a message before it.
    if (head.find('\t') != std::string_view::npos)
        return IsTsvHeader(head) ? TDetection::Tsv : TDetection::Words;
    if (head.find(',') != std::string_view::npos && IsCsvHeader(head))
        return TDetection::Csv;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (ReadDashLine(lines[i])) {
            // The dash lines and the line after them must be in.
            std::size_t end = i;
            while (end < lines.size() && ReadDashLine(lines[end]))
                ++end;
            if (end == lines.size() && !atEnd && lines.size() < MaxDetectionLines)
                return TDetection::Undecided;
            // The first dash line decides, one way or the other. One with nothing but blank lines
            // above it has no heading, so it means Words.
            return i > first && IsIsql(lines, i, atEnd) ? TDetection::Isql : TDetection::Words;
        }
        if (!IsBlankLine(lines[i]) && !MayBeHeading(lines[i]))
            return TDetection::Words;
    }
    return atEnd || lines.size() >= MaxDetectionLines ? TDetection::Words : TDetection::Undecided;
}

} // namespace quillmark::operations
