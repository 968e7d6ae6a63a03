/*
 * Opens the descriptor first, then builds the buffer and the stream on it, in member order; the
 * destructor closes it before those two are destroyed.
 */
#include "cli/InputFile.h"

#include "cli/Platform.h"

#include <cerrno>
#include <system_error>

namespace quillmark::cli {
namespace {

int OpenOrThrow(std::string_view path) {
    const int fd = OpenForReading(std::string(path));
    if (fd < 0)
        throw std::system_error(errno, std::generic_category());
    return fd;
}

} // namespace

TInputFile::TInputFile(std::string_view path)
    : fd_(OpenOrThrow(path)), buffer_(fd_), stream_(&buffer_) {}

TInputFile::~TInputFile() {
    CloseFd(fd_);
}

} // namespace quillmark::cli
