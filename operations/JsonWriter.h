// The one JSON writer of the command line and the web page: straight into a string, without a
// tree per document (a stream of decode --json lines would build and tear one down per line, and
// a JSON library's tree and writer are most of the web page's core). Its output is byte for byte
// what nlohmann-json's dump writes for the same document with error_handler_t::replace: Pretty
// indents by two spaces and puts ": " after a key, OneLine has no space at all; strings keep
// their UTF-8 as it is, with ", \ and control characters escaped, and each piece of text that is
// not valid UTF-8 replaced by U+FFFD, so the output is always valid JSON.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

enum class TJsonLayout { Pretty, OneLine };

class TJsonWriter {
public:
    explicit TJsonWriter(TJsonLayout layout = TJsonLayout::OneLine) : layout_(layout) {}

    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    // The key of the object's next member: the value written next is its value.
    TJsonWriter& Key(std::string_view key);

    TJsonWriter& String(std::string_view text);
    TJsonWriter& Number(std::int64_t value);
    TJsonWriter& Bool(bool value);
    TJsonWriter& Null();

    // Key and value at once.
    TJsonWriter& Member(std::string_view key, std::string_view text) {
        return Key(key).String(text);
    }
    TJsonWriter& Member(std::string_view key, const char* text) { return Key(key).String(text); }
    TJsonWriter& Member(std::string_view key, std::int64_t value) { return Key(key).Number(value); }
    TJsonWriter& Member(std::string_view key, std::int32_t value) { return Key(key).Number(value); }
    TJsonWriter& Member(std::string_view key, std::size_t value) {
        return Key(key).Number(static_cast<std::int64_t>(value));
    }
    TJsonWriter& Member(std::string_view key, bool value) { return Key(key).Bool(value); }

    // The document so far; whole once every object and array is ended.
    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void BeforeValue();
    TJsonWriter& Begin(char open);
    TJsonWriter& End(char close);
    void NewLine(std::size_t depth);

    TJsonLayout layout_;
    std::string out_;
    std::vector<bool> empty_; // for each object or array open, whether it has no item yet
    bool afterKey_ = false;
};

// `text` appended to `out` as a JSON string, in quotes.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace quillmark::operations
