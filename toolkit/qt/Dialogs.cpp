// Qt back end: the modal message box, used by ShowMessage and by the report of a failed handler.
#include "toolkit/Dialogs.h"
#include "toolkit/Application.h"
#include "toolkit/qt/QtImpl.h"

#include <QAbstractButton>

namespace quillmark::toolkit {

int ExecMessageBox(QMessageBox::Icon icon, std::string_view caption, std::string_view text) {
    // Without a parent QDialog centres the box on the screen; Qt still makes the active window its
    // transient parent, so the window manager keeps it above the program's window.
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Some styles put a pixmap on dialog buttons; the message shows nothing but its text and OK.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    return box.exec();
}

void ShowMessage(std::string_view text) {
    ExecMessageBox(QMessageBox::NoIcon, Application().Title(), text);
}

} // namespace quillmark::toolkit
