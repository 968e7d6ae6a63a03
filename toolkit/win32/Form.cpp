// TForm on Win32: the form's window class and window, its controls' registration, font and
// stacking, and the calls of the portable class. The window procedure is in FormMessages.cpp.
#include "Form.h"
#include "Application.h"
#include "FontChoice.h"
#include "Menu.h"
#include "Win32Impl.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace quillmark::toolkit {
namespace {

void RegisterFormClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, win32::FormClassName, &windowClass))
        return;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = TForm::TImpl::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = win32::LoadMainIcon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = win32::LoadMainIcon(GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = win32::FormClassName;
    if (!RegisterClassExW(&windowClass))
        throw std::runtime_error("cannot register the form's window class");
}

} // namespace

namespace win32 {

HICON LoadMainIcon(int size) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (auto* icon = static_cast<HICON>(
            LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED)))
        return icon;
    return LoadIconW(nullptr, IDI_APPLICATION);
}

} // namespace win32

void TForm::TImpl::AddControl(TControl& control) {
    controls.push_back(&control);
    for (HWND child : control.Impl().Windows()) {
        SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control.Impl()));
        win32::SetNativeName(child, control.Name());
    }
    ApplyFont(control);
    Restack();
}

void TForm::TImpl::ApplyFont(TControl& control) {
    for (HWND child : control.Impl().Windows())
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()),
                     IsWindowVisible(window.get()));
    control.Impl().FontChanged();
}

void TForm::TImpl::RemoveControl(TControl& control) {
    std::erase(controls, &control);
    for (HWND child : control.Impl().Windows()) {
        if (child == nullptr)
            continue; // gone with the form's window (DestroyWithControls)
        win32::ClearNativeName(child);
        // Its last messages, while the control's state is taken down, find no control.
        SetWindowLongPtrW(child, GWLP_USERDATA, 0);
        if (child == lastFocus)
            lastFocus = nullptr;
    }
}

void TForm::TImpl::DestroyWithControls() {
    if (!window)
        return;
    // The window takes its menu bar with it, as it takes the controls' windows.
    if (menu != nullptr) {
        menu->Impl().ForgetMenus();
        menu = nullptr;
    }
    win32::ClearNativeName(window.get());
    for (TControl* control : controls) {
        for (HWND child : control->Impl().Windows())
            win32::ClearNativeName(child);
        control->Impl().ForgetWindows();
    }
    lastFocus = nullptr;
    // The window is out of `window` before it goes, so its last messages reach no handler.
    window.reset();
}

void TForm::TImpl::FitFont() {
    fontFitted = true;
    win32::TUniqueFont fitting = win32::FittingFont(*this, designFont);
    if (!fitting)
        return;
    LOGFONTW chosen{};
    GetObjectW(fitting.get(), sizeof chosen, &chosen);
    if (faceName == chosen.lfFaceName)
        return;
    faceName = chosen.lfFaceName;
    font = std::move(fitting);
    for (TControl* control : controls)
        ApplyFont(*control);
}

void TForm::TImpl::Restack() {
    // Until the form shows, once is enough: Show does it then.
    if (IsWindowVisible(window.get()))
        StackByTabOrder();
    else
        restackPending = true;
}

void TForm::TImpl::StackByTabOrder() {
    restackPending = false;
    // Tab stops first, by tab order; the rest after them, in the order they were made.
    std::vector<TControl*> ordered = controls;
    std::stable_sort(ordered.begin(), ordered.end(), [](TControl* a, TControl* b) {
        const int left = a->TabOrder() < 0 ? INT_MAX : a->TabOrder();
        const int right = b->TabOrder() < 0 ? INT_MAX : b->TabOrder();
        return left < right;
    });
    HWND previous = HWND_TOP;
    auto stack = [&previous](HWND child) {
        SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = child;
    };
    for (TControl* control : ordered) {
        // What a control holds (a radio group's buttons) stands above the control itself, so
        // the control paints its inside without covering them.
        const auto windows = control->Impl().Windows();
        std::for_each(windows.begin() + 1, windows.end(), stack);
        stack(windows.front());
    }
}

