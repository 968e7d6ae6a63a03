// The modules answer the page in JSON, which the page reads with JSON.parse: a handful of values,
// written here, so that neither module links a JSON library for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::web {

// `text` as a JSON string: quotes, backslashes and control characters escaped, every other byte
// as it is (the page reads the answer as UTF-8).
std::string JsonString(std::string_view text);

std::string JsonNumber(std::int64_t value);

// [item, ...] of items already in JSON.
std::string JsonArray(const std::vector<std::string>& items);

// {"key": value, ...}, the values already in JSON.
class TJsonObject {
public:
    TJsonObject& Add(std::string_view key, std::string_view json);
    TJsonObject& AddText(std::string_view key, std::string_view text);
    TJsonObject& AddNumber(std::string_view key, std::int64_t value);
    TJsonObject& AddBool(std::string_view key, bool value);
    std::string Take();

private:
    std::string text_ = "{";
};

} // namespace quillmark::web
