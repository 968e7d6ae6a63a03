// Child windows on Win32: every control's native window is a visible child of its form's window,
// with a control id of its own for the notifications it sends.
#include "Win32Impl.h"

#include <stdexcept>

namespace quillmark::toolkit::win32 {

HWND CreateChild(TForm& form, const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    auto& formImpl = form.Impl();
    const WORD id = formImpl.nextControlId++;
    HWND window = CreateWindowExW(
        exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, formImpl.window.get(),
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        throw std::runtime_error("cannot create a control window");
    return window;
}

} // namespace quillmark::toolkit::win32
