#include "HexPattern.h"

#include <cstdio>

namespace quillmark::text {

std::string HexPattern(std::int32_t value) {
    char buffer[11];
    std::snprintf(buffer, sizeof buffer, "0x%08X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

} // namespace quillmark::text
