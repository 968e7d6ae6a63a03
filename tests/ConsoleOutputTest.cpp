// The Windows console: UTF-8 in, UTF-16 on the screen, and typed text back as UTF-8, whatever the
// console's code page.
#include "Platform.h"

#include <gtest/gtest.h>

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
    wchar_t text[80] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadConsoleOutputCharacterW(console, text, 80, {0, row}, &read));
    std::wstring line(text, read);
    while (!line.empty() && line.back() == L' ')
        line.pop_back();
    return line;
}

TEST(ConsoleOutput, ShowsTheEnDashWhateverTheCodePage) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    // A code page without the en dash: bytes written as they are would show as other letters.
    SetConsoleOutputCP(437);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &info));
    const SHORT row = info.dwCursorPosition.Y;
    {
        const auto buffer = ConsoleOutputBuffer(console);
        std::ostream out(buffer.get());
        // The dash's three bytes reach the buffer in two flushes.
        out << "4 - Not used \xE2\x80" << std::flush;
        out << "\x93 Logical disk\n" << std::flush;
        out << "2048 - Used internally \xE2\x80\x93 Mirror disabled\n";
        EXPECT_TRUE(out) << buffer->FailureReason();
    }
    EXPECT_EQ(ScreenRow(console, row), L"4 - Not used \u2013 Logical disk");
    EXPECT_EQ(ScreenRow(console, static_cast<SHORT>(row + 1)),
              L"2048 - Used internally \u2013 Mirror disabled");
    CloseHandle(console);
    FreeConsole();
}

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
    Type(input, L"12\r\u2013 4\r\x1A\r");
    char buffer[64 * 1024];
    long got = ReadConsoleText(input, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(got, 0L))), "12\r\n");
    got = ReadConsoleText(input, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(got, 0L))),
              "\xE2\x80\x93 4\r\n");
    EXPECT_EQ(ReadConsoleText(input, buffer, sizeof buffer), 0);
    CloseHandle(input);
    FreeConsole();
}

} // namespace
} // namespace quillmark::cli
