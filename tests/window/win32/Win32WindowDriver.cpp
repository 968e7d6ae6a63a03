// The Win32 window driver: keyboard and mouse messages posted to the native controls, settled
// through TApplication's dispatch; message boxes found among the thread's "#32770" windows.
#include "tests/window/win32/Win32WindowDriver.h"

#include "toolkit/win32/Win32Impl.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quillmark::windowtests {

using toolkit::win32::Narrow;
using toolkit::win32::Widen;
using toolkit::win32::WindowText;

namespace {

constexpr UINT_PTR WatchTimer = 1;  // looks for message boxes
constexpr UINT_PTR LoopTimeout = 2; // stops an event loop that does not end by itself
constexpr UINT WatchIntervalMs = 10;
constexpr UINT LoopTimeoutMs = 5000;
constexpr int MessageTextId = 0xFFFF; // the text of a MessageBox

std::string ClassName(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return Narrow(name);
}

// What the user reads on a button: its caption without the access-key marks.
std::string ButtonCaption(HWND button) {
    std::string caption = WindowText(button);
    // Erases every ampersand, so "&Yes" reads as "Yes".
    std::erase(caption, '&');
    return caption;
}

// Reads the live box through its child windows, so it has to run while the box is still up;
// buttons are listed in the children's stacking order, top first.
TMessage ReadMessageBox(HWND box) {
    TMessage message;
    wchar_t text[4096]{};
    GetDlgItemTextW(box, MessageTextId, text, 4096);
    message.Text = Narrow(text);
    message.Caption = WindowText(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        const std::string kind = ClassName(child);
        // Window class names are case-insensitive, and the system may report "Button" or "BUTTON",
        // hence the comparison without case.
        if (lstrcmpiA(kind.c_str(), "Button") == 0)
            message.Buttons.push_back(ButtonCaption(child));
        // An icon is a static control of the SS_ICON kind that holds one (0x14 on Windows).
        if (lstrcmpiA(kind.c_str(), "Static") == 0 &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0)
            message.HasIcon = true;
    }
    RECT rect{};
    GetWindowRect(box, &rect);
    const int centreX = (rect.left + rect.right) / 2;
    const int centreY = (rect.top + rect.bottom) / 2;
    // Two pixels of slack absorb the rounding of the halves: on a screen 1920 wide, a centre from
    // 958 to 962 passes.
    message.CentredOnScreen = std::abs(centreX - GetSystemMetrics(SM_CXSCREEN) / 2) <= 2 &&
                              std::abs(centreY - GetSystemMetrics(SM_CYSCREEN) / 2) <= 2;
    return message;
}

// Builds the lParam of a key message: repeat count 1 in the low word, the scan code from bit 16,
// and for a release bits 30 and 31 (was down, now going up). With scan code 0x1C, a press gives
// 0x001C0001 and a release 0xC01C0001.
LPARAM KeyData(UINT virtualKey, bool up) {
    const LPARAM scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    return 1 | (scanCode << 16) | (up ? (LPARAM{3} << 30) : 0);
}

// Posted rather than sent, so the keys go through the queue and the application's dispatch instead
// of straight into the window procedure. Nothing happens until the caller settles.
void PostKey(HWND window, UINT virtualKey) {
    PostMessageW(window, WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
    PostMessageW(window, WM_KEYUP, virtualKey, KeyData(virtualKey, true));
}

// Aims at the middle of the client area in the window's own coordinates: 75 by 25 gives (37, 12).
// The real mouse pointer is neither moved nor consulted.
void PostClick(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const LPARAM centre =
        MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    // The key-state word is 0 here because the left button is no longer held when its release is
    // reported.
    PostMessageW(window, WM_LBUTTONUP, 0, centre);
}

// Turns device pixels back into design units as left, top, width and height. The size is measured
// in device pixels first and unscaled by itself, so it is not a difference of two rounded edges.
toolkit::TBounds Unscaled(const RECT& rect, int dpi) {
    using toolkit::win32::Unscale;
    return {Unscale(rect.left, dpi), Unscale(rect.top, dpi), Unscale(rect.right - rect.left, dpi),
            Unscale(rect.bottom - rect.top, dpi)};
}

} // namespace

// What the window callbacks share with the driver. The helper window keeps a raw pointer to it, so
// it must stay at one address and outlive that window.
struct TWin32WindowDriver::TState {
    // Runs from whichever loop dispatches the helper's timer messages, including the modal loop of
    // a message box. That is how a box gets answered while the call that opened it is still
    // blocked. The pointer is null for messages that arrive during window creation.
    static LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* state = reinterpret_cast<TState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_TIMER && state != nullptr) {
            if (wParam == WatchTimer)
                state->Watch();
            else if (wParam == LoopTimeout) {
                // Set before the quit is posted, so EventLoopEnds can tell this forced end from
                // one the program caused.
                state->loopTimedOut = true;
                PostQuitMessage(0);
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // An EnumThreadWindows callback: `found` is the address of the caller's HWND, and returning
    // FALSE stops at the first visible dialog.
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        if (IsWindowVisible(window) && ClassName(window) == "#32770") {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    // Records the message box that is showing, once, and presses its OK button.
    void Watch() {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
        // The answer is only posted, so the same box can still be visible at the next tick;
        // without the comparison it would be recorded twice.
        if (box == nullptr || box == dismissed)
            return;
        dismissed = box;
        messages.push_back(ReadMessageBox(box));
        HWND ok = GetDlgItem(box, IDOK);
        // A box without a control under the OK id gets the Cancel command with a null control
        // handle instead.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(ok ? IDOK : IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(ok));
    }

    HWND helper = nullptr;
    HWND dismissed = nullptr;
    bool loopTimedOut = false;
    // Oldest first: Watch appends and NextMessage takes from the front.
    std::deque<TMessage> messages;
};

TWin32WindowDriver::TWin32WindowDriver(toolkit::TApplication& application, toolkit::TForm& form)
    : application_(application), form_(form), state_(std::make_unique<TState>()) {
    WNDCLASSW helperClass{};
    helperClass.lpfnWndProc = TState::HelperProc;
    helperClass.hInstance = GetModuleHandleW(nullptr);
    helperClass.lpszClassName = L"QuillmarkTestDriver";
    RegisterClassW(&helperClass); // fails harmlessly when a previous driver registered it
    // A message-only window: it never appears on the screen and exists here to receive timers and
    // to own the clipboard.
    state_->helper = CreateWindowExW(0, helperClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr, helperClass.hInstance, nullptr);
    if (state_->helper == nullptr)
        throw std::runtime_error("cannot create the driver's helper window");
    // Stored before the timer starts, so the first tick already finds its state.
    SetWindowLongPtrW(state_->helper, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_.get()));
    SetTimer(state_->helper, WatchTimer, WatchIntervalMs, nullptr);
    Settle();
}

// Destroying the window also ends its timers. This happens before the members are released, so no
// callback can reach a freed state.
TWin32WindowDriver::~TWin32WindowDriver() {
    DestroyWindow(state_->helper);
}

// Handles messages until the queue is empty, including those posted by the handlers themselves. It
// does not wait for timers that are not yet due.
void TWin32WindowDriver::Settle() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Peeking has taken the quit message off the queue, so it is posted again for a later
            // Run to find. Returning at once matters: another turn of this loop would fetch it
            // again, without end.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        application_.Impl().Dispatch(message);
    }
}

