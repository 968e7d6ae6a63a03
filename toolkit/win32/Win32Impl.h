#pragma once

// The Win32 back end's private state: what each portable class's TImpl holds, and the helpers the
// back end's files share, each defined in the file named for what it does (Text.cpp, Dpi.cpp,
// NativeName.cpp, ChildWindow.cpp, Stacking.cpp, Subclass.cpp, FontFit.cpp). Only toolkit/win32
// and its test driver include this.
//
// A form's window and its controls' windows are made when they are first needed: at the latest
// when the form is shown, by then with the caption, place, style and font set before, so none is
// made and then changed. Under Wine every change to a native window is a round trip to the
// server, and a move repaints. Setters before then keep what they set; anything that reads a
// control, or needs its window, makes it first.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "toolkit/Application.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillmark::toolkit {

namespace win32 {

// Text.cpp: our UTF-8 and the wide API's UTF-16. Invalid UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);

// Dpi.cpp: 96-DPI pixels and device pixels. One rounding for all (MulDiv's, to the nearest), and
// bounds go through their edges, so a control's right edge lands where its neighbour's left does.
int Scale(int pixels, int dpi);
int Unscale(int pixels, int dpi);
RECT ToDeviceRect(const TBounds& bounds, int dpi); // a negative width or height counts as 0
TBounds FromDeviceRect(const RECT& rect, int dpi);
// The resolution the whole process draws at (it is DPI aware through its manifest).
int SystemDpi();

// NativeName.cpp: the toolkit name of the object a native window belongs to ("Edit1"; every
// button of a radio group carries the group's), kept as a window property so tools and tests can
// find it. The property goes with its window; the name's atom is released once the window has
// gone, with no call to the window (each would be a round trip to Wine's server).
void SetNativeName(HWND window, std::string_view name); // on a window without a name
void ReleaseNativeName(std::string_view name);          // once for each window so named, gone
std::string NativeName(HWND window);                    // "" when the window has none

struct TWindowDeleter {
    void operator()(HWND window) const noexcept { DestroyWindow(window); }
};
using TUniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDeleter>;

struct TFontDeleter {
    void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using TUniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter>;

// ChildWindow.cpp: a visible child window of `parent` with its control id, text and place given
// at once.
HWND CreateChild(HWND parent, WORD id, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                 DWORD exStyle, const RECT& bounds);

// Stacking.cpp: puts a form's child windows in the order `wanted` (top first), moving only those
// out of order. `stacked` is their order as it stands (the system puts a new child at the
// bottom) and is `wanted` afterwards; both hold the same windows.
void Restack(std::vector<HWND>& stacked, const std::vector<HWND>& wanted);

// Subclass.cpp: `procedure` takes the place of the window's own, for the rest of its life; it
// hands every message it does not take to CallClassProcedure.
void Subclass(HWND window, WNDPROC procedure);
LRESULT CallClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// FontFit.cpp: the font of `font`'s height in the design's face where it is installed and every
// text of the form fits with it, else in the first stand-in installed with which they all fit
// (or the one that comes closest).
TUniqueFont FittingFont(const TForm::TImpl& form, const TFont& font);
// How many device pixels `text` overflows `room` with the font selected into `dc`: wider than
// the width or, wrapped between words, more lines than the height holds; 0 when it fits.
int TextOverflow(HDC dc, std::wstring_view text, SIZE room, bool wrap);
// A font of `font`'s face and height on a screen of `dpi`.
TUniqueFont CreateDesignFont(const TFont& font, const wchar_t* face, int dpi);

// The icon of the program's "MAINICON" resource at the given size, or the system's default.
HICON LoadMainIcon(int size);

// A message box centred on the screen, captioned with the application's title, with one OK
// button and `icon` (0 for none); task-modal, so every window of the program waits for it.
void ShowMessageBox(std::string_view text, UINT icon);

// The name of the window class of every form.
inline constexpr const wchar_t* FormClassName = L"QuillmarkForm";

} // namespace win32

struct TControl::TImpl {
    virtual ~TImpl() = default;

    // Makes the control's native windows now if they are not made yet, and gives the control's.
    HWND Window();
    void MakeWindows();

    // The native windows of the control in tab order, none before they are made; the first one
    // is the control itself (a radio group's group box, followed by its buttons).
    virtual std::vector<HWND> Windows() const;
    // Whether `window` is one of them.
    virtual bool Owns(HWND window) const {
        return window != nullptr && window == this->window.get();
    }

    // The windows a control holds (a radio group's buttons), made just before its own, so they
    // stand above it as the form stacks them.
    virtual void MakeHeldWindows() {}
    // After the control's window is made, sent the form's font and registered with the form:
    // what a kind of control sets up on it.
    virtual void Made() {}

    // A notification (WM_COMMAND) from one of the control's windows.
    virtual void Command(WORD /*code*/, HWND /*from*/) {}

    // Lays out the control's windows within `bounds`, in device pixels.
    virtual void Place(const RECT& bounds);

