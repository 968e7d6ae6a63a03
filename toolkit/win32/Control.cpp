// TControl on Win32: placing a child window at its 96-DPI bounds scaled to the screen, tab order
// as z-order, the tab stop, and the focus (given at once, or when the form opens).
#include "Control.h"
#include "Form.h"
#include "Win32Impl.h"

#include <algorithm>

namespace quillmark::toolkit {

TForm::TImpl& TControl::TImpl::FormImpl() const {
    return control->Form().Impl();
}

int TControl::TImpl::Dpi() const {
    return FormImpl().dpi;
}

void TControl::TImpl::Place(const RECT& bounds) {
    // A form not shown yet is painted whole when it shows.
    MoveWindow(window.get(), bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, IsWindowVisible(FormImpl().window.get()));
}

void TControl::TImpl::SetTabStop(bool tabStop) {
    // Only a control that is a tab stop by its kind (not a label) goes in and out of the chain.
    HWND own = window.get();
    const LONG style = GetWindowLongW(own, GWL_STYLE);
    if (tabStop && !keptTabStop)
        return;
    if (!tabStop && (style & WS_TABSTOP))
        keptTabStop = true;
    SetWindowLongW(own, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

TControl::TControl(TForm& form, std::string name, std::unique_ptr<TImpl> impl)
    : TObject(std::move(name)), form_(form), impl_(std::move(impl)) {
    impl_->control = this;
    form_.Impl().AddControl(*this);
}

TControl::~TControl() {
    form_.Impl().RemoveControl(*this);
}

void TControl::SetBounds(const TBounds& bounds) {
    impl_->Place(win32::ToDeviceRect(bounds, form_.Impl().dpi));
}

TBounds TControl::Bounds() const {
    RECT rect{};
    GetWindowRect(impl_->window.get(), &rect);
    MapWindowPoints(nullptr, form_.Impl().window.get(), reinterpret_cast<POINT*>(&rect), 2);
    return win32::FromDeviceRect(rect, form_.Impl().dpi);
}

void TControl::SetTabOrder(int order) {
    tabOrder_ = std::max(order, -1);
    impl_->SetTabStop(tabOrder_ >= 0);
    form_.Impl().Restack();
}

void TControl::SetFocus() {
    const auto windows = impl_->Windows();
    // A radio group takes the focus on its selected button, as a click on it would.
    HWND target = windows.size() > 1 ? windows[1] : windows.front();
    for (HWND window : windows)
        if (window != windows.front() && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED)
            target = window;
    // A form not yet shown takes it when it opens (TForm::Show), as it does after activation.
    if (!IsWindowVisible(form_.Impl().window.get()))
        form_.Impl().lastFocus = target;
    else
        ::SetFocus(target);
}

bool TControl::Focused() const {
    HWND focus = GetFocus();
    if (focus == nullptr)
        return false;
    for (HWND window : impl_->Windows())
        if (window == focus)
            return true;
    return false;
}

} // namespace quillmark::toolkit
