// TForm on Win32: the form's window class and window, its controls' registration, font and
// stacking, and the calls of the portable class. The window procedure is in FormMessages.cpp.
#include "toolkit/Form.h"
#include "toolkit/Application.h"
#include "toolkit/FontChoice.h"
#include "toolkit/Menu.h"
#include "toolkit/win32/Win32Impl.h"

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

HWND TForm::TImpl::Window() {
    if (window)
        return window.get();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // With its caption, place and menu bar at once, as the controls are made.
    HWND made = CreateWindowExW(0, win32::FormClassName, caption.c_str(),
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, bounds.left, bounds.top,
                                boundsSet ? bounds.right - bounds.left : CW_USEDEFAULT,
                                boundsSet ? bounds.bottom - bounds.top : CW_USEDEFAULT, nullptr,
                                menu != nullptr ? menu->Impl().bar : nullptr, instance, this);
    if (made == nullptr)
        throw std::runtime_error("cannot create the form's window");
    window.reset(made);
    std::wstring().swap(caption); // the window's own from now on
    win32::SetNativeName(made, form->Name());
    return made;
}

void TForm::TImpl::AddControl(TControl& control) {
    controls.push_back(&control);
    // A form that has been shown shows a new control at once; until then it waits for Show.
    if (shown)
        control.Impl().MakeWindows();
}

void TForm::TImpl::AdoptWindow(TControl& control, HWND child) {
    win32::SetNativeName(child, control.Name());
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()),
                 IsWindowVisible(window.get()));
    stacked.push_back(child);
}

void TForm::TImpl::DropWindow(HWND child) {
    std::erase(stacked, child);
    if (child == lastFocus)
        lastFocus = nullptr;
}

void TForm::TImpl::ApplyFont(TControl& control) {
    const auto children = control.Impl().Windows();
    if (children.empty())
        return; // made with the font
    for (HWND child : children)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()),
                     IsWindowVisible(window.get()));
    control.Impl().FontChanged();
}

void TForm::TImpl::RemoveControl(TControl& control) {
    // Out of the list first: the windows' last messages, while they go, find no control.
    std::erase(controls, &control);
    const auto children = control.Impl().Windows();
    for (HWND child : children)
        DropWindow(child);
    control.Impl().DestroyWindows();
    for (std::size_t i = 0; i < children.size(); ++i)
        win32::ReleaseNativeName(control.Name());
}

void TForm::TImpl::DestroyWithControls() {
    if (!window)
        return;
    // The window takes its menu bar with it, as it takes the controls' windows.
    if (menu != nullptr) {
        menu->Impl().ForgetMenus();
        menu = nullptr;
    }
    std::vector<std::string_view> names{form->Name()};
    for (TControl* control : controls) {
        for (std::size_t i = control->Impl().Windows().size(); i > 0; --i)
            names.push_back(control->Name());
        control->Impl().ForgetWindows();
    }
    stacked.clear();
    lastFocus = nullptr;
    // The window is out of `window` before it goes, so its last messages reach no handler.
    window.reset();
    for (std::string_view name : names)
        win32::ReleaseNativeName(name);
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

std::vector<TControl*> TForm::TImpl::ControlsInTabOrder() const {
    std::vector<TControl*> ordered = controls;
    std::stable_sort(ordered.begin(), ordered.end(), [](TControl* a, TControl* b) {
        const int left = a->TabOrder() < 0 ? INT_MAX : a->TabOrder();
        const int right = b->TabOrder() < 0 ? INT_MAX : b->TabOrder();
        return left < right;
    });
    return ordered;
}

void TForm::TImpl::StackByTabOrder() {
    restackPending = false;
    std::vector<HWND> wanted;
    wanted.reserve(stacked.size());
    for (TControl* control : ControlsInTabOrder()) {
        // What a control holds (a radio group's buttons) stands above the control itself, so
        // the control paints its inside without covering them. A control not made yet is
        // stacked when it is.
        const auto windows = control->Impl().Windows();
        if (windows.empty())
            continue;
        wanted.insert(wanted.end(), windows.begin() + 1, windows.end());
        wanted.push_back(windows.front());
    }
    win32::Restack(stacked, wanted);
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
    if (child == nullptr)
        return nullptr;
    for (TControl* control : controls)
        if (control->Impl().Owns(child))
            return control;
    return nullptr;
}

TForm::TImpl* TForm::TImpl::Of(HWND window) {
    wchar_t className[32]{};
    if (window == nullptr || GetClassNameW(window, className, 32) == 0 ||
        lstrcmpW(className, win32::FormClassName) != 0)
        return nullptr;
    auto* impl = reinterpret_cast<TImpl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return impl != nullptr && impl->window.get() == window ? impl : nullptr;
}

TForm::TForm(std::string name) : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    impl_->form = this;
    impl_->dpi = win32::SystemDpi();
    RegisterFormClass(GetModuleHandleW(nullptr));
    SetFont(TFont{});
}

TForm::~TForm() {
    if (impl_->menu != nullptr) {
        impl_->menu->Impl().form = nullptr;
        if (impl_->window)
            ::SetMenu(impl_->window.get(), nullptr);
    }
    if (impl_->window) {
        impl_->window.reset();
        win32::ReleaseNativeName(Name());
    }
}

void TForm::SetCaption(std::string_view caption) {
    if (impl_->window)
        win32::SetWindowTextUtf8(impl_->window.get(), caption);
    else
        impl_->caption = win32::Widen(caption);
}

std::string TForm::Caption() const {
    return win32::WindowText(impl_->Window());
}

void TForm::SetBounds(const TBounds& bounds) {
    const RECT rect = win32::ToDeviceRect(bounds, impl_->dpi);
    if (!impl_->window) {
        impl_->bounds = rect;
        impl_->boundsSet = true;
        return;
    }
    MoveWindow(impl_->window.get(), rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, TRUE);
}

TBounds TForm::Bounds() const {
    RECT rect{};
    GetWindowRect(impl_->Window(), &rect);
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
    // A window not made yet is made with its menu bar.
    if (impl_->window)
        ::SetMenu(impl_->window.get(), menu.Impl().bar);
}

void TForm::Show() {
    // The font first, measured on the captions and bounds set: the windows are made with it.
    if (!impl_->fontFitted)
        impl_->FitFont();
    HWND window = impl_->Window();
    // Every control's window with what was set so far, made in tab order: each new child goes
    // below the others, so they stand as the dialog manager tabs and none needs to move.
    for (TControl* control : impl_->ControlsInTabOrder())
        control->Impl().MakeWindows();
    impl_->shown = true;
    if (impl_->restackPending)
        impl_->StackByTabOrder();
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus))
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
