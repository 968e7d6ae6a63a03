#pragma once

// The window driver for the Win32 back end: finds the native controls through the toolkit's
// objects, sends them the messages the keyboard and the mouse would, and runs them through the
// application's own dispatch (the dialog manager included). Modal message boxes are read and
// dismissed by a timer that also ticks inside their modal loops.

#include "tests/window/WindowDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <deque>
#include <memory>

namespace quillmark::toolkit {
class TControl;
class TMenuItem;
} // namespace quillmark::toolkit

namespace quillmark::windowtests {

class TWin32WindowDriver : public TWindowDriver {
public:
    // The form must be shown.
    TWin32WindowDriver(toolkit::TApplication& application, toolkit::TForm& form);
    ~TWin32WindowDriver() override;

    void TypeText(std::string_view control, std::string_view text) override;
    void PressEnter(std::string_view control) override;
    void Paste(std::string_view control, std::string_view text) override;
    // A megabyte on Windows. Under Wine 128 KiB, four times the EDIT control's old limit: Wine's
    // EDIT shapes its whole line again on every change, which takes minutes for a megabyte.
    std::size_t LongPasteLength() const override;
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

    struct TState; // the native helper window and what the timer has seen

private:
    toolkit::TControl& Control(std::string_view name) const;
    toolkit::TMenuItem& MenuItem(std::string_view name) const;
    // Dispatches every message waiting, as the event loop would, until the queue is empty; a
    // quit request is left in the queue for the event loop.
    void Settle();

    toolkit::TApplication& application_;
    toolkit::TForm& form_;
    std::unique_ptr<TState> state_;
};

} // namespace quillmark::windowtests
