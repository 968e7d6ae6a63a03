#pragma once

// The window's behaviour, written once for every back end. A runner creates the application and
// the case's form, shows it, wraps both in its driver and runs the case; a failed check throws
// ECheckFailure (WindowCheck.h).

#include "tests/window/WindowDriver.h"
#include "toolkit/Application.h"

#include <span>
#include <string_view>

namespace quillmark::windowtests {

struct TWindowCase {
    const char* Name;
    // Creates the case's main form in the application (the real window, or one with a handler
    // made to fail).
    toolkit::TForm& (*CreateForm)(toolkit::TApplication& application);
    void (*Run)(TWindowDriver& driver);
};

std::span<const TWindowCase> WindowCases();

// Every runner executable is named "QuillmarkWindow.Tests" (".exe" on Windows), so its title, the
// caption of every message box, differs from the window's caption "Quillmark".
inline constexpr std::string_view ExpectedTitle = "Quillmarkwindow";

} // namespace quillmark::windowtests
