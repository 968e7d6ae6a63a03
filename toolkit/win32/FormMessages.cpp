// The form's window procedure on Win32, one small function per message: the controls' and the
// menu's notifications to their handlers, the controls painted on the button-face colour, the
// focus kept across activations, and closing.
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/RunHandler.h"
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit {
namespace {

bool IsPushButton(HWND window) {
    wchar_t className[16]{};
    GetClassNameW(window, className, 16);
    const auto type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiW(className, L"Button") == 0 &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

} // namespace

LRESULT CALLBACK TForm::TImpl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* impl = reinterpret_cast<TImpl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (impl == nullptr || impl->window.get() != window)
        return DefWindowProcW(window, message, wParam, lParam);
    // Windows' own frames are below us: nothing may unwind into them.
    return Guard(LRESULT{0}, [&] { return impl->Handle(message, wParam, lParam); });
}

LRESULT TForm::TImpl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
        return OnPrintClient(reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        return OnActivate(LOWORD(wParam));
    case WM_CLOSE:
        return OnClose();
    default:
        return DefWindowProcW(window.get(), message, wParam, lParam);
    }
}

LRESULT TForm::TImpl::OnCommand(WORD id, WORD code, HWND from) {
    if (from != nullptr) {
        if (TControl* control = ControlOf(from))
            control->Impl().Command(code, from);
        return 0;
    }
    // Enter outside the edit field: the dialog manager asks for the default command, and a
    // focused push button is what the user means.
    if (id == IDOK && code == 0) {
        HWND focus = GetFocus();
        if (TControl* control = ControlOf(focus); control && IsPushButton(focus))
            control->Impl().Command(BN_CLICKED, focus);
        return 0;
    }
    if (code == 0 && menu != nullptr && menu->Impl().Command(id))
        return 0;
    return DefWindowProcW(window.get(), WM_COMMAND, MAKEWPARAM(id, code),
                          reinterpret_cast<LPARAM>(from));
}

LRESULT TForm::TImpl::OnCtlColorStatic(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT TForm::TImpl::OnPrintClient(HDC dc) {
    // Themed controls ask for the form's background behind them this way.
    RECT client{};
    GetClientRect(window.get(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return 0;
}

LRESULT TForm::TImpl::OnActivate(WORD state) {
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window.get(), focus))
            lastFocus = focus;
    } else if (lastFocus != nullptr && IsWindow(lastFocus)) {
        ::SetFocus(lastFocus);
    } else {
        FocusFirstControl();
    }
    return 0;
}

LRESULT TForm::TImpl::OnClose() {
    form->Close();
    return 0;
}

} // namespace quillmark::toolkit
