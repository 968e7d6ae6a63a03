// The Windows console: UTF-8 in, UTF-16 on the screen, and typed text back as UTF-8, whatever the
// console's code page.
#include "cli/Platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace quillmark::cli {
namespace {

// The characters of one row of the console's screen buffer, trailing blanks dropped.
std::wstring ScreenRow(HANDLE console, SHORT row) {
    // The read starts at column 0 and takes at most 80 cells, so a text wider than that would come
    // back cut.
    wchar_t text[80] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadConsoleOutputCharacterW(console, text, 80, {0, row}, &read));
    std::wstring line(text, read);
    // Cells past the text read as spaces. The empty check comes first because back() on an empty
    // string is undefined; a blank row ends as "".
    while (!line.empty() && line.back() == L' ')
        line.pop_back();
    return line;
}

TEST(ConsoleOutput, ShowsTheEnDashWhateverTheCodePage) {
    // A process has at most one console, so AllocConsole would fail while an inherited one is
    // still attached.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    // CONOUT$ names the console's screen buffer even when standard output is redirected. Read
    // access is needed too, for ScreenRow and the cursor position.
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    // The C runtime's descriptor for it, as standard output would be.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY | _O_BINARY);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(IsTerminal(fd));
    // A code page without the en dash: bytes written as they are would show as other letters.
    SetConsoleOutputCP(437);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &info));
    // Taken before anything is written: the first line lands on this row and the second on the
    // next.
    const SHORT row = info.dwCursorPosition.Y;
    {
        // The last line is written without a flush, so this block must end, destroying the stream
        // and then its buffer, before the screen is read.
        const auto buffer = StandardOutputBuffer(fd);
        std::ostream out(buffer.get());
        // The dash's three bytes reach the buffer in two flushes.
        out << "4 - Not used \xE2\x80" << std::flush;
        // 0x93 completes E2 80 93, U+2013, so the buffer has to hold the first two bytes across
        // the flush.
        out << "\x93 Logical disk\n" << std::flush;
        out << "2048 - Used internally \xE2\x80\x93 Mirror disabled\n";
        EXPECT_TRUE(out) << buffer->FailureReason();
    }
    EXPECT_EQ(ScreenRow(console, row), L"4 - Not used \u2013 Logical disk");
    EXPECT_EQ(ScreenRow(console, static_cast<SHORT>(row + 1)),
              L"2048 - Used internally \u2013 Mirror disabled");
    // Closing the descriptor also closes the console handle under it, so it comes after the last
    // ScreenRow and no CloseHandle follows.
    _close(fd);
    FreeConsole();
}

// Queues a key press and a release for each character, so "12\r" makes six records. A failed
// ASSERT here leaves only this helper, not the calling test.
void Type(HANDLE input, std::wstring_view text) {
    std::vector<INPUT_RECORD> records;
    for (const wchar_t c : text) {
        for (const BOOL down : {TRUE, FALSE}) {
            INPUT_RECORD record{};
            record.EventType = KEY_EVENT;
            record.Event.KeyEvent.bKeyDown = down;
            record.Event.KeyEvent.wRepeatCount = 1;
            record.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
            record.Event.KeyEvent.uChar.UnicodeChar = c;
            records.push_back(record);
        }
    }
    DWORD written = 0;
    ASSERT_TRUE(
        WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written));
    ASSERT_EQ(written, records.size());
}

TEST(ConsoleInput, ReadsTypedLinesAsUtf8AndEndsAtCtrlZ) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    const HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(input, INVALID_HANDLE_VALUE);
    SetConsoleCP(437);
    // Typed ahead, so the reads below find finished lines waiting and need no one at the keyboard.
    Type(input, L"12\r\u2013 4\r\x1A\r");
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(input), _O_RDONLY | _O_BINARY);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(IsTerminal(fd));
    char buffer[64 * 1024];
    long got = ReadFd(fd, buffer, sizeof buffer);
    // One read gives one line although more are queued, and Enter arrives as \r\n. A negative
    // result counts as 0 here, as the cast would make it a huge length.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(got, 0L))), "12\r\n");
    got = ReadFd(fd, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(got, 0L))),
              "\xE2\x80\x93 4\r\n");
    // Ctrl+Z at the start of a line reads as 0 bytes, the end of input.
    EXPECT_EQ(ReadFd(fd, buffer, sizeof buffer), 0);
    _close(fd);
    FreeConsole();
}

TEST(ConsoleInput, APipeIsNoTerminalAndPassesEveryByte) {
    int ends[2] = {-1, -1};
    ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
    EXPECT_FALSE(IsTerminal(ends[0]));
    // Eight bytes, far below the pipe's 4096, so the write cannot block before the read. Here 0x1A
    // is plain data and does not end the input.
    const std::string bytes = "12\r\n\x1A\n8\n";
    ASSERT_EQ(WriteFd(ends[1], bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
    _close(ends[1]);
    char buffer[64];
    const long got = ReadFd(ends[0], buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(got, 0L))), bytes);
    _close(ends[0]);
}

} // namespace
} // namespace quillmark::cli
