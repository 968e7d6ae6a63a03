// TLabel on Win32: a STATIC control with SS_NOPREFIX ("&" is shown); word wrap switches between
// SS_LEFT (wraps at the width) and SS_LEFTNOWORDWRAP.
#include "toolkit/Label.h"
#include "toolkit/Form.h"
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit {
namespace {

struct TLabelImpl : TControl::TImpl {
    int TextOverflow(HDC dc) const override {
        const SIZE room = Room();
        const bool wrap = (Style() & SS_TYPEMASK) == SS_LEFT;
        int overflow = win32::TextOverflow(dc, text, room, wrap);
        for (const std::string& later : captionsToFit)
            overflow += win32::TextOverflow(dc, win32::Widen(later), room, wrap);
        return overflow;
    }
};

std::unique_ptr<TControl::TImpl> MakeLabel() {
    // WS_GROUP ends a radio group that stands before the label in the tab order.
    return win32::MakeControl<TLabelImpl>(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_GROUP);
}

} // namespace

TLabel::TLabel(TForm& form, std::string name) : TControl(form, std::move(name), MakeLabel()) {}

void TLabel::SetCaption(std::string_view caption) {
    Impl().SetText(caption);
}

std::string TLabel::Caption() const {
    return Impl().Text();
}

void TLabel::SetWordWrap(bool wrap) {
    auto& impl = Impl();
    const DWORD style = impl.Style() & ~static_cast<DWORD>(SS_TYPEMASK);
    impl.SetStyle(style | (wrap ? SS_LEFT : SS_LEFTNOWORDWRAP));
    if (impl.window)
        InvalidateRect(impl.window.get(), nullptr, TRUE);
}

void TLabel::SetCaptionsToFit(std::span<const std::string_view> captions) {
    Impl().captionsToFit.assign(captions.begin(), captions.end());
}

} // namespace quillmark::toolkit
