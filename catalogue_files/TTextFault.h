#pragma once

#include <cstddef>
#include <string>

namespace quillmark::catalogue_files {

// A fault found in a file's text before the TOML parser sees it. Line and Column count from 1,
// the column in characters, as an editor shows them.
struct TTextFault {
    std::size_t Line = 1;
    std::size_t Column = 1;
    std::string Message;
};

} // namespace quillmark::catalogue_files
