// The main window's behaviour as a user meets it, shared by the Qt and the Win32 runners.
#include "tests/window/WindowCases.h"

#include "catalogue/ColumnTable.h"
#include "tests/window/WindowCheck.h"
#include "ui/Unit1.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmark::windowtests {
namespace {

using Lines = std::vector<std::string>;

// Checks the main window through the TWindowDriver interface alone, so the same cases run on each
// back end. Every case function sits in the Cases table beside the function that creates its form,
// and WindowCases hands that table to a runner. A case acts on named controls, reads the screen
// back and takes recorded messages from the driver's queue. Reading a message consumes it, so
// messages are checked in the order they appear, and a closing CheckNoMessage shows that nothing
// else was reported. The first failed check throws and ends the case.
const std::string ValidDataMessage = "Please enter valid data";

// Column 2, sysdatabases.status, value 12: masks 4 and 8.
const Lines Status12 = {"4 - select into/bulkcopy", "8 - trunc log on chkpt"};
// Column 3, sysdatabases.status2, value 12; a cut "0...01" would give "1 - abort tran on log full".
const Lines Status2Of12 = {"4 - auto identity", "8 - identity in nonunique index"};

// CreateForm is a template on the form type; wrapping it in a function that returns the base class
// gives each table row the same pointer type.
toolkit::TForm& CreateMainForm(toolkit::TApplication& application) {
    return application.CreateForm<ui::TSysstat2_Main_Form>();
}

// The real window with two handlers that fail: the button with a standard exception, the radio
// group with something that is not one.
class TFailingForm : public ui::TSysstat2_Main_Form {
public:
    // The base constructor has already run here, so these assignments win over any handler it set;
    // the other controls keep theirs.
    TFailingForm() {
        Button1.OnClick = [](toolkit::TObject&) {
            throw std::runtime_error("disk on fire");
        };
        // An int does not derive from std::exception, so a catch of that type misses it; the case
        // expects the text "Unknown exception" instead.
        RadioGroup1.OnClick = [](toolkit::TObject&) {
            throw 42;
        };
    }
};

toolkit::TForm& CreateFailingForm(toolkit::TApplication& application) {
    return application.CreateForm<TFailingForm>();
}

std::string Prompt(int column) {
    return std::string(catalogue::ColumnAt(column).Prompt);
}

// Takes a message off the queue if there is one. It throws directly instead of using QM_CHECK, so
// that the failure quotes the unexpected text and not just a condition.
void CheckNoMessage(TWindowDriver& driver) {
    const auto message = driver.NextMessage();
    if (message)
        throw ECheckFailure("unexpected message \"" + message->Text + "\"", __FILE__, __LINE__);
}

// The plain modal message: the title as caption, the text, one OK button, no icon, centred.
void CheckPlainMessage(TWindowDriver& driver, const std::string& text) {
    const auto message = driver.NextMessage();
    // Must come before the reads below: it throws on an empty optional, so message is not
    // dereferenced without a value.
    QM_CHECK(message.has_value());
    QM_CHECK_EQ(message->Text, text);
    QM_CHECK_EQ(message->Caption, std::string(ExpectedTitle));
    QM_CHECK_EQ(message->Buttons, Lines{"OK"});
    QM_CHECK_EQ(message->HasIcon, false);
    QM_CHECK(message->CentredOnScreen);
}

// Typing adds to what the field already holds; nothing is cleared first. Choose the column before
// calling this, because a change of column empties the field.
void LookUp(TWindowDriver& driver, std::string_view text) {
    driver.TypeText("Edit1", text);
    driver.PressEnter("Edit1");
}

void StartUpState(TWindowDriver& driver) {
    QM_CHECK_EQ(driver.WindowCaption(), "Quillmark");
    QM_CHECK(driver.WindowHasIcon());
    QM_CHECK_EQ(driver.GroupCaption("RadioGroup1"), "Bitmask columns");
    // The expected items follow the catalogue's order, so a radio index and a column number mean
    // the same thing in all the cases.
    Lines items;
    for (const auto& column : catalogue::Columns())
        items.emplace_back(column.ItemText);
    QM_CHECK_EQ(driver.RadioItems("RadioGroup1"), items);
    QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), 0);
    QM_CHECK_EQ(driver.Text("LabelCap"), Prompt(0));
    // The check above follows the catalogue; this one pins the wording, so a changed prompt for
    // column 0 is noticed.
    QM_CHECK_EQ(driver.Text("LabelCap"), "Please enter sysstat2 number from sysobjects table:");
    QM_CHECK_EQ(driver.Text("Label2"), "Meaning:");
    QM_CHECK_EQ(driver.Text("Button1"), "Description");
    QM_CHECK_EQ(driver.Text("Edit1"), "");
    QM_CHECK_EQ(driver.FocusedControl(), "Edit1");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Lines{});
    CheckNoMessage(driver);
}

