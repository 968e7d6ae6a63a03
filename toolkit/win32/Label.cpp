// TLabel on Win32: a STATIC control; word wrap switches between SS_LEFT (wraps at the width) and
// SS_LEFTNOWORDWRAP.
#include "Label.h"
#include "Form.h"
#include "Win32Impl.h"

namespace quillmark::toolkit {
namespace {

std::unique_ptr<TControl::TImpl> MakeLabel(TForm& form) {
    // WS_GROUP ends a radio group that stands before the label in the tab order.
    return win32::MakeControl<TControl::TImpl>(form, L"STATIC", SS_LEFTNOWORDWRAP | WS_GROUP);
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

} // namespace quillmark::toolkit
