#pragma once

// The Qt back end's private state behind each toolkit class, and the small conversions every
// control file shares. Only toolkit/qt includes this.

#include "toolkit/Application.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/Geometry.h"
#include "toolkit/Menu.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::toolkit {

// Toolkit texts are UTF-8.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}

// Qt's device-independent pixels are pixels at 96 DPI: Qt multiplies them by the screen's device
// pixel ratio on high-DPI screens, so the design's numbers go through unchanged.
// A negative width or height counts as 0.
inline QRect ToQRect(const TBounds& bounds) {
    return {bounds.Left, bounds.Top, std::max(bounds.Width, 0), std::max(bounds.Height, 0)};
}
inline TBounds FromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

struct TApplication::TImpl {
    TImpl();

    // QApplication keeps references to argc and argv for its lifetime; it sees the program's name
    // and nothing the user typed.
    std::string programName;
    std::array<char*, 2> argv{};
    int argc = 1;
    std::unique_ptr<QApplication> app;
    QIcon icon;
    // Set when the posted quit request has been handled, so Run returns at once even if that
    // happened before the loop started.
    bool quitHandled = false;
};

// The top-level window: Windows' outer-frame geometry kept across frame changes, and closing it
// ends the program when it is the main form.
class TFormWindow : public QMainWindow {
public:
    explicit TFormWindow(TForm& form);

    void SetOuterBounds(const TBounds& bounds);
    TBounds OuterBounds() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QMargins FrameMargins() const;
    void FitToOuterBounds();

    TForm& form_;
    TBounds designed_;
    QMargins fittedMargins_; // the frame the inside size was last fitted to
};

struct TForm::TImpl {
    explicit TImpl(TForm& form);

    std::unique_ptr<TFormWindow> window;
    QWidget* client = nullptr; // the central widget, owned by the window
    std::vector<TControl*> controls;
    TFont font;           // as SetFont asked for it, with its defaults
    bool fontSet = false; // SetFont has run: the form is born with the default font
    // Whether each face asked after is installed: fontconfig is slow to say a face is missing.
    std::map<std::string, bool, std::less<>> installedFaces;
    bool fontFitted = false; // the face has been chosen for the texts shown

    void UpdateTabOrder();
    // Chooses the face for the form's texts (FontFit.cpp) and sets it on the window.
    void FitFont();
};

struct TControl::TImpl {
    explicit TImpl(std::unique_ptr<QWidget> control) : widget(std::move(control)) {}

    // A child of the form's client area. Controls are destroyed before their form, so the control
    // deletes its widget (Qt then drops it from the parent) and the form never does it twice.
    std::unique_ptr<QWidget> widget;
    // The radio group's buttons come after the group box in the tab chain; every control knows
    // which native widgets stand for it there.
    std::vector<QWidget*> tabStops;
    // True while code, not the user, changes the control, so no event handler runs.
    bool settingFromCode = false;
    // A label's later captions, which the form's font must fit too.
    std::vector<std::string> captionsToFit;
};

// A new native control of type W, parented to the form's client area and named after the control.
template <class W> std::unique_ptr<W> NewControlWidget(TForm& form) {
    return std::make_unique<W>(form.Impl().client);
}

template <class W> W& WidgetOf(const TControl& control) {
    return static_cast<W&>(*control.Impl().widget);
}

struct TMainMenu::TImpl {
    QPointer<QMenuBar> menuBar; // owned by the form's window
};

struct TMenuItem::TImpl {
    // A menu-bar item owns the QMenu it opens; an item in a submenu owns its QAction and gets a
    // QMenu of its own once an item is created below it.
    std::unique_ptr<QMenu> menu;
    std::unique_ptr<QAction> action;

    QAction& Action() const { return action ? *action : *menu->menuAction(); }
};

// FontFit.cpp: the face and pixel size the form's texts fit with, chosen by ChooseFont
// (FontChoice.h) with QFontMetrics' measure; and the face the form has until then, its first
// installed one at the same size, nothing measured.
QFont FittingFont(TForm::TImpl& form);
QFont FirstInstalledFont(TForm::TImpl& form);

// The modal box of ShowMessage and of the error report: parentless, so Qt centres it on the screen
// rather than over the window, application-modal, plain text, one OK button.
int ExecMessageBox(QMessageBox::Icon icon, std::string_view caption, std::string_view text);

} // namespace quillmark::toolkit