void LayoutGeometry(TWindowDriver& driver) {
    struct TExpected {
        const char* Control;
        toolkit::TBounds Bounds;
    };
    // Left, top, width and height, in pixels at 96 DPI and relative to the client area below the
    // menu bar.
    const std::array<TExpected, 6> controls{{
        {"LabelCap", {160, 48, 141, 26}},
        {"Label2", {152, 184, 44, 13}},
        {"Edit1", {312, 48, 121, 21}},
        {"Button1", {312, 104, 75, 25}},
        {"ListBox1", {152, 200, 514, 161}},
        {"RadioGroup1", {8, 40, 137, 145}},
    }};
    // Calls CheckEqual directly so that a failure names the control; QM_CHECK_EQ would print the
    // same expression for all six.
    for (const auto& control : controls)
        CheckEqual(driver.ControlBounds(control.Control), control.Bounds, control.Control, __FILE__,
                   __LINE__);
    // This is the outer frame on the screen, not the client area. The extra parentheses are needed
    // because the preprocessor would split the braced list at its commas into several macro
    // arguments.
    QM_CHECK_EQ(driver.WindowBounds(), (toolkit::TBounds{232, 158, 696, 480}));
}

// The fourth Tab must come back to Edit1, which proves the cycle is closed. The radio group counts
// as a single stop, whichever of its buttons has the focus.
void TabOrder(TWindowDriver& driver) {
    QM_CHECK_EQ(driver.FocusedControl(), "Edit1");
    for (const char* next : {"Button1", "ListBox1", "RadioGroup1", "Edit1"}) {
        driver.PressTab();
        QM_CHECK_EQ(driver.FocusedControl(), next);
    }
}

// Whole lists are compared, so an added, missing or reordered item fails as well as a wrong
// caption.
void MenuStructure(TWindowDriver& driver) {
    QM_CHECK_EQ(driver.MenuItems(), (Lines{"File1=&File", "About1=&Help"}));
    QM_CHECK_EQ(driver.MenuItems("File1"), Lines{"Exit1=E&xit"});
    QM_CHECK_EQ(driver.MenuItems("About1"), Lines{"About2=&About"});
}

void EnterAndButtonGiveTheSameList(TWindowDriver& driver) {
    driver.ClickRadioItem("RadioGroup1", 2);
    LookUp(driver, "12");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    QM_CHECK_EQ(driver.Text("Edit1"), "12");
    driver.ClickButton("Button1");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    CheckNoMessage(driver);
}

// A lookup leaves "12" in the field, so each further Enter or click decodes it again. A list that
// was appended to would show four lines instead of two.
void EnterTwiceDoesNotDuplicate(TWindowDriver& driver) {
    driver.ClickRadioItem("RadioGroup1", 2);
    LookUp(driver, "12");
    driver.PressEnter("Edit1");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    driver.ClickButton("Button1");
    driver.ClickButton("Button1");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
}

void InvalidTextIsReported(TWindowDriver& driver) {
    // An empty field first, then text that is not a number.
    driver.PressEnter("Edit1");
    CheckPlainMessage(driver, ValidDataMessage);
    QM_CHECK_EQ(driver.Lines("ListBox1"), Lines{});

    // Fills the list with a valid lookup first; otherwise the later check for an empty list could
    // not show that the failed lookup cleared it.
    driver.ClickRadioItem("RadioGroup1", 2);
    LookUp(driver, "12");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    LookUp(driver, "x"); // "12x"
    CheckPlainMessage(driver, ValidDataMessage);
    QM_CHECK_EQ(driver.Lines("ListBox1"), Lines{});
    QM_CHECK_EQ(driver.Text("Edit1"), "12x");
    driver.ClickButton("Button1");
    CheckPlainMessage(driver, ValidDataMessage);
    QM_CHECK_EQ(driver.Text("Edit1"), "12x");
    CheckNoMessage(driver);
}

