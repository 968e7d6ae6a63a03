#pragma once

#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace quillmark::cli {

// The program's own stream buffers over file descriptors: bytes pass unchanged, and a failure
// keeps the system's reason so the message can give it ("No space left on device").

// Reads a file descriptor it does not own. A failed read throws std::system_error with errno,
// which TLineReader turns into its failure reason. Of a file on disk it says that more can be
// read without waiting (showmanyc), so that a reader that hands its output on before it would
// wait (TLineReader) does so only for a pipe or a terminal, and writes whole blocks otherwise.
class TFdInputBuffer : public std::streambuf {
public:
    explicit TFdInputBuffer(int fd);

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;

private:
    int fd_;
    bool diskFile_;
    std::vector<char> buffer_;
};

// Why a write failed: whether the reader of the pipe had gone (closed its end, as `head -1` does
// once it has its line: no fault of ours or of the output), and the system's words for the fault
// ("No space left on device"; on Windows its own).
struct TWriteFault {
    bool ReaderGone = false;
    std::string Reason;
};

// An output buffer that can say why the system refused its bytes.
class TOutputBuffer : public std::streambuf {
public:
    // Empty while every write has succeeded.
    virtual std::string FailureReason() const = 0;
    // True when the writes stopped because the reader of the pipe had gone (`| head -1`).
    virtual bool ReaderGone() const { return false; }
};

// Writes a file descriptor it does not own, in large blocks; once a write fails, every later
// one fails too, and FailureReason tells why.
class TFdOutputBuffer : public TOutputBuffer {
public:
    explicit TFdOutputBuffer(int fd);
    ~TFdOutputBuffer() override;
    TFdOutputBuffer(const TFdOutputBuffer&) = delete;
    TFdOutputBuffer& operator=(const TFdOutputBuffer&) = delete;

    std::string FailureReason() const override;
    bool ReaderGone() const override { return fault_ && fault_->ReaderGone; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool WriteAll(const char* data, std::size_t size);
    bool Drain();

    int fd_;
    std::vector<char> buffer_;
    std::optional<TWriteFault> fault_; // of the first failed write
};

} // namespace quillmark::cli
