// TButton on Win32: a BS_PUSHBUTTON whose BN_CLICKED (mouse, Space, or Enter while it has the
// focus) fires OnClick.
#include "Button.h"
#include "Form.h"
#include "RunHandler.h"
#include "Win32Impl.h"

namespace quillmark::toolkit {
namespace {

struct TButtonImpl : TControl::TImpl {
    void Command(WORD code, HWND /*from*/) override {
        auto& button = static_cast<TButton&>(*control);
        if (code == BN_CLICKED)
            Fire(button.OnClick, button);
    }

    int TextOverflow(HDC dc) const override {
        RECT client{};
        GetClientRect(window.get(), &client);
        // The bevel and the focus rectangle take a few pixels on each side.
        const int margin = win32::Scale(4, Dpi());
        const SIZE room{client.right - 2 * margin, client.bottom};
        return win32::TextOverflow(
            dc, win32::ShownText(win32::Widen(win32::WindowText(window.get()))), room, false);
    }
};

std::unique_ptr<TControl::TImpl> MakeButton(TForm& form) {
    return win32::MakeControl<TButtonImpl>(form, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP);
}

} // namespace

TButton::TButton(TForm& form, std::string name)
    : TControl(form, std::move(name), MakeButton(form)) {}

void TButton::SetCaption(std::string_view caption) {
    win32::SetWindowTextUtf8(Impl().window.get(), caption);
}

std::string TButton::Caption() const {
    return win32::WindowText(Impl().window.get());
}

} // namespace quillmark::toolkit