void ValidNumberAfterTheMessage(TWindowDriver& driver) {
    driver.ClickRadioItem("RadioGroup1", 2);
    driver.PressEnter("Edit1");
    CheckPlainMessage(driver, ValidDataMessage);
    // The rejected field was empty, so "$C" is its whole text now. C is 12, or 8 + 4, which gives
    // the same two lines as the decimal input.
    LookUp(driver, "$C"); // 12 in hexadecimal
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    CheckNoMessage(driver);
}

// Zero has no bit set, so no mask matches. Unlike an empty field it is valid input: the list stays
// empty and no message appears.
void NumberWithoutFlagsListsNothing(TWindowDriver& driver) {
    driver.ClickRadioItem("RadioGroup1", 1);
    LookUp(driver, "0");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Lines{});
    CheckNoMessage(driver);
}

void ColumnChangeResetsTheWindow(TWindowDriver& driver) {
    // In two's complement -1 has every bit set, so it matches a flag whichever bit that flag uses.
    // Column 0 is still selected from start-up and must give 23 lines.
    LookUp(driver, "-1");
    QM_CHECK_EQ(driver.Lines("ListBox1").size(), std::size_t{23});
    // Visits each of the columns 0 to 6 once and never picks the one already selected, since
    // choosing that again changes nothing. The start is column 0, so 0 comes last.
    for (const int column : {3, 1, 4, 6, 5, 2, 0}) {
        driver.ClickRadioItem("RadioGroup1", column);
        QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), column);
        QM_CHECK_EQ(driver.Text("Edit1"), "");
        QM_CHECK_EQ(driver.Lines("ListBox1"), Lines{});
        QM_CHECK_EQ(driver.Text("LabelCap"), Prompt(column));
        // Fill the list again, so the next change has something to clear.
        LookUp(driver, "-1");
        // The number of flags may differ between columns, so only a non-empty list is required
        // here.
        QM_CHECK(!driver.Lines("ListBox1").empty());
    }
    CheckNoMessage(driver);
}

void ChoosingTheSameColumnChangesNothing(TWindowDriver& driver) {
    driver.ClickRadioItem("RadioGroup1", 2);
    LookUp(driver, "12");
    // A second click on the checked item must not count as a change; if it did, the field and the
    // list would both be cleared.
    driver.ClickRadioItem("RadioGroup1", 2);
    QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), 2);
    QM_CHECK_EQ(driver.Text("Edit1"), "12");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    QM_CHECK_EQ(driver.Text("LabelCap"), Prompt(2));
}

void AboutShowsFiveLinesAndChangesNothing(TWindowDriver& driver) {
    // Leaves a column other than the first, a filled field and a filled list behind, so that any
    // reset caused by the box would show below.
    driver.ClickRadioItem("RadioGroup1", 2);
    LookUp(driver, "12");
    driver.ClickMenuItem("About2");
    CheckPlainMessage(driver, "Quillmark\r\n"
                              "Copyright (C) 2026 The Quillmark developers\r\n"
                              "https://quillmark.invalid/\r\n"
                              "version 1.1\r\n"
                              "Powered by RovorIruda ;-)");
    QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), 2);
    QM_CHECK_EQ(driver.Text("Edit1"), "12");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    QM_CHECK_EQ(driver.Text("LabelCap"), Prompt(2));
    CheckNoMessage(driver);
}

void ExitEndsTheEventLoop(TWindowDriver& driver) {
    LookUp(driver, "5");
    // The item is chosen before EventLoopEnds starts the loop, so Run must also end for a request
    // made earlier. A question box on the way out would be caught by CheckNoMessage.
    driver.ClickMenuItem("Exit1");
    QM_CHECK(driver.EventLoopEnds());
    CheckNoMessage(driver);
}

void ClosingTheWindowEndsTheEventLoop(TWindowDriver& driver) {
    driver.CloseWindow();
    QM_CHECK(driver.EventLoopEnds());
    CheckNoMessage(driver);
}

