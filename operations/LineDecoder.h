// decode's one-line-per-value form, a line at a time: the line as it came, a tab, and the
// descriptions of its flags joined by ", " (nothing after the tab when none match), or one JSON
// document. With a field number, a line whose field is missing or does not look like a number
// (see LooksLikeNumber) is passed through unchanged. The front end reads the lines and writes
// what comes back.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/FieldSurvey.h"
#include "operations/FlagText.h"
#include "operations/JsonLineWriter.h"
#include "operations/OutOfTypeCount.h"
#include "operations/PendingText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

struct TLineDecodeOptions {
    bool Leftover = false; // name the bits no flag explains
    bool Json = false;     // one JSON document per line instead of text
    std::size_t Field = 0; // take the value from this whitespace-separated field; 0: whole line
};

// Where a value came from, for the messages: "line 7" of the input or "value 2" of the command
// line. A line of the input is also named in a JSON document.
enum class TLineSource { InputLine, Argument };

class TLineDecoder {
public:
    // The column must outlive the decoder.
    TLineDecoder(const catalogue::TStatusColumn& column, TLineDecodeOptions options);

    // Appends the output line for `line` (`number` counts from 1 within its source), ending in
    // '\n', and returns true; for a value that is not valid returns false, having appended
    // nothing, or in JSON the record {"line"?, "input", "error"}, so that a reader of the
    // documents loses no line.
    bool Decode(std::string_view line, TLineSource source, std::size_t number, TPendingText& out);

    // Why Decode refused the line: "line 7: Please enter valid data: field 2 '12x' is not a valid
    // number in ' tempdb 12x'". A line of the input is quoted whole, for it is nowhere else.
    std::string InvalidLineMessage(std::string_view line, TLineSource source,
                                   std::size_t number) const;

    // A line the front end could not hold (longer than it reads): nothing in text, the record
    // {"line", "input": null, "error"} in JSON.
    void LineNotRead(std::size_t number, std::string_view reason, TPendingText& out) const;

    // What the run may not have meant, once its lines are done: no data row in the field (see
    // TFieldSurvey), a value outside the column's type (the first, and how many in all).
    std::vector<std::string> Notes() const;

private:
    void AppendValue(std::string_view line, std::string_view text, std::int32_t value,
                     TLineSource source, std::size_t number, TPendingText& out);
    std::string InvalidReason(std::string_view line) const;

    const catalogue::TStatusColumn& column_;
    TLineDecodeOptions options_;
    TFlagText text_;
    std::optional<TJsonLineWriter> json_; // with Json
    std::optional<TFieldSurvey> survey_;
    TOutOfTypeCount outOfType_;
};

} // namespace quillmark::operations
