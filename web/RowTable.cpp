#include "web/RowTable.h"

#include "text/AsciiCase.h"

#include <algorithm>

namespace quillmark::web {

TRowTable::TRowTable(bool leftover, std::size_t maxSize) : leftover_(leftover), maxSize_(maxSize) {}

void TRowTable::Heading(std::span<const std::string> names,
                        std::span<const std::string> tableFields) {
    names_.assign(names.begin(), names.end());
    headingWritten_ = false;
    for (const std::string& field : tableFields)
        if (std::none_of(tableFields_.begin(), tableFields_.end(), [&](const std::string& known) {
                return text::EqualsIgnoringCase(known, field);
            }))
            tableFields_.push_back(field);
}

// A tab, then the text with its own tabs and line breaks as spaces, in one pass.
void TRowTable::AppendField(std::string_view text) {
    char* out = text_.Room(text.size() + 1);
    *out++ = '\t';
    for (const char c : text)
        *out++ = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    text_.Advance(out);
}

void TRowTable::AppendFlags(const operations::TDecodedField& field) {
    if (!field.Value) {
        text_ += '\t';
        return;
    }
    flags_.Clear();
    field.Flags->Append(*field.Value, leftover_, flags_);
    AppendField(flags_.Text());
}

void TRowTable::Row(std::size_t /*line*/, std::span<const std::string_view> fields,
                    std::span<const operations::TDecodedField> decoded) {
    if (stopped_)
        return;
    const bool sameFields =
        headed_.size() == decoded.size() &&
        std::equal(headed_.begin(), headed_.end(), decoded.begin(),
                   [](std::size_t index, const operations::TDecodedField& field) {
                       return index == field.Index;
                   });
    if (!headingWritten_ || !sameFields) {
        headed_.clear();
        for (const operations::TDecodedField& field : decoded)
            headed_.push_back(field.Index);
        text_ += 'H';
        std::size_t next = 0;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            AppendField(names_[i]);
            if (next < decoded.size() && decoded[next].Index == i) {
                AppendField(names_[i] + " flags");
                ++next;
            }
        }
        text_ += '\n';
        headingWritten_ = true;
    }
    text_ += 'R';
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::max(fields.size(), names_.size()); ++i) {
        AppendField(i < fields.size() ? fields[i] : std::string_view());
        if (next < decoded.size() && decoded[next].Index == i)
            AppendFlags(decoded[next++]);
    }
    text_ += '\n';
    if (text_.Size() > maxSize_) {
        stopped_ = true;
        text_.Clear();
    }
}

std::string TRowTable::Take() {
    return stopped_ ? std::string() : text_.Take();
}

} // namespace quillmark::web
