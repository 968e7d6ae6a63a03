#pragma once

// The window driver for the Qt back end: finds the real widgets by object name and drives them
// with QtTest's simulated keys and clicks.

#include "tests/window/WindowDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace quillmark::windowtests {

class TQtWindowDriver : public TWindowDriver {
public:
    // The form must be shown; waits until its window is active.
    TQtWindowDriver(toolkit::TApplication& application, toolkit::TForm& form);

    void TypeText(std::string_view control, std::string_view text) override;
    void PressEnter(std::string_view control) override;
    void Paste(std::string_view control, std::string_view text) override;
    void PressTab() override;
    void ClickButton(std::string_view control) override;
    void ClickRadioItem(std::string_view control, int index) override;
    void ClickMenuItem(std::string_view item) override;
    void CloseWindow() override;

    std::optional<TMessage> NextMessage() override;
    bool EventLoopEnds() override;

    std::string Text(std::string_view control) override;
    std::vector<std::string> Lines(std::string_view listBox) override;
    std::vector<std::string> RadioItems(std::string_view control) override;
    int RadioIndex(std::string_view control) override;
    std::string GroupCaption(std::string_view control) override;
    std::string FocusedControl() override;
    std::string WindowCaption() override;
    bool WindowHasIcon() override;
    std::vector<std::string> MenuItems(std::string_view parent) override;

    toolkit::TBounds ControlBounds(std::string_view control) override;
    toolkit::TBounds WindowBounds() override;

private:
    QWidget& Control(std::string_view name) const;
    template <class W> W& ControlAs(std::string_view name) const;
    // Lets the events the last action caused run, the watcher's included.
    void Settle();
    // Runs on a timer, also inside a modal box's own event loop: records and dismisses it.
    void DismissModal();

    toolkit::TApplication& application_;
    QPointer<QMainWindow> window_;
    QTimer watcher_;
    std::deque<TMessage> messages_;
};

} // namespace quillmark::windowtests
