/*
 * Moves bytes between standard streams and file descriptors through a 64 KiB block per buffer.
 * Input refills its block once every byte in it has been taken. Output gathers until the block is
 * full, flushed or destroyed; Drain then hands it to WriteAll, which keeps the first fault and
 * refuses all later writes.
 */
#include "cli/StreamBuffers.h"

#include "cli/Platform.h"

#include <cerrno>
#include <system_error>

namespace quillmark::cli {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;

} // namespace

TFdInputBuffer::TFdInputBuffer(int fd) : fd_(fd), diskFile_(IsDiskFile(fd)), buffer_(BufferSize) {}

std::streamsize TFdInputBuffer::showmanyc() {
    // Zero promises nothing: the next read may wait.
    return diskFile_ ? 1 : 0;
}

TFdInputBuffer::int_type TFdInputBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const long got = ReadFd(fd_, buffer_.data(), buffer_.size());
    if (got < 0)
        throw std::system_error(errno, std::generic_category());
    if (got == 0)
        return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

TFdOutputBuffer::TFdOutputBuffer(int fd) : fd_(fd), buffer_(BufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

TFdOutputBuffer::~TFdOutputBuffer() {
    // The result is lost here, so a caller that must learn of a failure flushes first.
    Drain();
}

std::string TFdOutputBuffer::FailureReason() const {
    return fault_ ? fault_->Reason : std::string();
}

bool TFdOutputBuffer::WriteAll(const char* data, std::size_t size) {
    // One call may take only part: of 100 bytes with 60 taken, the next gets the last 40.
    while (!fault_ && size > 0) {
        const long written = WriteFd(fd_, data, size);
        if (written < 0) {
            fault_ = LastWriteFault();
        } else {
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }
    return !fault_;
}

bool TFdOutputBuffer::Drain() {
    const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The block is emptied after a failure too, so unwritten bytes are dropped, not retried.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

TFdOutputBuffer::int_type TFdOutputBuffer::overflow(int_type c) {
    if (!Drain())
        return traits_type::eof();
    // With eof there is no character to store, and the call only drains.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize TFdOutputBuffer::xsputn(const char* data, std::streamsize size) {
    const auto count = static_cast<std::size_t>(size);
    if (count <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), data, count);
        pbump(static_cast<int>(count));
        return size;
    }
    // Too big for what is left: the buffer goes first, then a large block straight through.
    if (!Drain())
        return 0;
    // From 65536 bytes on the copy is skipped; anything smaller fits the emptied block.
    if (count >= buffer_.size())
        return WriteAll(data, count) ? size : 0;
    traits_type::copy(pptr(), data, count);
    pbump(static_cast<int>(count));
    return size;
}

int TFdOutputBuffer::sync() {
    return Drain() ? 0 : -1;
}

} // namespace quillmark::cli
