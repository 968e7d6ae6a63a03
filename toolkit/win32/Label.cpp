// TLabel on Win32: a STATIC control with SS_NOPREFIX ("&" is shown); word wrap switches between
// SS_LEFT (wraps at the width) and SS_LEFTNOWORDWRAP.
#include "Label.h"
#include "Form.h"
#include "Win32Impl.h"

namespace quillmark::toolkit {
namespace {

struct TLabelImpl : TControl::TImpl {
    int TextOverflow(HDC dc) const override {
        HWND own = window.get();
        RECT client{};
        GetClientRect(own, &client);
        const SIZE room{client.right, client.bottom};
        const bool wrap = (GetWindowLongW(own, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT;
        std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(own)) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(
            GetWindowTextW(own, caption.data(), static_cast<int>(caption.size()))));
        int overflow = win32::TextOverflow(dc, caption, room, wrap);
        for (const std::string& later : captionsToFit)
            overflow += win32::TextOverflow(dc, win32::Widen(later), room, wrap);
        return overflow;
    }
};

std::unique_ptr<TControl::TImpl> MakeLabel(TForm& form) {
    // WS_GROUP ends a radio group that stands before the label in the tab order.
    return win32::MakeControl<TLabelImpl>(form, L"STATIC",
                                          SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_GROUP);
}

} // namespace

TLabel::TLabel(TForm& form, std::string name) : TControl(form, std::move(name), MakeLabel(form)) {}

void TLabel::SetCaption(std::string_view caption) {
    win32::SetWindowTextUtf8(Impl().window.get(), caption);
}

std::string TLabel::Caption() const {
    return win32::WindowText(Impl().window.get());
}

void TLabel::SetWordWrap(bool wrap) {
    HWND window = Impl().window.get();
    const LONG style = GetWindowLongW(window, GWL_STYLE) & ~SS_TYPEMASK;
    SetWindowLongW(window, GWL_STYLE, style | (wrap ? SS_LEFT : SS_LEFTNOWORDWRAP));
    InvalidateRect(window, nullptr, TRUE);
}

void TLabel::SetCaptionsToFit(std::span<const std::string_view> captions) {
    Impl().captionsToFit.assign(captions.begin(), captions.end());
}

} // namespace quillmark::toolkit
