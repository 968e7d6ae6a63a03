#pragma once

// What the window's behaviour cases need from a back end: act on the real native controls as a
// user would, and read back what the user would see. One driver per back end (Qt, Win32); the
// cases themselves are shared and know nothing of either.

#include "toolkit/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::windowtests {

// A modal message as it stood on the screen before the driver dismissed it.
struct TMessage {
    std::string Text;
    std::string Caption;
    std::vector<std::string> Buttons; // the captions of its buttons, in order
    bool HasIcon = false;
    bool CentredOnScreen = false; // its centre within a few pixels of the screen's centre
};

class TWindowDriver {
public:
    virtual ~TWindowDriver() = default;

    // Input, sent to the native controls found by the toolkit names ("Edit1", "RadioGroup1").
    // Every modal message that opens while an action runs is recorded and dismissed with its OK
    // button, so actions never block; read them with NextMessage.
    virtual void TypeText(std::string_view control, std::string_view text) = 0; // key by key
    virtual void PressEnter(std::string_view control) = 0;
    // Puts `text` on the clipboard and pastes it into the control, as Ctrl+V does.
    virtual void Paste(std::string_view control, std::string_view text) = 0;
    // How long a paste the long-paste case makes: a megabyte, where the platform's edit field
    // takes one in reasonable time.
    virtual std::size_t LongPasteLength() const { return 1024 * 1024; }
    virtual void PressTab() = 0;                            // to whichever control has the focus
    virtual void ClickButton(std::string_view control) = 0; // a mouse click
    virtual void ClickRadioItem(std::string_view control, int index) = 0; // a mouse click
    virtual void ClickMenuItem(std::string_view item) = 0;                // "Exit1", "About2"
    virtual void CloseWindow() = 0; // as the frame's close box does

    // The oldest message recorded and not yet read, if any.
    virtual std::optional<TMessage> NextMessage() = 0;

    // Runs the application's event loop (TApplication::Run) and tells whether it ended by itself
    // within a few seconds; it is stopped otherwise.
    virtual bool EventLoopEnds() = 0;

    // What is on the screen.
    virtual std::string Text(std::string_view control) = 0; // edit text, label or button caption
    virtual std::vector<std::string> Lines(std::string_view listBox) = 0;
    virtual std::vector<std::string> RadioItems(std::string_view control) = 0;
    virtual int RadioIndex(std::string_view control) = 0; // -1 when none is checked
    virtual std::string GroupCaption(std::string_view control) = 0;
    virtual std::string FocusedControl() = 0; // the toolkit name; "" when none has the focus
    virtual std::string WindowCaption() = 0;
    virtual bool WindowHasIcon() = 0;
    // The menu bar's items, or the items of one item's submenu, as "Name=Caption" in order.
    virtual std::vector<std::string> MenuItems(std::string_view parent = {}) = 0;

    // Geometry in pixels at 96 DPI: a control within the client area (below the menu bar), the
    // window as its outer frame on the screen.
    virtual toolkit::TBounds ControlBounds(std::string_view control) = 0;
    virtual toolkit::TBounds WindowBounds() = 0;
};

} // namespace quillmark::windowtests
