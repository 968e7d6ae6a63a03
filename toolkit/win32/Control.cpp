// TControl on Win32: placing a child window at its 96-DPI bounds scaled to the screen, tab order
// as z-order, focus; and the helpers every control shares (UTF-8 <-> UTF-16, DPI, child windows).
#include "Control.h"
#include "Form.h"
#include "Win32Impl.h"

#include <stdexcept>

namespace quillmark::toolkit {

namespace win32 {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    // Invalid sequences become U+FFFD rather than failing: text is shown, never rejected.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(),
                        size, nullptr, nullptr);
    return narrow;
}

std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void SetWindowTextUtf8(HWND window, std::string_view text) {
    SetWindowTextW(window, Widen(text).c_str());
}

namespace {
constexpr const wchar_t* NameProperty = L"Quillmark.Name";
} // namespace

// The property holds a local atom, so the window owns no memory of ours; it goes before the
// window does.
void SetNativeName(HWND window, std::string_view name) {
    ClearNativeName(window);
    if (const ATOM atom = AddAtomW(Widen(name).c_str()))
        SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void ClearNativeName(HWND window) {
    if (HANDLE atom = RemovePropW(window, NameProperty))
        DeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(atom)));
}

std::string NativeName(HWND window) {
    const auto atom = static_cast<ATOM>(
        reinterpret_cast<UINT_PTR>(window ? GetPropW(window, NameProperty) : nullptr));
    if (atom == 0)
        return {};
    wchar_t name[256]{};
    const UINT length = GetAtomNameW(atom, name, 256);
    return Narrow(std::wstring_view(name, length));
}

int Scale(int pixels, int dpi) {
    return MulDiv(pixels, dpi, 96);
}
int Unscale(int pixels, int dpi) {
    return MulDiv(pixels, 96, dpi);
}

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

HWND CreateChild(TForm& form, const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    auto& formImpl = form.Impl();
    const WORD id = formImpl.nextControlId++;
    HWND window = CreateWindowExW(
        exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, formImpl.window.get(),
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        throw std::runtime_error("cannot create a control window");
    return window;
}

} // namespace win32

void TControl::TImpl::Place(const RECT& bounds) {
    MoveWindow(window.get(), bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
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
    const int dpi = form_.Impl().dpi;
    const RECT rect{win32::Scale(bounds.Left, dpi), win32::Scale(bounds.Top, dpi),
                    win32::Scale(bounds.Left + bounds.Width, dpi),
                    win32::Scale(bounds.Top + bounds.Height, dpi)};
    impl_->Place(rect);
}

TBounds TControl::Bounds() const {
    RECT rect{};
    GetWindowRect(impl_->window.get(), &rect);
    MapWindowPoints(nullptr, form_.Impl().window.get(), reinterpret_cast<POINT*>(&rect), 2);
    const int dpi = form_.Impl().dpi;
    return {win32::Unscale(rect.left, dpi), win32::Unscale(rect.top, dpi),
            win32::Unscale(rect.right - rect.left, dpi),
            win32::Unscale(rect.bottom - rect.top, dpi)};
}

void TControl::SetTabOrder(int order) {
    tabOrder_ = order;
    form_.Impl().Restack();
}

void TControl::SetFocus() {
    const auto windows = impl_->Windows();
    // A radio group takes the focus on its selected button, as a click on it would.
    for (HWND window : windows)
        if (windows.size() > 1 && window != windows.front() &&
            SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            ::SetFocus(window);
            return;
        }
    ::SetFocus(windows.size() > 1 ? windows[1] : windows.front());
}

bool TControl::Focused() const {
    HWND focus = GetFocus();
    for (HWND window : impl_->Windows())
        if (window == focus)
            return true;
    return false;
}

} // namespace quillmark::toolkit
