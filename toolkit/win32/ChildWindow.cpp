// Child windows on Win32: every control's native window is a visible child of its form's window,
// with a control id of its own for the notifications it sends, made with its text and place.
#include "toolkit/win32/Win32Impl.h"

#include <stdexcept>

namespace quillmark::toolkit::win32 {

HWND CreateChild(HWND parent, WORD id, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                 DWORD exStyle, const RECT& bounds) {
    HWND window = CreateWindowExW(
        exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        throw std::runtime_error("cannot create a control window");
    return window;
}

} // namespace quillmark::toolkit::win32