toolkit::TControl& TWin32WindowDriver::Control(std::string_view name) const {
    for (toolkit::TControl* control : form_.Impl().controls)
        if (control->Name() == name)
            return *control;
    throw std::invalid_argument("no control named " + std::string(name));
}

toolkit::TMenuItem& TWin32WindowDriver::MenuItem(std::string_view name) const {
    if (form_.Impl().menu != nullptr)
        for (toolkit::TMenuItem* item : form_.Impl().menu->Impl().items)
            if (item->Name() == name)
                return *item;
    throw std::invalid_argument("no menu item named " + std::string(name));
}

void TWin32WindowDriver::TypeText(std::string_view control, std::string_view text) {
    HWND window = Control(control).Impl().window.get();
    // Sends one WM_CHAR for each UTF-16 unit, so a character beyond the basic plane takes two.
    // Settling after each lets the control's handlers see every intermediate text.
    for (const wchar_t unit : Widen(text)) {
        PostMessageW(window, WM_CHAR, unit, 1);
        Settle();
    }
}

void TWin32WindowDriver::PressEnter(std::string_view control) {
    PostKey(Control(control).Impl().window.get(), VK_RETURN);
    Settle();
}

void TWin32WindowDriver::Paste(std::string_view control, std::string_view text) {
    const std::wstring wide = Widen(text);
    // Clipboard data must be movable memory, with room for the terminator: "abc" needs (3 + 1) * 2
    // = 8 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (memory == nullptr)
        throw std::runtime_error("no memory for the clipboard");
    auto* units = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(wide.begin(), wide.end(), units);
    units[wide.size()] = L'\0';
    GlobalUnlock(memory);
    // Opened in the helper's name, so that EmptyClipboard makes the helper the owner; with no
    // owner, setting the data would fail.
    if (!OpenClipboard(state_->helper)) {
        GlobalFree(memory);
        throw std::runtime_error("cannot open the clipboard");
    }
    EmptyClipboard();
    // On success the system owns the memory and it must not be freed here; only a refused block is
    // still ours.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
        GlobalFree(memory);
    CloseClipboard();
    // What Ctrl+V in an edit field comes to.
    HWND window = Control(control).Impl().window.get();
    ::SetFocus(window);
    PostMessageW(window, WM_PASTE, 0, 0);
    Settle();
}

