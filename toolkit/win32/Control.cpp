// TControl on Win32: the native window made when first needed with what was set before, placing
// it at its 96-DPI bounds scaled to the screen, tab order as z-order, the tab stop, and the focus
// (given at once, or when the form opens).
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/win32/Win32Impl.h"

#include <algorithm>

namespace quillmark::toolkit {

TForm::TImpl& TControl::TImpl::FormImpl() const {
    return control->Form().Impl();
}

int TControl::TImpl::Dpi() const {
    return FormImpl().dpi;
}

HWND TControl::TImpl::Window() {
    if (!window)
        MakeWindows();
    return window.get();
}

void TControl::TImpl::MakeWindows() {
    if (window)
        return;
    auto& form = FormImpl();
    HWND parent = form.Window();
    MakeHeldWindows();
    window.reset(win32::CreateChild(parent, form.nextControlId++, windowClass, text.c_str(), style,
                                    exStyle, bounds));
    form.AdoptWindow(*control, window.get());
    Made();
    form.Restack();
}

std::vector<HWND> TControl::TImpl::Windows() const {
    if (!window)
        return {};
    return {window.get()};
}

void TControl::TImpl::Place(const RECT& rect) {
    bounds = rect;
    if (!window)
        return;
    // A form not shown yet is painted whole when it shows.
    MoveWindow(window.get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               IsWindowVisible(FormImpl().window.get()));
}

void TControl::TImpl::SetTabStop(bool tabStop) {
    // Only a control that is a tab stop by its kind (not a label) goes in and out of the chain.
    const DWORD current = Style();
    if (tabStop && !keptTabStop)
        return;
    if (!tabStop && (current & WS_TABSTOP))
        keptTabStop = true;
    SetStyle(tabStop ? current | WS_TABSTOP : current & ~WS_TABSTOP);
}

void TControl::TImpl::SetText(std::string_view utf8) {
    text = win32::Widen(utf8);
    if (window)
        SetWindowTextW(window.get(), text.c_str());
}

SIZE TControl::TImpl::Room() const {
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

std::string TControl::TImpl::Text() {
    return win32::WindowText(Window());
}

DWORD TControl::TImpl::Style() const {
    return window ? static_cast<DWORD>(GetWindowLongW(window.get(), GWL_STYLE)) : style;
}

void TControl::TImpl::SetStyle(DWORD wanted) {
    if (!window) {
        style = wanted;
        return;
    }
    if (wanted != Style())
        SetWindowLongW(window.get(), GWL_STYLE, static_cast<LONG>(wanted));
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
    GetWindowRect(impl_->Window(), &rect);
    MapWindowPoints(nullptr, form_.Impl().window.get(), reinterpret_cast<POINT*>(&rect), 2);
    return win32::FromDeviceRect(rect, form_.Impl().dpi);
}

void TControl::SetTabOrder(int order) {
    tabOrder_ = std::max(order, -1);
    impl_->SetTabStop(tabOrder_ >= 0);
    form_.Impl().Restack();
}

void TControl::SetFocus() {
    impl_->MakeWindows();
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
    return focus != nullptr && impl_->Owns(focus);
}

} // namespace quillmark::toolkit
