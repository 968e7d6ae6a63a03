// TApplication on Win32: the title from the executable's file name, the event loop with the dialog
// manager's keyboard handling (Tab, arrows, Enter) for every form, Terminate as the thread's quit
// message, and the error box for a failed handler.
#include "toolkit/Application.h"
#include "platform/ProgramFile.h"
#include "toolkit/BackEnd.h"
#include "toolkit/win32/Win32Impl.h"

#include <cstdlib>

#if defined(__GLIBCXX__)
// libstdc++'s default terminate handler prints the escaping exception's demangled type to
// stderr. A window program has no stderr, every handler's exception is caught anyway, and the
// demangler it drags in is a large part of the executable (docs/windows.md): ours just ends
// the process.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif

namespace quillmark::toolkit {
namespace {

bool IsForm(HWND window) {
    wchar_t className[32]{};
    return window != nullptr && GetClassNameW(window, className, 32) > 0 &&
           lstrcmpW(className, win32::FormClassName) == 0;
}

} // namespace

void TApplication::TImpl::Dispatch(MSG& message) {
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (IsForm(root) && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

TApplication::TApplication() : impl_(std::make_unique<TImpl>()) {
    RegisterApplication(this);
    impl_->instance = GetModuleHandleW(nullptr);
}

TApplication::~TApplication() {
    // Each form's window goes whole, its children with it, before the form objects and their
    // controls are destroyed: one native call rather than one per child window.
    for (const auto& form : forms_)
        form->Impl().DestroyWithControls();
    forms_.clear();
    RegisterApplication(nullptr);
}

void TApplication::Initialize() {
    // No InitCommonControlsEx: the manifest asks for the common controls' version 6, and the
    // system loads it when the first control of one of its classes is created.
    title_ = TitleFromFileName(win32::Narrow(platform::ProgramFile()));
}

void TApplication::Run() {
    TForm* main = MainForm();
    if (main == nullptr)
        return;
    main->Show();
    MSG message{};
    // GetMessage gives 0 for the quit message and -1 when it fails; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        impl_->Dispatch(message);
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

void TApplication::ShowException(std::string_view message) noexcept {
    try {
        win32::ShowMessageBox(message, MB_ICONERROR);
    } catch (...) {
        // Out of memory while reporting: there is nothing left to tell the user with.
    }
}

} // namespace quillmark::toolkit
