#pragma once

#include "catalogue_files/TTextFault.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillmark::catalogue_files {

// A file saved as UTF-16 (PowerShell 5.1's ">" writes it, and Notepad's "Unicode"), converted.
struct TUtf16Conversion {
    std::string Text; // UTF-8, without the byte-order mark
    std::optional<TTextFault> Fault;
};

// When `bytes` starts with a UTF-16 byte-order mark (FF FE little-endian, FE FF big-endian), the
// rest read as UTF-16 of that order; otherwise nothing. A broken surrogate pair or an odd last
// byte is a fault at its line and column, counted in characters as an editor shows them.
std::optional<TUtf16Conversion> ConvertUtf16File(std::string_view bytes);

} // namespace quillmark::catalogue_files
