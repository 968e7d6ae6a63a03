#pragma once

// The Win32 back end's private state: what each portable class's TImpl holds, the text
// conversions between our UTF-8 and the wide API's UTF-16, and the message dispatch the event
// loop and the test driver share. Only toolkit/win32 and its test driver include this.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "Application.h"
#include "Control.h"
#include "Form.h"
#include "Menu.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillmark::toolkit {

namespace win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);

// Device pixels for `pixels` at 96 DPI, and back.
int Scale(int pixels, int dpi);
int Unscale(int pixels, int dpi);

// The resolution the whole process draws at (it is DPI aware through its manifest).
int SystemDpi();

struct TWindowDeleter {
    void operator()(HWND window) const noexcept { DestroyWindow(window); }
};
using TUniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDeleter>;

struct TFontDeleter {
    void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using TUniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter>;

// Creates a visible child window of the form, with the next free control id.
HWND CreateChild(TForm& form, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);

// The icon of the program's "MAINICON" resource at the given size, or the system's default.
HICON LoadMainIcon(int size);

// A message box centred on the screen, captioned with the application's title, with one OK
// button and `icon` (0 for none); task-modal, so every window of the program waits for it.
void ShowMessageBox(std::string_view text, UINT icon);

// The toolkit name of the object a native window belongs to ("Edit1"; every button of a radio
// group carries the group's), kept as a window property so tools and tests can find it.
void SetNativeName(HWND window, std::string_view name);
void ClearNativeName(HWND window);
std::string NativeName(HWND window); // "" when the window has none

// The name of the window class of every form.
inline constexpr const wchar_t* FormClassName = L"QuillmarkForm";

} // namespace win32

struct TControl::TImpl {
    virtual ~TImpl() = default;

    // The native windows of the control in tab order; the first one is the control itself
    // (a radio group's group box, followed by its buttons).
    virtual std::vector<HWND> Windows() const { return {window.get()}; }

    // A notification (WM_COMMAND) from one of the control's windows.
    virtual void Command(WORD /*code*/, HWND /*from*/) {}

    // Lays out the control's windows within `bounds`, in device pixels.
    virtual void Place(const RECT& bounds);

    // The form has sent its font to the control's windows.
    virtual void FontChanged() {}

    TControl* control = nullptr; // set by TControl's constructor
    win32::TUniqueWindow window;
    int dpi = 96; // the form's
};

struct TForm::TImpl {
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void AddControl(TControl& control);
    // Sends the form's font to a control's windows.
    void ApplyFont(TControl& control);
    void RemoveControl(TControl& control);
    // Orders the native windows by tab order, which is how the dialog manager tabs: at once
    // while the form shows, else when it is shown.
    void Restack();
    void StackByTabOrder();
    void FocusFirstControl();
    TControl* ControlOf(HWND window) const;

    TForm* form = nullptr;
    win32::TUniqueWindow window;
    win32::TUniqueFont font;
    int dpi = 96;
    std::vector<TControl*> controls; // in creation order
    TMainMenu* menu = nullptr;
    HWND lastFocus = nullptr; // given back when the form is activated again
    WORD nextControlId = 100; // clear of IDOK and IDCANCEL, which the dialog manager sends
    bool restackPending = false;
};

struct TMainMenu::TImpl {
    HMENU bar = nullptr;
    TForm* form = nullptr;
    WORD nextId = 1000; // clear of IDOK, IDCANCEL and the controls' ids
    std::map<WORD, TMenuItem*> commands;
    std::vector<TMenuItem*> items; // every item, in creation order
};

struct TMenuItem::TImpl {
    TMainMenu* menu = nullptr;
    HMENU parent = nullptr; // the menu it is an entry of
    HMENU popup = nullptr;  // its submenu, if it has one
    WORD id = 0;            // its command, if it has no submenu
    std::string caption;
};

struct TApplication::TImpl {
    // Hands `message` to the dialog manager of the form it belongs to (Tab, arrow keys, Enter),
    // or translates and dispatches it. The event loop and the test driver both use this.
    void Dispatch(MSG& message);

    HINSTANCE instance = nullptr;
    // While a message box opens, a hook on this thread moves it to the screen's centre, once.
    HHOOK centreHook = nullptr;
    HWND centredBox = nullptr;
};

namespace win32 {
// A control's state with its native window made as above.
template <class TControlImpl>
std::unique_ptr<TControl::TImpl> MakeControl(TForm& form, const wchar_t* windowClass, DWORD style,
                                             DWORD exStyle = 0) {
    auto impl = std::make_unique<TControlImpl>();
    impl->window.reset(CreateChild(form, windowClass, style, exStyle));
    impl->dpi = form.Impl().dpi;
    return impl;
}

} // namespace win32

} // namespace quillmark::toolkit
