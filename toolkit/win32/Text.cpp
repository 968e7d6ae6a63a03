// Text conversion on Win32: the toolkit's UTF-8 and the wide API's UTF-16, for window texts.
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit::win32 {

std::wstring Widen(std::string_view utf8) {
    // The conversion call fails on a length of zero, so empty text returns before it.
    if (utf8.empty())
        return {};
    // Invalid sequences become U+FFFD rather than failing: text is shown, never rejected.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // The first call only counts; given an explicit length it counts no terminator, so the string
    // is exactly the text.
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(),
                        size, nullptr, nullptr);
    return narrow;
}

std::string WindowText(HWND window) {
    // The extra unit is room for the terminator GetWindowTextW writes; the reported length may
    // exceed the real one, so the resize below trusts the count copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void SetWindowTextUtf8(HWND window, std::string_view text) {
    // The temporary wide string lives until the call returns; text after an embedded null is not
    // shown.
    SetWindowTextW(window, Widen(text).c_str());
}

std::wstring ShownText(std::wstring_view caption) {
    std::wstring shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skipping one "&" and taking the next character unexamined turns "E&xit" into "Exit" and
        // "&&" into "&"; a lone "&" at the end stays.
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace quillmark::toolkit::win32
