#pragma once

#include <string>

namespace quillmark::catalogue_files {

// The fault for a byte that starts no valid UTF-8 sequence: what to do, and what the byte most
// likely was, for a file saved in another encoding.
std::string NotUtf8Message(unsigned char byte);

} // namespace quillmark::catalogue_files
