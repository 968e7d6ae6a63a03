#pragma once

#include "cli/StreamBuffers.h"

#include <istream>
#include <string>
#include <string_view>

namespace quillmark::cli {

// A file named on the command line (decode --input FILE), open for reading byte for byte while
// the object lives. The constructor throws std::system_error with the system's reason when the
// file cannot be opened.
class TInputFile {
public:
    explicit TInputFile(std::string_view path);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    std::istream& Stream() { return stream_; }

private:
    int fd_;
    TFdInputBuffer buffer_;
    std::istream stream_;
};

} // namespace quillmark::cli
