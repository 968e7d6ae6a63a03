// The program: the application object, the main window, the event loop.
#include "Application.h"
#include "Unit1.h"

int main() {
    quillmark::toolkit::TApplication app;
    app.Initialize();
    app.CreateForm<quillmark::ui::TSysstat2_Main_Form>();
    app.Run();
    return 0;
}
