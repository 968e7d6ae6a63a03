// The Qt window driver: real widgets found by object name, QTest key clicks and mouse clicks,
// QAction::trigger for the menu, and a watcher that reads and dismisses modal message boxes.
#include "tests/window/qt/QtWindowDriver.h"

#include "tests/window/WindowCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

#include <cstdlib>

namespace quillmark::windowtests {
namespace {

// Sends synthetic key and mouse events to the window's widgets and reads their state back as UTF-8
// strings. The constructor finds the window by its form's name and starts a short repeating timer.
// A message box runs its own event loop inside the action that opened it; the timer still fires
// there, and DismissModal records the box and closes it, so the action can return. Actions end
// with Settle, which lets queued events finish before anything is read. NextMessage hands out the
// recorded messages oldest first, and a widget that is missing or of the wrong type ends the case
// through Fail.
QString ToQ(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string FromQ(const QString& text) {
    return text.toUtf8().toStdString();
}

// Being noreturn, it lets callers use a pointer right after the null check and lets Text end
// without a return. The file and line reported are those of this function, so the message itself
// must say what was wrong.
[[noreturn]] void Fail(const std::string& message) {
    throw ECheckFailure(message, __FILE__, __LINE__);
}

// Both the name and the type must match, so another top-level widget of the same name is passed
// over. Returns nullptr when nothing fits and leaves the report to the constructor.
QMainWindow* FindWindow(const std::string& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == ToQ(name))
            if (auto* window = qobject_cast<QMainWindow*>(widget))
                return window;
    return nullptr;
}

// The position in the result serves as the item index, so this relies on the buttons being
// children of the group in item order.
std::vector<QRadioButton*> RadioButtons(QGroupBox& group) {
    const auto found = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

} // namespace

TQtWindowDriver::TQtWindowDriver(toolkit::TApplication& application, toolkit::TForm& form)
    : application_(application), window_(FindWindow(form.Name())) {
    if (window_ == nullptr)
        Fail("no window named " + form.Name());
    // Keyboard focus needs an active window; without this wait the focus checks and the Tab key
    // would depend on timing.
    if (!QTest::qWaitForWindowActive(window_))
        Fail("the window did not become active");
    watcher_.setInterval(5);
    // The lambda holds this, so the driver must stay at its address for as long as the timer runs.
    QObject::connect(&watcher_, &QTimer::timeout, [this] { DismissModal(); });
    watcher_.start();
}

// Searches the whole widget tree below the window, not just its direct children. It throws instead
// of returning null, so callers use the reference at once.
QWidget& TQtWindowDriver::Control(std::string_view name) const {
    auto* widget = window_->findChild<QWidget*>(ToQ(name));
    if (widget == nullptr)
        Fail("no control named " + std::string(name));
    return *widget;
}

// The cast also accepts derived classes: asking for QAbstractButton takes push buttons and radio
// buttons alike.
template <class W> W& TQtWindowDriver::ControlAs(std::string_view name) const {
    auto* widget = qobject_cast<W*>(&Control(name));
    if (widget == nullptr)
        Fail(std::string(name) + " is not a " + W::staticMetaObject.className());
    return *widget;
}

// One handled event can post another, hence several rounds. Each returns early when nothing is
// pending and otherwise stops taking new events after 20 ms.
void TQtWindowDriver::Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void TQtWindowDriver::DismissModal() {
    QWidget* modal = QApplication::activeModalWidget();
    // A box that is not visible yet is left for a later tick, because its position is not final
    // before it is shown.
    if (modal == nullptr || !modal->isVisible())
        return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        // Recorded as a message too, so that the next message check fails on it, and closed so
        // that the case does not hang.
        messages_.push_back({"(a modal window that is not a message box)", "", {}, false, false});
        modal->close();
        return;
    }
    TMessage message;
    message.Text = FromQ(box->text());
    message.Caption = FromQ(box->windowTitle());
    for (QAbstractButton* button : box->buttons())
        message.Buttons.push_back(FromQ(button->text()));
    // A box can carry a standard icon or a pixmap of its own; either one counts.
    message.HasIcon = box->icon() != QMessageBox::NoIcon || !box->iconPixmap().isNull();
    const QPoint screenCentre = box->screen()->availableGeometry().center();
    const QPoint boxCentre = box->frameGeometry().center();
    // Allows two pixels each way: centres at 959 and 961 pass, 959 and 962 do not.
    message.CentredOnScreen = std::abs(screenCentre.x() - boxCentre.x()) <= 2 &&
                              std::abs(screenCentre.y() - boxCentre.y()) <= 2;
    // Recorded before the click below, which ends the box; nothing may be read from it afterwards.
    messages_.push_back(std::move(message));

