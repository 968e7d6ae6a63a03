// Quillmark's start-up as the benchmark measures it: the program's main block, with the quit
// request posted before the event loop runs, so the loop shows and paints the main window, runs
// one turn and ends. The product itself reads nothing that could ask for this.
#include "toolkit/Application.h"
#include "ui/Unit1.h"

int main() {
    quillmark::toolkit::TApplication app;
    app.Initialize();
    app.CreateForm<quillmark::ui::TSysstat2_Main_Form>();
    app.Terminate();
    app.Run();
    return 0;
}
