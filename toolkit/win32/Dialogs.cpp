// ShowMessage on Win32: a task-modal MessageBoxW with one OK button, moved to the centre of the
// screen by a CBT hook as it opens (a message box centres itself on its owner), captioned with
// the application's title.
#include "toolkit/Dialogs.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit {
namespace {

bool IsDialogBox(HWND window) {
    wchar_t className[16]{};
    return GetClassNameW(window, className, 16) > 0 && lstrcmpW(className, L"#32770") == 0;
}

void Centre(HWND box) {
    auto& impl = Application().Impl();
    // Only once: a box the user has moved stays where they put it.
    if (box == impl.centredBox || !IsDialogBox(box))
        return;
    impl.centredBox = box;
    RECT rect{};
    GetWindowRect(box, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    SetWindowPos(box, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CentreOnScreen(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        try {
            Centre(reinterpret_cast<HWND>(wParam));
        } catch (...) {
            // Called from inside MessageBoxW: a box off-centre is better than unwinding there.
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

namespace win32 {

void ShowMessageBox(std::string_view text, UINT icon) {
    TApplication& application = Application();
    auto& impl = application.Impl();
    const std::wstring wideText = Widen(text);
    const std::wstring caption = Widen(application.Title());

    // A box opened while another is showing gets its own hook and centring.
    const HHOOK outerHook = impl.centreHook;
    const HWND outerBox = impl.centredBox;
    impl.centreHook = SetWindowsHookExW(WH_CBT, CentreOnScreen, nullptr, GetCurrentThreadId());
    impl.centredBox = nullptr;
    // No owner and task-modal: every window of the program waits, whichever is active.
    MessageBoxW(nullptr, wideText.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL | icon);
    if (impl.centreHook != nullptr)
        UnhookWindowsHookEx(impl.centreHook);
    impl.centreHook = outerHook;
    impl.centredBox = outerBox;
}

} // namespace win32

void ShowMessage(std::string_view text) {
    win32::ShowMessageBox(text, 0);
}

} // namespace quillmark::toolkit