    // Falls back from OK to the first button, and to reject() when there are no buttons, so that a
    // box cannot stay open and block the action that opened it.
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok == nullptr && !box->buttons().isEmpty())
        ok = box->buttons().front();
    if (ok != nullptr)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->reject();
}

void TQtWindowDriver::TypeText(std::string_view control, std::string_view text) {
    auto& edit = ControlAs<QLineEdit>(control);
    // A click would also move the text cursor, so a field that has the focus is left alone and
    // typing goes on where it stopped: "x" after "12" gives "12x".
    if (!edit.hasFocus())
        QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClicks(&edit, ToQ(text));
    Settle();
}

// The key goes straight to the named widget, whether or not it has the focus. Key_Return is the
// main Enter key; the keypad's is Key_Enter.
void TQtWindowDriver::PressEnter(std::string_view control) {
    QTest::keyClick(&Control(control), Qt::Key_Return);
    Settle();
}

void TQtWindowDriver::Paste(std::string_view control, std::string_view text) {
    auto& edit = ControlAs<QLineEdit>(control);
    // Replaces the clipboard's contents, and must do so before the key press. The text then
    // arrives as one insertion, which keeps a megabyte practical where single key clicks would
    // not.
    QGuiApplication::clipboard()->setText(ToQ(text));
    if (!edit.hasFocus())
        QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    Settle();
}

void TQtWindowDriver::PressTab() {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window_.data(), Qt::Key_Tab);
    Settle();
}

void TQtWindowDriver::ClickButton(std::string_view control) {
    QTest::mouseClick(&ControlAs<QAbstractButton>(control), Qt::LeftButton);
    Settle();
}

void TQtWindowDriver::ClickRadioItem(std::string_view control, int index) {
    const auto buttons = RadioButtons(ControlAs<QGroupBox>(control));
    // Checked before the cast below, where -1 would turn into a huge index.
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        Fail(std::string(control) + " has no item " + std::to_string(index));
    QRadioButton* button = buttons[static_cast<std::size_t>(index)];
    // Where a user clicks: on the round indicator, not the empty end of the row.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The style decides where the indicator lies, so its rectangle is asked for and not assumed;
    // the result is in the button's own coordinates, as mouseClick expects.
    const QRect clickable =
        button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, clickable.center());
    Settle();
}

void TQtWindowDriver::ClickMenuItem(std::string_view item) {
    auto* action = window_->findChild<QAction*>(ToQ(item));
    if (action == nullptr)
        Fail("no menu item named " + std::string(item));
    // trigger() does nothing on a disabled action, so without this check the case would fail later
    // for a less obvious reason.
    if (!action->isEnabled() || !action->isVisible())
        Fail("menu item " + std::string(item) + " cannot be chosen");
    action->trigger();
    Settle();
}

void TQtWindowDriver::CloseWindow() {
    window_->close();
    Settle();
}