// An exception from a handler must become a message box, with what() as its text where there is
// one, and must not end the program.
void FailingHandlerIsReportedAndTheProgramCarriesOn(TWindowDriver& driver) {
    driver.ClickButton("Button1");
    auto message = driver.NextMessage();
    QM_CHECK(message.has_value());
    QM_CHECK_EQ(message->Text, "disk on fire");
    QM_CHECK_EQ(message->Caption, std::string(ExpectedTitle));
    QM_CHECK_EQ(message->Buttons, Lines{"OK"});

    driver.ClickRadioItem("RadioGroup1", 2);
    message = driver.NextMessage();
    QM_CHECK(message.has_value());
    QM_CHECK_EQ(message->Text, "Unknown exception");
    QM_CHECK_EQ(message->Caption, std::string(ExpectedTitle));

    // The selection took; the handlers that work still do.
    QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), 2);
    // The failing handler belongs to the radio group, while Enter in the field keeps its own.
    // Getting the lines of column 2 shows that the lookup follows the selection even though the
    // group's handler threw.
    LookUp(driver, "12");
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status12);
    CheckNoMessage(driver);
    driver.ClickMenuItem("Exit1");
    QM_CHECK(driver.EventLoopEnds());
}

// A number may have any count of leading zeros; a paste of a megabyte of them must be read whole,
// not cut to a prefix that is another number ("0...01").
void LongPasteIsDecodedWhole(TWindowDriver& driver) {
    driver.ClickRadioItem("RadioGroup1", 3);
    // The two digits complete the length: 1048576 gives 1048574 zeros and "12". LongPasteLength
    // must be at least 2, or the unsigned subtraction wraps round.
    const std::string zeros(driver.LongPasteLength() - 2, '0');
    driver.Paste("Edit1", zeros + "12");
    // Catches a field that cuts the paste before the number is decoded.
    QM_CHECK_EQ(driver.Text("Edit1").size(), zeros.size() + 2);
    driver.PressEnter("Edit1");
    CheckNoMessage(driver);
    QM_CHECK_EQ(driver.Lines("ListBox1"), Status2Of12);
}

// Keep the size in step with the rows: too many rows do not compile, but too few leave entries
// whose name and function pointers are null.
constexpr std::array<TWindowCase, 16> Cases{{
    {"StartUpState", CreateMainForm, StartUpState},
    {"LayoutGeometry", CreateMainForm, LayoutGeometry},
    {"TabOrder", CreateMainForm, TabOrder},
    {"MenuStructure", CreateMainForm, MenuStructure},
    {"EnterAndButtonGiveTheSameList", CreateMainForm, EnterAndButtonGiveTheSameList},
    {"EnterTwiceDoesNotDuplicate", CreateMainForm, EnterTwiceDoesNotDuplicate},
    {"InvalidTextIsReported", CreateMainForm, InvalidTextIsReported},
    {"ValidNumberAfterTheMessage", CreateMainForm, ValidNumberAfterTheMessage},
    {"NumberWithoutFlagsListsNothing", CreateMainForm, NumberWithoutFlagsListsNothing},
    {"ColumnChangeResetsTheWindow", CreateMainForm, ColumnChangeResetsTheWindow},
    {"ChoosingTheSameColumnChangesNothing", CreateMainForm, ChoosingTheSameColumnChangesNothing},
    {"AboutShowsFiveLinesAndChangesNothing", CreateMainForm, AboutShowsFiveLinesAndChangesNothing},
    {"ExitEndsTheEventLoop", CreateMainForm, ExitEndsTheEventLoop},
    {"ClosingTheWindowEndsTheEventLoop", CreateMainForm, ClosingTheWindowEndsTheEventLoop},
    {"FailingHandlerIsReportedAndTheProgramCarriesOn", CreateFailingForm,
     FailingHandlerIsReportedAndTheProgramCarriesOn},
    {"LongPasteIsDecodedWhole", CreateMainForm, LongPasteIsDecodedWhole},
}};

} // namespace

// The span points into a constexpr array with static storage, so it stays valid for the whole run
// and can be used even during static initialisation.
std::span<const TWindowCase> WindowCases() {
    return Cases;
}

} // namespace quillmark::windowtests
