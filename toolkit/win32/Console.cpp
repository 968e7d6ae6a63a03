// Text for the user on Win32. A window program has no console of its own: the text goes to the
// standard output it was given (a pipe or file, or the terminal Wine runs it from), else to the
// console of the program that started it (cmd.exe), else into a message box.
#include "toolkit/Console.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit {
namespace {

bool WriteTo(HANDLE out, std::string_view text) {
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        const std::wstring wide = win32::Widen(text);
        DWORD written = 0;
        return WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    DWORD written = 0;
    return WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

std::wstring ExecutableTitle() {
    wchar_t path[MAX_PATH]{};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return win32::Widen(TitleFromFileName(win32::Narrow(std::wstring_view(path, length))));
}

} // namespace

void WriteToUser(std::string_view text) noexcept {
    try {
        if (WriteTo(GetStdHandle(STD_OUTPUT_HANDLE), text))
            return;
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
            const bool written = WriteTo(console, text);
            if (console != INVALID_HANDLE_VALUE)
                CloseHandle(console);
            FreeConsole();
            if (written)
                return;
        }
        const std::wstring wide = win32::Widen(text);
        MessageBoxW(nullptr, wide.c_str(), ExecutableTitle().c_str(), MB_OK);
    } catch (...) {
        // Out of memory: nothing is left to tell the user with.
    }
}

} // namespace quillmark::toolkit