std::size_t TWin32WindowDriver::LongPasteLength() const {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports wine_get_version and Windows' own does not. Under Wine the length is
    // 131072; elsewhere the base class decides.
    const bool underWine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    return underWine ? 128 * 1024 : TWindowDriver::LongPasteLength();
}

void TWin32WindowDriver::PressTab() {
    HWND focus = GetFocus();
    // Tab moves on from the focused control, so the key goes there; the form's window takes it
    // when this thread has no focus.
    PostKey(focus ? focus : form_.Impl().window.get(), VK_TAB);
    Settle();
}

void TWin32WindowDriver::ClickButton(std::string_view control) {
    PostClick(Control(control).Impl().window.get());
    Settle();
}

void TWin32WindowDriver::ClickRadioItem(std::string_view control, int index) {
    const auto windows = Control(control).Impl().Windows();
    // Entry 0 is the group box, so item i is entry i + 1: with three items there are four windows,
    // and index 3 is refused. The negative test is needed because -1 cast and incremented wraps to
    // 0, which would click the box.
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= windows.size())
        throw std::out_of_range("no such radio item");
    PostClick(windows[static_cast<std::size_t>(index) + 1]);
    Settle();
}

void TWin32WindowDriver::ClickMenuItem(std::string_view item) {
    const auto& impl = MenuItem(item).Impl();
    // What choosing the item sends, once the native menu has it.
    if (impl.id == 0 || GetMenuState(impl.parent, impl.id, MF_BYCOMMAND) == static_cast<UINT>(-1))
        throw std::invalid_argument("the menu has no command " + std::string(item));
    // A zero high word and a zero lParam mark the command as coming from a menu rather than a
    // control.
    PostMessageW(form_.Impl().window.get(), WM_COMMAND, MAKEWPARAM(impl.id, 0), 0);
    Settle();
}

