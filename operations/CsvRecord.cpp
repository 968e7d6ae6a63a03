#include "operations/CsvRecord.h"

#include "operations/InputLines.h"

namespace quillmark::operations {

void TCsvRecord::Clear() {
    text_.clear();
    values_.clear();
    places_.clear();
    value_.clear();
    fault_.clear();
    field_ = TField::Start;
    fieldBegin_ = 0;
    lines_ = 0;
}

void TCsvRecord::EndField(std::size_t end) {
    values_.push_back(std::move(value_));
    value_.clear();
    places_.push_back({fieldBegin_, end});
    field_ = TField::Start;
    fieldBegin_ = end + 1;
}

TCsvRecord::TState TCsvRecord::Add(std::string_view line) {
    if (lines_++ > 0) {
        text_ += '\n';
        value_ += '\n'; // only an open quoted field goes on to the next line
    }
    if (text_.size() + line.size() > MaxLineLength) {
        fault_ = "the record is longer than " + std::string(MaxLineLengthText) +
                 " (a quote that is never closed?)";
        return TState::Fault;
    }
    const std::size_t start = text_.size();
    text_ += line;
    for (std::size_t i = start; i < text_.size(); ++i) {
        const char c = text_[i];
        switch (field_) {
        case TField::Start:
            if (c == '"') {
                field_ = TField::Quoted;
                quoteLine_ = lines_;
            } else if (c == ',') {
                EndField(i);
            } else {
                field_ = TField::Plain;
                value_ += c;
            }
            break;
        case TField::Plain:
            // A quote inside a field that does not start with one is kept as it is, as the
            // spreadsheets read it.
            if (c == ',')
                EndField(i);
            else
                value_ += c;
            break;
        case TField::Quoted:
            if (c == '"')
                field_ = TField::QuoteInQuoted;
            else
                value_ += c;
            break;
        case TField::QuoteInQuoted:
            if (c == '"') {
                value_ += '"';
                field_ = TField::Quoted;
            } else if (c == ',') {
                EndField(i);
            } else {
                fault_ = "field " + std::to_string(values_.size() + 1) +
                         " has text after its closing quote";
                return TState::Fault;
            }
            break;
        }
    }
    if (field_ == TField::Quoted)
        return TState::Open;
    EndField(text_.size());
    return TState::Complete;
}

void TCsvRecord::EndOfInput() {
    fault_ = "the quote that opens field " + std::to_string(values_.size() + 1) + " on line " +
             std::to_string(quoteLine_) + " of the record is not closed at the end of the input";
}

void AppendCsvField(std::string_view text, std::string& out) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace quillmark::operations
