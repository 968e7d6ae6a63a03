// How the page hands texts to a module's functions: each one as the address and the length of its
// UTF-8 bytes (or a file's bytes as they are) in the module's memory, where ModuleCalls.js writes
// them, and a list of texts as the address and the count of such pairs.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quillmark::web {

struct TPageText {
    const char* Data;
    std::size_t Size;
};

inline std::string_view TextOf(const char* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(data, size);
}

inline std::string_view TextOf(const TPageText& text) {
    return TextOf(text.Data, text.Size);
}

} // namespace quillmark::web