void TWin32WindowDriver::CloseWindow() {
    // Takes the route of the system menu's Close command instead of destroying the window
    // directly, so the form's own close handling can run.
    PostMessageW(form_.Impl().window.get(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
}

// A box opened by a settled action was recorded and answered while that action was still being
// dispatched, so its message is already queued. An empty result means nothing is waiting.
std::optional<TMessage> TWin32WindowDriver::NextMessage() {
    Settle();
    if (state_->messages.empty())
        return std::nullopt;
    TMessage message = std::move(state_->messages.front());
    state_->messages.pop_front();
    return message;
}

// A quit that Settle put back ends Run straight away. If nothing ends it, the timeout does after
// five seconds and the result is false.
bool TWin32WindowDriver::EventLoopEnds() {
    state_->loopTimedOut = false;
    SetTimer(state_->helper, LoopTimeout, LoopTimeoutMs, nullptr);
    application_.Run();
    // A timer left running would later post a quit into some unrelated step.
    KillTimer(state_->helper, LoopTimeout);
    return !state_->loopTimedOut;
}

std::string TWin32WindowDriver::Text(std::string_view control) {
    return WindowText(Control(control).Impl().window.get());
}

std::vector<std::string> TWin32WindowDriver::Lines(std::string_view listBox) {
    HWND window = Control(listBox).Impl().window.get();
    std::vector<std::string> lines;
    const auto count = SendMessageW(window, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT also writes a terminator that LB_GETTEXTLEN does not count. For "abc" the
        // buffer holds 4 units and is then cut to the 3 that were copied.
        std::wstring text(static_cast<std::size_t>(SendMessageW(window, LB_GETTEXTLEN, i, 0)) + 1,
                          L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(window, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        lines.push_back(Narrow(text));
    }
    return lines;
}

std::vector<std::string> TWin32WindowDriver::RadioItems(std::string_view control) {
    const auto windows = Control(control).Impl().Windows();
    std::vector<std::string> items;
    for (std::size_t i = 1; i < windows.size(); ++i)
        items.push_back(WindowText(windows[i]));
    return items;
}

// Skips the box at entry 0, so a check mark on entry 2 gives index 1; -1 means no item is checked.
int TWin32WindowDriver::RadioIndex(std::string_view control) {
    const auto windows = Control(control).Impl().Windows();
    for (std::size_t i = 1; i < windows.size(); ++i)
        if (SendMessageW(windows[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i) - 1;
    return -1;
}

std::string TWin32WindowDriver::GroupCaption(std::string_view control) {
    return WindowText(Control(control).Impl().Windows().front());
}

std::string TWin32WindowDriver::FocusedControl() {
    // By the name the native window carries, as a tool outside the program would see it.
    HWND focus = GetFocus();
    // Only direct children of the form count; focus on the form itself or in another window gives
    // an empty name.
    if (focus == nullptr || GetParent(focus) != form_.Impl().window.get())
        return {};
    return toolkit::win32::NativeName(focus);
}

std::string TWin32WindowDriver::WindowCaption() {
    return WindowText(form_.Impl().window.get());
}

bool TWin32WindowDriver::WindowHasIcon() {
    // The icon must be the program's own, not the system's stand-in.
    HWND window = form_.Impl().window.get();
    auto* shown = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
    // LR_SHARED returns the same handle for repeated loads of one resource, which is what makes
    // comparing handles meaningful; a shared icon must not be destroyed here.
    auto* own = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                              GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_SHARED));
    return shown != nullptr && own != nullptr && shown == own;
}

std::vector<std::string> TWin32WindowDriver::MenuItems(std::string_view parent) {
    const auto& menu = form_.Impl().menu;
    if (menu == nullptr)
        return {};
    // An empty parent stands for the menu bar; otherwise the named item's popup is listed.
    HMENU native =
        parent.empty() ? GetMenu(form_.Impl().window.get()) : MenuItem(parent).Impl().popup;
    std::vector<std::string> items;
    const int count = native ? GetMenuItemCount(native) : 0;
    for (int position = 0; position < count; ++position) {
        wchar_t caption[256]{};
        GetMenuStringW(native, static_cast<UINT>(position), caption, 256, MF_BYPOSITION);
        HMENU submenu = GetSubMenu(native, position);
        const UINT id = GetMenuItemID(native, position);
        std::string name = "?";
        // An entry that opens a submenu has no command id of its own, so it is matched by popup
        // handle and the others by id. The name stays "?" when no item matches.
        for (toolkit::TMenuItem* item : menu->Impl().items)
            if ((submenu && item->Impl().popup == submenu) || (!submenu && item->Impl().id == id))
                name = item->Name();
        items.push_back(name + "=" + Narrow(caption));
    }
    return items;
}

toolkit::TBounds TWin32WindowDriver::ControlBounds(std::string_view control) {
    RECT rect{};
    GetWindowRect(Control(control).Impl().window.get(), &rect);
    // Converts both corners from screen to the form's client coordinates; WindowBounds stays in
    // screen coordinates.
    MapWindowPoints(nullptr, form_.Impl().window.get(), reinterpret_cast<POINT*>(&rect), 2);
    return Unscaled(rect, form_.Impl().dpi);
}

toolkit::TBounds TWin32WindowDriver::WindowBounds() {
    RECT rect{};
    GetWindowRect(form_.Impl().window.get(), &rect);
    return Unscaled(rect, form_.Impl().dpi);
}

} // namespace quillmark::windowtests
