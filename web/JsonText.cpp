/*
 * Builds JSON text by appending to strings: single values are converted first, then arrays and
 * objects join the finished pieces with commas. An object's text stays open until Take adds the
 * closing brace and moves it out, so Take comes once, after the last Add.
 */
#include "JsonText.h"

#include <charconv>
#include <utility>

namespace quillmark::web {

std::string JsonString(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string json;
    json.reserve(text.size() + 2);
    json += '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test for
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += Hex[byte >> 4];
            json += Hex[byte & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

std::string JsonNumber(std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string json = "[";
    for (const std::string& item : items) {
        if (json.size() > 1)
            json += ',';
        json += item;
    }
    return json + ']';
}

TJsonObject& TJsonObject::Add(std::string_view key, std::string_view json) {
    if (text_.size() > 1)
        text_ += ',';
    text_ += JsonString(key);
    text_ += ':';
    text_ += json;
    return *this;
}

TJsonObject& TJsonObject::AddText(std::string_view key, std::string_view text) {
    return Add(key, JsonString(text));
}

TJsonObject& TJsonObject::AddNumber(std::string_view key, std::int64_t value) {
    return Add(key, JsonNumber(value));
}

TJsonObject& TJsonObject::AddBool(std::string_view key, bool value) {
    return Add(key, value ? "true" : "false");
}

std::string TJsonObject::Take() {
    text_ += '}';
    return std::move(text_);
}

} // namespace quillmark::web
