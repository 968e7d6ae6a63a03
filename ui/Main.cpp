// The program: --help and --version, then the application object, the main window, the event
// loop.
#include "toolkit/Application.h"
#include "toolkit/Console.h"
#include "ui/CommandLine.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace quillmark;
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto answer = ui::CommandLineAnswer(args)) {
        toolkit::WriteToUser(*answer);
        return 0;
    }
    try {
        toolkit::TApplication app;
        app.Initialize();
        app.CreateForm<ui::TSysstat2_Main_Form>();
        app.Run();
    } catch (const toolkit::EDisplayUnavailable& error) {
        // fputs, not fprintf: mingw's own printf would make the Windows executable much larger
        // (docs/windows.md).
        std::fputs((ui::NoDisplayLine(error.what()) + "\n").c_str(), stderr);
        return 1;
    }
    return 0;
}
