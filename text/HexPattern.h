// A value's 32-bit pattern as the server's tools and the catalogue files write it: 0x%08X, so
// -32768 is 0xFFFF8000.
#pragma once

#include <cstdint>
#include <string>

namespace quillmark::text {

std::string HexPattern(std::int32_t value);

} // namespace quillmark::text