void TForm::TImpl::FocusFirstControl() {
    HWND first = GetNextDlgTabItem(window.get(), nullptr, FALSE);
    if (first == nullptr)
        return;
    if (TControl* control = ControlOf(first))
        control->SetFocus();
    else
        ::SetFocus(first);
}

TControl* TForm::TImpl::ControlOf(HWND child) const {
    if (child == nullptr || GetParent(child) != window.get())
        return nullptr;
    auto* impl = reinterpret_cast<TControl::TImpl*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    return impl ? impl->control : nullptr;
}

TForm::TForm(std::string name) : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    impl_->form = this;
    impl_->dpi = win32::SystemDpi();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance);
    HWND window = CreateWindowExW(
        0, win32::FormClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, impl_.get());
    if (window == nullptr)
        throw std::runtime_error("cannot create the form's window");
    impl_->window.reset(window);
    win32::SetNativeName(window, Name());
    SetFont(TFont{});
}

TForm::~TForm() {
    if (impl_->window)
        win32::ClearNativeName(impl_->window.get());
    if (impl_->menu != nullptr) {
        impl_->menu->Impl().form = nullptr;
        ::SetMenu(impl_->window.get(), nullptr);
    }
}

void TForm::SetCaption(std::string_view caption) {
    win32::SetWindowTextUtf8(impl_->window.get(), caption);
}

std::string TForm::Caption() const {
    return win32::WindowText(impl_->window.get());
}

void TForm::SetBounds(const TBounds& bounds) {
    const RECT rect = win32::ToDeviceRect(bounds, impl_->dpi);
    MoveWindow(impl_->window.get(), rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, TRUE);
}

TBounds TForm::Bounds() const {
    RECT rect{};
    GetWindowRect(impl_->window.get(), &rect);
    return win32::FromDeviceRect(rect, impl_->dpi);
}

void TForm::SetFont(const TFont& font) {
    const TFont wanted = WithFontDefaults(font);
    TFont& current = impl_->designFont;
    // The form is born with the default font: asking for it again makes and sends nothing.
    const bool same = impl_->font && std::strcmp(wanted.Name, current.Name) == 0 &&
                      wanted.Height == current.Height;
    current = wanted;
    impl_->fontFitted = false;
    if (!same) {
        const std::wstring face = win32::Widen(wanted.Name);
        win32::TUniqueFont created = win32::CreateDesignFont(wanted, face.c_str(), impl_->dpi);
        if (!created)
            throw std::runtime_error("cannot create the font");
        impl_->font = std::move(created);
        impl_->faceName = face;
        for (TControl* control : impl_->controls)
            impl_->ApplyFont(*control);
    }
    // The captions may not all be set yet: the face is chosen for them when the form is shown,
    // or now if it shows already.
    if (IsWindowVisible(impl_->window.get()))
        impl_->FitFont();
}

std::string TForm::FontName() const {
    return win32::Narrow(impl_->faceName);
}

void TForm::SetMenu(TMainMenu& menu) {
    if (impl_->menu != nullptr)
        impl_->menu->Impl().form = nullptr;
    impl_->menu = &menu;
    menu.Impl().form = this;
    ::SetMenu(impl_->window.get(), menu.Impl().bar);
}

void TForm::Show() {
    if (!impl_->fontFitted)
        impl_->FitFont();
    if (impl_->restackPending)
        impl_->StackByTabOrder();
    ShowWindow(impl_->window.get(), SW_SHOWNORMAL);
    UpdateWindow(impl_->window.get());
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(impl_->window.get(), focus))
        return;
    // The control SetFocus asked for before the form showed, else the first in tab order.
    if (impl_->lastFocus != nullptr && IsWindow(impl_->lastFocus))
        ::SetFocus(impl_->lastFocus);
    else
        impl_->FocusFirstControl();
}

void TForm::Close() {
    if (Application().MainForm() == this)
        Application().Terminate();
    else
        ShowWindow(impl_->window.get(), SW_HIDE);
}

} // namespace quillmark::toolkit
