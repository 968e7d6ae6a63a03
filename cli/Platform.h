#pragma once

#include "cli/StreamBuffers.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quillmark::cli {

// What the command line needs from the system and does differently on POSIX (PlatformPosix.cpp)
// and on Windows (PlatformWin32.cpp). Failures return -1 with errno set.

// Standard input, output and error carry bytes unchanged: on Windows the C runtime's text mode
// would turn LF into CR LF and end the input at a 0x1A byte. On POSIX a write to a pipe whose
// reader has gone (`| head -1`) fails with EPIPE rather than killing the program by SIGPIPE, so
// that the program ends it as on Windows, quietly (TWriteFault::ReaderGone).
void UseBinaryStandardStreams();

// True when the descriptor is a terminal (on Windows: a console).
bool IsTerminal(int fd);

// True when the descriptor is a file on disk: reading it never waits for anyone to write.
bool IsDiskFile(int fd);

// On Windows a console is read as UTF-16 and handed on as UTF-8, a line at a time, and a line
// that starts with Ctrl+Z is the end of the input, as for every console program.
long ReadFd(int fd, char* buffer, std::size_t size);
long WriteFd(int fd, const char* data, std::size_t size);

// Why the last WriteFd failed (TWriteFault), asked right after it.
TWriteFault LastWriteFault();

// Opens a file named in UTF-8 (on Windows through the wide API, so any name works).
int OpenForReading(const std::string& path);
void CloseFd(int fd);

// The buffer for standard output (1) or error (2). On Windows a console gets UTF-16 through
// WriteConsoleW, so cmd.exe and PowerShell show the en dash whatever their code page.
std::unique_ptr<TOutputBuffer> StandardOutputBuffer(int fd);

// The system's words for an errno value.
std::string SystemReason(int errorNumber);

} // namespace quillmark::cli
