// CSV as RFC 4180 has it, a line at a time: fields parted by commas, a field in double quotes may
// hold commas, line breaks and doubled quotes (""). A record whose quoted field runs past its
// line takes the next lines, up to MaxLineLength in all, so memory stays bounded whatever the
// input. A line break inside quotes reads as LF (the line reader has dropped a CR before it).
#pragma once

#include "operations/IsqlLayout.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

class TCsvRecord {
public:
    enum class TState {
        Complete, // the record ended with the line
        Open,     // a quoted field goes on in the next line
        Fault,    // see Fault(); the record is over
    };

    // The next line of the record (the first line after Clear starts one).
    TState Add(std::string_view line);
    // The input ended while the record was Open: a fault, "the quote ... is not closed".
    void EndOfInput();

    void Clear();
    bool Empty() const { return lines_ == 0; }
    std::size_t Lines() const { return lines_; }

    // The record as it came, its lines joined by LF.
    std::string_view Text() const { return record_; }
    // Each field's value, unquoted (valid until the next Add or Clear, and of a record of one
    // line, which may be read where it stands, while that line is), and where it stands in
    // Text(), quotes included.
    const std::vector<std::string_view>& Values() const { return values_; }
    const std::vector<TPlace>& Places() const { return places_; }
    const std::string& Fault() const { return fault_; }

private:
    enum class TField { Start, Plain, Quoted, QuoteInQuoted };

    bool ReadPlainLine(std::string_view line);
    void EndField(std::size_t end);
    TState Completed(); // the last field ends with the line
    TState Opened();    // a quoted field goes on

    std::string text_;               // a record of several lines
    std::string_view record_;        // the record: its one line, or text_
    std::string unquoted_;           // the values one after the other
    std::vector<TPlace> valueSpans_; // of each value in unquoted_
    std::vector<std::string_view> values_;
    std::vector<TPlace> places_;
    std::size_t valueBegin_ = 0;
    std::string fault_;
    TField field_ = TField::Start;
    std::size_t fieldBegin_ = 0;
    std::size_t quoteLine_ = 0; // the line of the record on which the open quote stands
    std::size_t lines_ = 0;
};

// `text` as a CSV field: in double quotes, its quotes doubled, when it holds a comma, a quote,
// a CR or an LF; as it is otherwise.
void AppendCsvField(std::string_view text, std::string& out);

} // namespace quillmark::operations
