// Output to a Windows console: UTF-8 in, UTF-16 on the screen, whatever the console's code page.
#include "Platform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

} // namespace
} // namespace quillmark::cli
