// TForm on Win32: the form's window class and window procedure, which routes the controls' and
// the menu's notifications to their handlers, paints the controls on the button-face colour,
// keeps the focus across activations and ends the event loop when the main form closes.
#include "Form.h"
#include "Application.h"
#include "Menu.h"
#include "RunHandler.h"
#include "Win32Impl.h"

#include <algorithm>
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

// A negative height is a character height, the way a point size is given: -11 at 96 DPI is
// 8 points, which is -MulDiv(8, dpi, 72) on this screen (-21 at 192 DPI, not twice -11).
int DeviceFontHeight(int height, int dpi) {
    if (height >= 0)
        return win32::Scale(height, dpi);
    const int points = MulDiv(-height, 72, 96);
    return -MulDiv(points, dpi, 72);
}

HFONT CreateFormFont(const TFont& font, int dpi) {
    return CreateFontW(DeviceFontHeight(font.Height, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, win32::Widen(font.Name).c_str());
}

bool IsPushButton(HWND window) {
    wchar_t className[16]{};
    GetClassNameW(window, className, 16);
    const auto type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiW(className, L"Button") == 0 &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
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

LRESULT CALLBACK TForm::TImpl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* impl = reinterpret_cast<TImpl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (impl == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    // Windows' own frames are below us: nothing may unwind into them.
    try {
        return impl->Handle(window, message, wParam, lParam);
    } catch (const std::exception& error) {
        Application().ShowException(error.what());
    } catch (...) {
        Application().ShowException("Unknown exception");
    }
    return 0;
}

LRESULT TForm::TImpl::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const WORD id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        auto* from = reinterpret_cast<HWND>(lParam);
        if (from != nullptr) {
            if (TControl* control = ControlOf(from))
                control->Impl().Command(code, from);
            return 0;
        }
        // Enter outside the edit field: the dialog manager asks for the default command, and a
        // focused push button is what the user means.
        if (id == IDOK && code == 0) {
            HWND focus = GetFocus();
            if (TControl* control = ControlOf(focus); control && IsPushButton(focus))
                control->Impl().Command(BN_CLICKED, focus);
            return 0;
        }
        if (code == 0 && menu != nullptr) {
            const auto& commands = menu->Impl().commands;
            if (const auto item = commands.find(id); item != commands.end()) {
                TMenuItem& clicked = *item->second;
                if (clicked.OnClick)
                    RunHandler([&] { clicked.OnClick(clicked); });
            }
            return 0;
        }
        break;
    }
    case WM_CTLCOLORSTATIC: {
        auto* dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_PRINTCLIENT: {
        // Themed controls ask for the form's background behind them this way.
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus))
                lastFocus = focus;
        } else if (lastFocus != nullptr && IsWindow(lastFocus)) {
            ::SetFocus(lastFocus);
        } else {
            FocusFirstControl();
        }
        return 0;
    case WM_CLOSE:
        form->Close();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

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
        win32::ClearNativeName(child);
        if (child == lastFocus)
            lastFocus = nullptr;
    }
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
    for (TControl* control : ordered)
        for (HWND child : control->Impl().Windows()) {
            SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = child;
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
    impl_->font.reset(CreateFormFont(TFont{}, impl_->dpi));
}

TForm::~TForm() {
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
    const int dpi = impl_->dpi;
    MoveWindow(impl_->window.get(), win32::Scale(bounds.Left, dpi), win32::Scale(bounds.Top, dpi),
               win32::Scale(bounds.Width, dpi), win32::Scale(bounds.Height, dpi), TRUE);
}

TBounds TForm::Bounds() const {
    RECT rect{};
    GetWindowRect(impl_->window.get(), &rect);
    const int dpi = impl_->dpi;
    return {win32::Unscale(rect.left, dpi), win32::Unscale(rect.top, dpi),
            win32::Unscale(rect.right - rect.left, dpi),
            win32::Unscale(rect.bottom - rect.top, dpi)};
}

void TForm::SetFont(const TFont& font) {
    win32::TUniqueFont created(CreateFormFont(font, impl_->dpi));
    if (!created)
        throw std::runtime_error("cannot create the font");
    impl_->font = std::move(created);
    for (TControl* control : impl_->controls)
        impl_->ApplyFont(*control);
}

void TForm::SetMenu(TMainMenu& menu) {
    if (impl_->menu != nullptr)
        impl_->menu->Impl().form = nullptr;
    impl_->menu = &menu;
    menu.Impl().form = this;
    ::SetMenu(impl_->window.get(), menu.Impl().bar);
}

void TForm::Show() {
    if (impl_->restackPending)
        impl_->StackByTabOrder();
    ShowWindow(impl_->window.get(), SW_SHOWNORMAL);
    UpdateWindow(impl_->window.get());
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(impl_->window.get(), focus))
        impl_->FocusFirstControl();
}

void TForm::Close() {
    if (Application().MainForm() == this)
        Application().Terminate();
    else
        ShowWindow(impl_->window.get(), SW_HIDE);
}

} // namespace quillmark::toolkit
