// The Windows side of Platform.h: the C runtime's descriptors in binary mode, file names and
// the console through the wide API.
#include "cli/Platform.h"

#include "text/Utf16.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <system_error>
#include <vector>

#include <windows.h>

namespace quillmark::cli {
namespace {

HANDLE ConsoleOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

std::wstring Wide(std::string_view utf8) {
    const std::u16string units = text::Utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string WindowsReason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string units(text, text + length);
    LocalFree(text);
    std::string reason = text::Utf16ToUtf8(units);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(code) : reason;
}

// A console shows UTF-16 whatever its code page: the UTF-8 bytes are held until their characters
// are complete and then written with WriteConsoleW.
class TConsoleOutputBuffer : public TOutputBuffer {
public:
    explicit TConsoleOutputBuffer(HANDLE console) : console_(console), buffer_(4096) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~TConsoleOutputBuffer() override { Drain(false); }
    TConsoleOutputBuffer(const TConsoleOutputBuffer&) = delete;
    TConsoleOutputBuffer& operator=(const TConsoleOutputBuffer&) = delete;

    std::string FailureReason() const override {
        return error_ == 0 ? std::string() : WindowsReason(error_);
    }

protected:
    int_type overflow(int_type c) override {
        if (!Drain(true))
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Drain(true) ? 0 : -1; }

private:
    // Writes what forms whole characters; with `keepTail` an unfinished one waits at the start
    // of the buffer for its last bytes.
    bool Drain(bool keepTail) {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t complete = keepTail ? text::CompleteUtf8Prefix(pending) : pending.size();
        const std::u16string units = text::Utf8ToUtf16(pending.substr(0, complete));
        std::size_t done = 0;
        while (error_ == 0 && done < units.size()) {
            DWORD written = 0;
            const auto count = static_cast<DWORD>(std::min<std::size_t>(units.size() - done, 8192));
            if (!WriteConsoleW(console_, reinterpret_cast<const wchar_t*>(units.data() + done),
                               count, &written, nullptr) ||
                written == 0)
                error_ = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
            done += written;
        }
        const std::string tail(pending.substr(complete));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        traits_type::copy(pptr(), tail.data(), tail.size());
        pbump(static_cast<int>(tail.size()));
        return error_ == 0;
    }

    HANDLE console_;
    std::vector<char> buffer_;
    DWORD error_ = 0;
};

// What is typed, in UTF-8 whatever the console's code page, a line at a time; the end for a line
// that starts with Ctrl+Z, as for every console program (in binary mode the C runtime would hand
// the Ctrl+Z on as a byte).
long ReadConsoleText(HANDLE console, char* buffer, std::size_t size) {
    // At most three UTF-8 bytes for each UTF-16 unit.
    wchar_t units[1024];
    const auto wanted = static_cast<DWORD>(std::clamp<std::size_t>(size / 3, 1, 1024));
    DWORD got = 0;
    if (!ReadConsoleW(console, units, wanted, &got, nullptr)) {
        errno = EIO;
        return -1;
    }
    if (got == 0 || units[0] == 0x1A)
        return 0;
    const std::string text = quillmark::text::Utf16ToUtf8(std::u16string(units, units + got));
    std::copy(text.begin(), text.end(), buffer);
    return static_cast<long>(text.size());
}

} // namespace

void UseBinaryStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd)
        _setmode(fd, _O_BINARY);
}

bool IsTerminal(int fd) {
    // _isatty is also true for NUL, which is no terminal to wait on.
    return ConsoleOf(fd) != nullptr;
}

bool IsDiskFile(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
}

long ReadFd(int fd, char* buffer, std::size_t size) {
    if (const HANDLE console = ConsoleOf(fd))
        return ReadConsoleText(console, buffer, size);
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

// Through WriteFile rather than the C runtime's _write, which says "Bad file descriptor" for a
// pipe whose reader has gone: the system's own error, for LastWriteFault.
long WriteFd(int fd, const char* data, std::size_t size) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        errno = EBADF;
        return -1;
    }
    DWORD written = 0;
    const auto count = static_cast<DWORD>(std::min<std::size_t>(size, INT_MAX));
    if (!WriteFile(handle, data, count, &written, nullptr)) {
        errno = EIO;
        return -1;
    }
    return static_cast<long>(written);
}

TWriteFault LastWriteFault() {
    const DWORD code = GetLastError();
    // ERROR_NO_DATA, "The pipe is being closed", is what Windows says to a writer whose reader
    // has gone; ERROR_BROKEN_PIPE and ERROR_PIPE_NOT_CONNECTED are the same end as Wine and older
    // systems report it.
    const bool readerGone =
        code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED;
    return {readerGone, WindowsReason(code != 0 ? code : ERROR_WRITE_FAULT)};
}

int OpenForReading(const std::string& path) {
    return _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY);
}

void CloseFd(int fd) {
    _close(fd);
}

std::unique_ptr<TOutputBuffer> StandardOutputBuffer(int fd) {
    if (const HANDLE console = ConsoleOf(fd))
        return std::make_unique<TConsoleOutputBuffer>(console);
    return std::make_unique<TFdOutputBuffer>(fd);
}

std::string SystemReason(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

} // namespace quillmark::cli
