// TButton on Win32: a BS_PUSHBUTTON whose BN_CLICKED (mouse, Space, or Enter while it has the
// focus) fires OnClick.
#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/RunHandler.h"
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit {
namespace {

struct TButtonImpl : TControl::TImpl {
    void Command(WORD code, HWND /*from*/) override {
        auto& button = static_cast<TButton&>(*control);
        if (code == BN_CLICKED)
            Fire(button.OnClick, button);
    }

    int TextOverflow(HDC dc) const override {
        // The bevel and the focus rectangle take a few pixels on each side.
        const int margin = win32::Scale(4, Dpi());
        const SIZE room{Room().cx - 2 * margin, Room().cy};
        return win32::TextOverflow(dc, win32::ShownText(text), room, false);
    }
};

std::unique_ptr<TControl::TImpl> MakeButton() {
    return win32::MakeControl<TButtonImpl>(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP);
}

} // namespace

TButton::TButton(TForm& form, std::string name) : TControl(form, std::move(name), MakeButton()) {}

void TButton::SetCaption(std::string_view caption) {
    Impl().SetText(caption);
}

std::string TButton::Caption() const {
    return Impl().Text();
}

} // namespace quillmark::toolkit
