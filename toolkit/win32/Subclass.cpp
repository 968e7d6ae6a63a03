// Subclassing on Win32 without COMCTL32's SetWindowSubclass: our procedure takes the window's
// place with SetWindowLongPtrW and hands on to the class's own. Importing COMCTL32 loaded it
// before main; left to the system, it loads when the first control of the manifest's version 6
// classes is created, as it does for any window program.
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit::win32 {

void Subclass(HWND window, WNDPROC procedure) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

LRESULT CallClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The class's procedure is the one the window had before: our controls are subclassed once,
    // by us, and never given back, so nothing else sits between the two.
    const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(procedure, window, message, wParam, lParam);
}

} // namespace quillmark::toolkit::win32
