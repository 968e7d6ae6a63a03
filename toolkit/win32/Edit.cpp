// TEdit on Win32: a single-line EDIT, subclassed so every typed character (WM_CHAR) goes through
// OnKeyPress first and Enter reaches it as 13 instead of being taken by the dialog manager; Tab
// still moves on through the tab order.
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/RunHandler.h"
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit {
namespace {

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct TEditImpl : TControl::TImpl {
    // Fires OnKeyPress for `key`; false when the handler took the character away (key 0) or
    // failed (reported; its character goes nowhere).
    bool KeyPress(char32_t& key) {
        auto& edit = static_cast<TEdit&>(*control);
        return Fire(edit.OnKeyPress, edit, key) && key != 0;
    }

    void Made() override {
        // An EDIT holds 32767 characters unless told otherwise, and cuts a longer paste without
        // a word; 0 lifts that to what the control can hold.
        SendMessageW(window.get(), EM_SETLIMITTEXT, 0, 0);
        win32::Subclass(window.get(), EditProc);
    }

    // A character beyond the BMP comes as two WM_CHARs; the first waits for the second, so the
    // handler sees the character whole, once.
    wchar_t pendingHighSurrogate = 0;
};

// WM_CHAR through OnKeyPress; true when the edit field should handle `unit` (perhaps replaced).
bool TypeUnit(HWND window, TEditImpl& impl, WPARAM& unit, LPARAM lParam) {
    if (IS_HIGH_SURROGATE(unit)) {
        impl.pendingHighSurrogate = static_cast<wchar_t>(unit);
        return false;
    }
    const wchar_t high = impl.pendingHighSurrogate;
    impl.pendingHighSurrogate = 0;
    if (IS_LOW_SURROGATE(unit) && high != 0) {
        char32_t key = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
                       (static_cast<char32_t>(unit) - 0xDC00);
        if (!impl.KeyPress(key))
            return false;
        win32::CallClassProcedure(window, WM_CHAR, high, lParam);
        return true;
    }
    char32_t key = static_cast<char32_t>(unit);
    if (!impl.KeyPress(key))
        return false;
    // A handler may put another character in its place.
    if (key < 0x10000)
        unit = static_cast<WPARAM>(key);
    return true;
}

// Enter is the field's own key: the dialog manager must hand it over rather than press a
// default button.
LRESULT OnGetDlgCode(HWND window, WPARAM wParam, LPARAM lParam) {
    LRESULT code = win32::CallClassProcedure(window, WM_GETDLGCODE, wParam, lParam);
    const auto* pending = reinterpret_cast<const MSG*>(lParam);
    if (pending != nullptr && wParam == VK_RETURN &&
        (pending->message == WM_KEYDOWN || pending->message == WM_CHAR))
        code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT OnChar(HWND window, TEditImpl& impl, WPARAM unit, LPARAM lParam) {
    if (!TypeUnit(window, impl, unit, lParam))
        return 0;
    return win32::CallClassProcedure(window, WM_CHAR, unit, lParam);
}

LRESULT HandleEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, TEditImpl& impl) {
    switch (message) {
    case WM_GETDLGCODE:
        return OnGetDlgCode(window, wParam, lParam);
    case WM_CHAR:
        return OnChar(window, impl, wParam, lParam);
    default:
        return win32::CallClassProcedure(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The control while it is one of its form's (TForm::TImpl::AddControl to RemoveControl).
    const TForm::TImpl* form = TForm::TImpl::Of(GetParent(window));
    TControl* control = form != nullptr ? form->ControlOf(window) : nullptr;
    if (control == nullptr)
        return win32::CallClassProcedure(window, message, wParam, lParam);
    auto& edit = static_cast<TEditImpl&>(control->Impl());
    return Guard(LRESULT{0}, [&] { return HandleEdit(window, message, wParam, lParam, edit); });
}

std::unique_ptr<TControl::TImpl> MakeEdit() {
    return win32::MakeControl<TEditImpl>(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP,
                                         WS_EX_CLIENTEDGE);
}

} // namespace

TEdit::TEdit(TForm& form, std::string name) : TControl(form, std::move(name), MakeEdit()) {}

void TEdit::SetText(std::string_view text) {
    // Set on the window made with its limit lifted: a text made with the window would be cut.
    win32::SetWindowTextUtf8(Impl().Window(), text);
}

std::string TEdit::Text() const {
    return Impl().Text();
}

} // namespace quillmark::toolkit
