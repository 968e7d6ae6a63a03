#include "operations/CsvRecord.h"

#include "operations/InputLines.h"

#include <algorithm>

namespace quillmark::operations {

void TCsvRecord::Clear() {
    text_.clear();
    record_ = {};
    unquoted_.clear();
    valueSpans_.clear();
    values_.clear();
    places_.clear();
    fault_.clear();
    field_ = TField::Start;
    fieldBegin_ = 0;
    valueBegin_ = 0;
    lines_ = 0;
}

void TCsvRecord::EndField(std::size_t end) {
    valueSpans_.push_back({valueBegin_, unquoted_.size()});
    valueBegin_ = unquoted_.size();
    places_.push_back({fieldBegin_, end});
    field_ = TField::Start;
    fieldBegin_ = end + 1;
}

// A record of one line whose quoted fields hold no quote, as a spreadsheet writes most of them:
// each value is read where it stands, a quoted one between its quotes, with nothing copied. False,
// with nothing kept, for any other line, which Add then reads the general way.
bool TCsvRecord::ReadPlainLine(std::string_view line) {
    if (line.size() + 1 > MaxLineLength)
        return false;
    values_.clear();
    places_.clear();
    for (std::size_t i = 0;; ++i) {
        const std::size_t begin = i;
        if (i < line.size() && line[i] == '"') {
            std::size_t quote = i + 1;
            while (quote < line.size() && line[quote] != '"')
                ++quote;
            // A quote left open, a doubled quote or text after the closing quote.
            if (quote == line.size() || (quote + 1 < line.size() && line[quote + 1] != ','))
                return false;
            values_.push_back(line.substr(begin + 1, quote - begin - 1));
            i = quote + 1;
        } else {
            while (i < line.size() && line[i] != ',')
                ++i;
            values_.push_back(line.substr(begin, i - begin));
        }
        places_.push_back({begin, i});
        if (i == line.size())
            break;
    }
    record_ = line;
    lines_ = 1;
    return true;
}

// Whole runs of a field are copied at once: a field without quotes up to its comma, a quoted one
// up to its next quote.
TCsvRecord::TState TCsvRecord::Add(std::string_view line) {
    if (lines_ == 0) {
        if (ReadPlainLine(line))
            return TState::Complete;
        places_.clear(); // what it read before it gave up
    }
    if (lines_++ > 0)
        unquoted_ += '\n'; // only an open quoted field goes on to the next line
    if (text_.size() + line.size() + 1 > MaxLineLength) {
        record_ = text_;
        fault_ = "the record is longer than " + std::string(MaxLineLengthText) +
                 " (a quote that is never closed?)";
        return TState::Fault;
    }
    // A record of one line is read where it stands; one that goes on is kept in text_.
    std::size_t i = 0;
    if (lines_ == 1) {
        record_ = line;
    } else {
        text_ += '\n';
        i = text_.size();
        text_ += line;
        record_ = text_;
    }
    const std::string_view text = record_;
    while (i < text.size()) {
        switch (field_) {
        case TField::Start:
            if (text[i] == '"') {
                field_ = TField::Quoted;
                quoteLine_ = lines_;
                ++i;
                break;
            }
            field_ = TField::Plain;
            [[fallthrough]];
        case TField::Plain: {
            // A quote inside a field that does not start with one is kept as it is, as the
            // spreadsheets read it.
            // Fields are short: a loop beats a call of memchr for each.
            std::size_t comma = i;
            while (comma < text.size() && text[comma] != ',')
                ++comma;
            unquoted_.append(text.substr(i, comma - i));
            if (comma == text.size())
                return Completed();
            EndField(comma);
            i = comma + 1;
            break;
        }
        case TField::Quoted: {
            std::size_t quote = i;
            while (quote < text.size() && text[quote] != '"')
                ++quote;
            if (quote == text.size()) {
                unquoted_.append(text.substr(i));
                return Opened();
            }
            unquoted_.append(text.substr(i, quote - i));
            field_ = TField::QuoteInQuoted;
            i = quote + 1;
            break;
        }
        case TField::QuoteInQuoted:
            if (text[i] == '"') {
                unquoted_ += '"';
                field_ = TField::Quoted;
            } else if (text[i] == ',') {
                EndField(i);
            } else {
                fault_ = "field " + std::to_string(places_.size() + 1) +
                         " has text after its closing quote";
                return TState::Fault;
            }
            ++i;
            break;
        }
    }
    if (field_ == TField::Quoted)
        return Opened();
    return Completed();
}

TCsvRecord::TState TCsvRecord::Opened() {
    if (lines_ == 1) {
        text_.assign(record_);
        record_ = text_;
    }
    return TState::Open;
}

TCsvRecord::TState TCsvRecord::Completed() {
    EndField(record_.size());
    values_.clear();
    for (const TPlace span : valueSpans_)
        values_.push_back(std::string_view(unquoted_).substr(span.Begin, span.End - span.Begin));
    return TState::Complete;
}

void TCsvRecord::EndOfInput() {
    fault_ = "the quote that opens field " + std::to_string(places_.size() + 1) + " on line " +
             std::to_string(quoteLine_) + " of the record is not closed at the end of the input";
}

void AppendCsvField(std::string_view text, std::string& out) {
    // A loop of its own: find_first_of looks each byte up in the set with a call of memchr.
    if (std::none_of(text.begin(), text.end(),
                     [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
        out += text;
        return;
    }
    out += '"';
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out += text;
    out += '"';
}

} // namespace quillmark::operations
