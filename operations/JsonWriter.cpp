#include "JsonWriter.h"

#include <charconv>

namespace quillmark::operations {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `text` (Unicode's table 3-7), or 0
// with `bad` the bytes to replace: the first alone, or the start of a sequence that a later byte
// or the end of the text broke off, which is then read again on its own.
std::size_t WellFormedLength(std::string_view text, std::size_t& bad) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size() || byte(i) < low || byte(i) > high) {
            bad = i;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t bad = 0;
            const std::size_t length = WellFormedLength(text.substr(i), bad);
            if (length == 0) {
                out += Replacement;
                i += bad;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void TJsonWriter::NewLine(std::size_t depth) {
    out_ += '\n';
    out_.append(2 * depth, ' ');
}

void TJsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty())
        return;
    if (!empty_.back())
        out_ += ',';
    empty_.back() = false;
    if (layout_ == TJsonLayout::Pretty)
        NewLine(empty_.size());
}

TJsonWriter& TJsonWriter::Begin(char open) {
    BeforeValue();
    out_ += open;
    empty_.push_back(true);
    return *this;
}

TJsonWriter& TJsonWriter::End(char close) {
    const bool wasEmpty = empty_.back();
    empty_.pop_back();
    if (!wasEmpty && layout_ == TJsonLayout::Pretty)
        NewLine(empty_.size());
    out_ += close;
    return *this;
}

TJsonWriter& TJsonWriter::BeginObject() {
    return Begin('{');
}
TJsonWriter& TJsonWriter::EndObject() {
    return End('}');
}
TJsonWriter& TJsonWriter::BeginArray() {
    return Begin('[');
}
TJsonWriter& TJsonWriter::EndArray() {
    return End(']');
}

TJsonWriter& TJsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendJsonString(out_, key);
    out_ += layout_ == TJsonLayout::Pretty ? ": " : ":";
    afterKey_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendJsonString(out_, text);
    return *this;
}

TJsonWriter& TJsonWriter::Number(std::int64_t value) {
    BeforeValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
    return *this;
}

TJsonWriter& TJsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

} // namespace quillmark::operations