    // The form has sent its font to the control's windows.
    virtual void FontChanged() {}

    // Puts the control in the tab chain or takes it out.
    virtual void SetTabStop(bool tabStop);

    // The control's windows go now (the control itself is going).
    virtual void DestroyWindows() { window.reset(); }
    // The form's window has taken the control's windows with it: their handles are let go of.
    virtual void ForgetWindows() { static_cast<void>(window.release()); }

    // How many device pixels the control's texts overflow it with the font selected into `dc`;
    // 0 when they all fit (FontFit.cpp). Measured on what was set, so the form's font is chosen
    // before the windows are made, and they are made with it.
    virtual int TextOverflow(HDC /*dc*/) const { return 0; }
    // The client area of a control without a frame at its bounds.
    SIZE Room() const;

    // The window's text (kept for measuring, too) and style: the window's own once it is made,
    // else kept for making it.
    void SetText(std::string_view utf8);
    std::string Text();
    DWORD Style() const;
    void SetStyle(DWORD wanted);

    // The form the control belongs to, and its resolution: the form's, kept there only.
    TForm::TImpl& FormImpl() const;
    int Dpi() const;

    TControl* control = nullptr; // set by TControl's constructor
    // What the window is made of, and its place in device pixels as last set.
    const wchar_t* windowClass = L"";
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text; // a caption as set (an edit field's text is the window's alone)
    RECT bounds{};
    win32::TUniqueWindow window;
    // Set while a tab stop by its kind is out of the tab chain, to come back in.
    bool keptTabStop = false;
    // A label's later captions, which the form's font must fit too.
    std::vector<std::string> captionsToFit;
};

struct TForm::TImpl {
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The form whose window is `window`, if it is one of ours and still has it.
    static TImpl* Of(HWND window);

    // FormMessages.cpp: the window procedure, one function per message.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WORD id, WORD code, HWND from);
    LRESULT OnCtlColorStatic(HDC dc);
    LRESULT OnPrintClient(HDC dc);
    LRESULT OnActivate(WORD state);
    LRESULT OnClose();

    // Makes the form's window now if it is not made yet, and gives it.
    HWND Window();

    void AddControl(TControl& control);
    // A native window of `control` has been made: its name, the font and its place in the stack.
    void AdoptWindow(TControl& control, HWND child);
    // A native window of a control is about to go.
    void DropWindow(HWND child);
    // Sends the form's font to a control's windows.
    void ApplyFont(TControl& control);
    void RemoveControl(TControl& control);
    // At the application's end: the form's window goes with all its children in one native
    // call, and the control objects, destroyed after it as ever, find no window left to destroy.
    void DestroyWithControls();
    // Chooses the face the texts fit with and sends it to every control (FontFit.cpp).
    void FitFont();
    // Orders the native windows by tab order, which is how the dialog manager tabs: at once
    // while the form shows, else when it is shown.
    void Restack();
    void StackByTabOrder();
    // The controls in that order: tab stops by tab order, then the rest as they were made.
    std::vector<TControl*> ControlsInTabOrder() const;
    void FocusFirstControl();
    TControl* ControlOf(HWND window) const;

    TForm* form = nullptr;
    win32::TUniqueWindow window;
    // What the window is made with, until it is.
    std::wstring caption;
    RECT bounds{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    bool boundsSet = false;
    bool shown = false;    // once shown, new controls make their windows at once
    TFont designFont;      // as SetFont asked for it
    std::wstring faceName; // the face of `font`
    win32::TUniqueFont font;
    bool fontFitted = false; // chosen for the texts shown
    int dpi = 96;
    std::vector<TControl*> controls; // in creation order
    std::vector<HWND> stacked;       // the controls' windows as they are stacked, top first
    TMainMenu* menu = nullptr;
    HWND lastFocus = nullptr; // given back when the form is activated again, or asked for early
    WORD nextControlId = 100; // clear of IDOK and IDCANCEL, which the dialog manager sends
    bool restackPending = false;
};

struct TMainMenu::TImpl {
    // Runs the OnClick of the item with command `id`; false when no item has it.
    bool Command(WORD id);
    // The form's window has destroyed the bar and its submenus with it: the menu and its items
    // let go of their handles and of the form.
    void ForgetMenus();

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
// A control's state, its native window to be made of `windowClass` and the styles (visible
// child, and a control id, besides).
template <class TControlImpl>
std::unique_ptr<TControl::TImpl> MakeControl(const wchar_t* windowClass, DWORD style,
                                             DWORD exStyle = 0) {
    auto impl = std::make_unique<TControlImpl>();
    impl->windowClass = windowClass;
    impl->style = style;
    impl->exStyle = exStyle;
    return impl;
}

// The text a caption shows: "&" marks the access key and is not drawn, "&&" draws one "&".
std::wstring ShownText(std::wstring_view caption);

} // namespace win32

} // namespace quillmark::toolkit
