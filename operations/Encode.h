// encode: the value that holds the flags a user names (see ResolveFlags).
#pragma once

#include "TStatusColumn.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

struct TEncodeResult {
    std::optional<std::int32_t> Value; // when every word named a flag and none contradict
    std::vector<std::string> Problems; // otherwise, every one of them
};

TEncodeResult EncodeFlags(const TStatusColumn& column, std::span<const std::string_view> words);

} // namespace quillmark::operations
