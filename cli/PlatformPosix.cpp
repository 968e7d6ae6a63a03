// The POSIX side of Platform.h: file descriptors as they are.
#include "cli/Platform.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quillmark::cli {

void UseBinaryStandardStreams() {
    // The setting holds for the whole process, so it also covers writes to sockets and other
    // pipes.
    std::signal(SIGPIPE, SIG_IGN);
}

bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}

bool IsDiskFile(int fd) {
    struct stat status {};
    // A failed fstat counts as no disk file, and status is then not looked at.
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

long ReadFd(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = read(fd, buffer, size);
        // A signal that interrupts the wait is no failure: the read starts again. Zero, the end of
        // the input, is returned as it is.
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

long WriteFd(int fd, const char* data, std::size_t size) {
    for (;;) {
        const ssize_t written = write(fd, data, size);
        // May be less than size: the caller has to write the rest.
        if (written >= 0 || errno != EINTR)
            return static_cast<long>(written);
    }
}

TWriteFault LastWriteFault() {
    // Copied before anything else runs, since a later library call may change errno.
    const int error = errno;
    return {error == EPIPE, SystemReason(error)};
}

int OpenForReading(const std::string& path) {
    for (;;) {
        // O_CLOEXEC keeps the descriptor out of programs started by exec.
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

void CloseFd(int fd) {
    close(fd);
}

std::unique_ptr<TOutputBuffer> StandardOutputBuffer(int fd) {
    return std::make_unique<TFdOutputBuffer>(fd);
}

std::string SystemReason(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

} // namespace quillmark::cli
