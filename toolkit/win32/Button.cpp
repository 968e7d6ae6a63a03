// TButton on Win32: a BS_PUSHBUTTON whose BN_CLICKED (mouse, Space, or Enter while it has the
// focus) runs OnClick.
#include "Button.h"
#include "Form.h"
#include "RunHandler.h"
#include "Win32Impl.h"

namespace quillmark::toolkit {
namespace {

struct TButtonImpl : TControl::TImpl {
    void Command(WORD code, HWND /*from*/) override {
        auto& button = static_cast<TButton&>(*control);
        if (code == BN_CLICKED && button.OnClick)
            RunHandler([&] { button.OnClick(button); });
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