std::optional<TMessage> TQtWindowDriver::NextMessage() {
    // Gives a box that is just opening the time to be recorded, so an empty result means more than
    // that the queue was empty at the moment of the call.
    Settle();
    if (messages_.empty())
        return std::nullopt;
    TMessage message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

bool TQtWindowDriver::EventLoopEnds() {
    bool stopped = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The flag, not the exit code, tells a forced stop from a normal end. The timer is local: when
    // Run returns early it is destroyed with the function and cannot fire later into a dead
    // reference.
    QObject::connect(&watchdog, &QTimer::timeout, [&stopped] {
        stopped = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    application_.Run();
    return !stopped;
}

std::string TQtWindowDriver::Text(std::string_view control) {
    QWidget& widget = Control(control);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return FromQ(edit->text());
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return FromQ(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return FromQ(button->text());
    Fail(std::string(control) + " shows no text");
}

std::vector<std::string> TQtWindowDriver::Lines(std::string_view listBox) {
    auto& list = ControlAs<QListWidget>(listBox);
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(FromQ(list.item(i)->text()));
    return lines;
}

std::vector<std::string> TQtWindowDriver::RadioItems(std::string_view control) {
    std::vector<std::string> items;
    for (const QRadioButton* button : RadioButtons(ControlAs<QGroupBox>(control)))
        items.push_back(FromQ(button->text()));
    return items;
}

// Goes through all the buttons instead of stopping at the first checked one, so that two checked
// at once are reported.
int TQtWindowDriver::RadioIndex(std::string_view control) {
    const auto buttons = RadioButtons(ControlAs<QGroupBox>(control));
    int checked = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]->isChecked())
            continue;
        if (checked != -1)
            Fail(std::string(control) + " has two items checked");
        checked = static_cast<int>(i);
    }
    return checked;
}

std::string TQtWindowDriver::GroupCaption(std::string_view control) {
    return FromQ(ControlAs<QGroupBox>(control).title());
}

// Climbs from the focused widget to the nearest ancestor with a name. The window itself is left
// out, so focus on the window alone gives "".
std::string TQtWindowDriver::FocusedControl() {
    // A radio button has no name of its own: it stands for its group.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr && widget != window_;
         widget = widget->parentWidget())
        if (!widget->objectName().isEmpty())
            return FromQ(widget->objectName());
    return {};
}

std::string TQtWindowDriver::WindowCaption() {
    return FromQ(window_->windowTitle());
}

// All three sizes must be present, and the icon must also yield a real picture. Qt falls back to
// the application's icon when the window has none of its own, so that one counts too.
bool TQtWindowDriver::WindowHasIcon() {
    const QIcon icon = window_->windowIcon();
    const auto sizes = icon.availableSizes();
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)})
        if (!sizes.contains(size))
            return false;
    return !icon.pixmap(32, 32).isNull();
}

std::vector<std::string> TQtWindowDriver::MenuItems(std::string_view parent) {
    QList<QAction*> actions;
    if (parent.empty()) {
        auto* bar = qobject_cast<QMenuBar*>(window_->menuWidget());
        if (bar == nullptr || !bar->isVisible())
            Fail("the window shows no menu bar");
        actions = bar->actions();
    } else {
        auto* action = window_->findChild<QAction*>(ToQ(parent));
        if (action == nullptr || action->menu() == nullptr)
            Fail("no submenu " + std::string(parent));
        actions = action->menu()->actions();
    }
    std::vector<std::string> items;
    for (const QAction* action : actions) {
        // A separator has neither name nor text and would appear as "=", so it cannot slip through
        // an exact comparison.
        std::string item = FromQ(action->objectName()) + "=" + FromQ(action->text());
        // A shortcut, check mark or picture would show up here.
        if (!action->shortcut().isEmpty() || action->isCheckable() || !action->icon().isNull())
            item += " (with extras)";
        items.push_back(std::move(item));
    }
    return items;
}

toolkit::TBounds TQtWindowDriver::ControlBounds(std::string_view control) {
    QWidget& widget = Control(control);
    // The client area starts below the menu bar, as a native window's does.
    const QWidget* menu = window_->menuWidget();
    if (menu == nullptr || !menu->isVisible())
        Fail("the window shows no menu bar");
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A menu bar 22 pixels
    // high from 0 has its bottom at 21, so the client area starts at 22 and a widget at 70 in the
    // window is reported at 48.
    const int clientTop = menu->geometry().bottom() + 1;
    const QPoint origin = widget.mapTo(window_.data(), QPoint(0, 0));
    return {origin.x(), origin.y() - clientTop, widget.width(), widget.height()};
}

toolkit::TBounds TQtWindowDriver::WindowBounds() {
    // frameGeometry() includes the title bar and borders and is in screen coordinates; geometry()
    // would leave the frame out.
    const QRect frame = window_->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

} // namespace quillmark::windowtests
