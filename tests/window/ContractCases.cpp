// The toolkit's contract as the window's code relies on it, on every back end: bad arguments are
// clamped or ignored as the headers say, an empty event does nothing, a failing handler is
// reported and what the user did stays done, and calls made before the form is shown hold.
#include "tests/window/ContractCases.h"

#include "tests/window/WindowCheck.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/Menu.h"
#include "toolkit/RadioGroup.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmark::windowtests {
namespace {

using Lines = std::vector<std::string>;

constexpr std::array<std::string_view, 3> Items{"&one", "two", "three"};

// One form for every case, each of which needs a fresh one: between them they change texts, items,
// tab orders and handlers and do not put them back. The constructor does more than lay out the
// controls; it also samples calls made while no window is shown, and keeps the answers in
// BeforeShow for CallsBeforeTheFormIsShownHold to compare.
class TContractForm : public toolkit::TForm {
public:
    TContractForm()
        : TForm("ContractForm"), Edit1(*this, "Edit1"), Button1(*this, "Button1"),
          ListBox1(*this, "ListBox1"), Label1(*this, "Label1"), RadioGroup1(*this, "RadioGroup1"),
          MainMenu1(*this, "MainMenu1"), File1(MainMenu1, "File1", "&File"),
          Exit1(File1, "Exit1", "E&xit") {
        SetCaption("Contract");
        SetMenu(MainMenu1);
        SetBounds({100, 100, 400, 300});
        Edit1.SetBounds({10, 10, 120, 21});
        // The tab orders 0 to 3 make the chain Edit1, Button1, ListBox1, RadioGroup1, which
        // NegativeTabOrderLeavesTheChain counts on.
        Edit1.SetTabOrder(0);
        Button1.SetBounds({10, 40, 75, 25});
        Button1.SetCaption("Press");
        Button1.SetTabOrder(1);
        ListBox1.SetBounds({150, 10, 200, 100});
        ListBox1.SetTabOrder(2);
        Label1.SetBounds({10, 80, 120, 13});
        Label1.SetCaption("Label");
        RadioGroup1.SetBounds({150, 120, 200, 100});
        RadioGroup1.SetCaption("Group");
        RadioGroup1.SetItems(Items);
        RadioGroup1.SetTabOrder(3);

        // Before the form is shown: what is set reads back, nothing has the focus, and the focus
        // asked for goes to the button when the form opens.
        ListBox1.Add("first");
        // Read before an index is set, so it shows what SetItems alone leaves selected.
        BeforeShow.ItemIndexAfterSetItems = RadioGroup1.ItemIndex();
        RadioGroup1.SetItemIndex(1);
        BeforeShow.ItemIndex = RadioGroup1.ItemIndex();
        BeforeShow.Item = ListBox1.Item(0);
        BeforeShow.OutOfRangeItem = ListBox1.Item(1);
        // Sampled ahead of the SetFocus below, since a request for the focus must not be pending
        // when this is read.
        BeforeShow.ButtonFocused = Button1.Focused();
        BeforeShow.LabelBounds = Label1.Bounds();
        Button1.SetFocus();
    }

    // Declaration order is construction order: MainMenu1 must come before File1 and File1 before
    // Exit1, as each is handed to the constructor of the next.
    toolkit::TEdit Edit1;
    toolkit::TButton Button1;
    toolkit::TListBox ListBox1;
    toolkit::TLabel Label1;
    toolkit::TRadioGroup RadioGroup1;
    toolkit::TMainMenu MainMenu1;
    toolkit::TMenuItem File1;
    toolkit::TMenuItem Exit1;

    // The starting values differ from the expected ones (99 against -1 and 1, true against false),
    // so a sample that was never taken fails its check.
    struct {
        int ItemIndexAfterSetItems = 99;
        int ItemIndex = 99;
        std::string Item;
        std::string OutOfRangeItem = "unset";
        bool ButtonFocused = true;
        toolkit::TBounds LabelBounds;
    } BeforeShow;
};

// The cast is unchecked, so a case may be given no form but one from CreateContractForm; with
// another TForm the behaviour is undefined.
TContractForm& Contract(toolkit::TForm& form) {
    return static_cast<TContractForm&>(form);
}

void CheckNoMessage(TWindowDriver& driver) {
    const auto message = driver.NextMessage();
    if (message)
        throw ECheckFailure("unexpected message \"" + message->Text + "\"", __FILE__, __LINE__);
}

// Must run before anything else touches the form. It first compares the constructor's samples,
// then asks the driver whether the shown controls took over the same state.
void CallsBeforeTheFormIsShownHold(toolkit::TForm& form, TWindowDriver& driver) {
    const auto& before = Contract(form).BeforeShow;
    QM_CHECK_EQ(before.ItemIndexAfterSetItems, -1);
    QM_CHECK_EQ(before.ItemIndex, 1);
    QM_CHECK_EQ(before.Item, "first");
    QM_CHECK_EQ(before.OutOfRangeItem, "");
    QM_CHECK_EQ(before.ButtonFocused, false);
    QM_CHECK_EQ(before.LabelBounds, (toolkit::TBounds{10, 80, 120, 13}));
    // Shown: as set, and the focus where SetFocus asked for it rather than on Edit1.
    QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), 1);
    QM_CHECK_EQ(driver.Lines("ListBox1"), Lines{"first"});
    QM_CHECK_EQ(driver.FocusedControl(), "Button1");
    QM_CHECK(Contract(form).Button1.Focused());
    QM_CHECK(!Contract(form).Edit1.Focused());
}

// Clears the item the constructor added, so that 0 is out of range too. With two items, 2 is the
// first index past the end.
void ListItemOutOfRangeIsEmpty(toolkit::TForm& form, TWindowDriver&) {
    auto& list = Contract(form).ListBox1;
    list.Clear();
    QM_CHECK_EQ(list.Item(0), "");
    list.Add("a");
    list.Add("b");
    for (const int index : {-1, 2, 1000, -1000})
        CheckEqual(list.Item(index), std::string(), "Item out of range", __FILE__, __LINE__);
    QM_CHECK_EQ(list.Item(1), "b");
    QM_CHECK_EQ(list.Count(), 2);
}

void RadioIndexOutOfRangeSelectsNone(toolkit::TForm& form, TWindowDriver& driver) {
    auto& group = Contract(form).RadioGroup1;
    int clicks = 0;
    group.OnClick = [&clicks](toolkit::TObject&) {
        ++clicks;
    };
    // Index 0 is selected anew in each pass, so the -1 read afterwards comes from the index under
    // test and not from the pass before. With three items, 3 is the first index out of range.
    for (const int index : {3, -1, 100, -7}) {
        group.SetItemIndex(0);
        group.SetItemIndex(index);
        CheckEqual(group.ItemIndex(), -1, "ItemIndex after an index out of range", __FILE__,
                   __LINE__);
        QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), -1);
    }
    group.SetItemIndex(2);
    QM_CHECK_EQ(group.ItemIndex(), 2);
    QM_CHECK_EQ(driver.RadioIndex("RadioGroup1"), 2);
    // Setters fire no event.
    QM_CHECK_EQ(clicks, 0);
    // The user can still choose after none was selected.
    group.SetItemIndex(-1);
    driver.ClickRadioItem("RadioGroup1", 0);
    QM_CHECK_EQ(group.ItemIndex(), 0);
    QM_CHECK_EQ(clicks, 1);
}

// The constructor left item 1 selected, and index 1 exists in the new list as well; reading -1
// therefore shows that SetItems drops the selection instead of carrying the number over. In the
// emptied group even 0 is out of range.
void SetItemsReplacesAndSelectsNone(toolkit::TForm& form, TWindowDriver& driver) {
    auto& group = Contract(form).RadioGroup1;
    constexpr std::array<std::string_view, 2> two{"x", "y"};
    group.SetItems(two);
    QM_CHECK_EQ(group.ItemCount(), 2);
    QM_CHECK_EQ(group.ItemIndex(), -1);
    QM_CHECK_EQ(driver.RadioItems("RadioGroup1"), (Lines{"x", "y"}));
    group.SetItems({});
    QM_CHECK_EQ(group.ItemCount(), 0);
    QM_CHECK_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(0);
    QM_CHECK_EQ(group.ItemIndex(), -1);
}

void EmptyEventsDoNothing(toolkit::TForm& form, TWindowDriver& driver) {
    auto& contract = Contract(form);
    driver.ClickButton("Button1");
    driver.ClickRadioItem("RadioGroup1", 2);
    QM_CHECK_EQ(contract.RadioGroup1.ItemIndex(), 2);
    driver.TypeText("Edit1", "ab");
    driver.PressEnter("Edit1");
    QM_CHECK_EQ(contract.Edit1.Text(), "ab");
    // A handler set and taken away again is as none.
    contract.Button1.OnClick = [](toolkit::TObject&) {
        throw std::runtime_error("still here");
    };
    // Had the handler stayed, the click would report "still here" and CheckNoMessage would throw.
    contract.Button1.OnClick = nullptr;
    driver.ClickButton("Button1");
    CheckNoMessage(driver);
    // The menu's command runs nothing either; the program goes on.
    driver.ClickMenuItem("Exit1");
    CheckNoMessage(driver);
    QM_CHECK_EQ(driver.WindowCaption(), "Contract");
}

// One handler serves the three click events and writes down the sender's name, so the final list
// proves both which controls fired and in what order. The setters come first and must leave the
// list empty.
void EventsComeOnlyFromTheUser(toolkit::TForm& form, TWindowDriver& driver) {
    auto& contract = Contract(form);
    std::vector<std::string> fired;
    contract.Button1.OnClick = [&fired](toolkit::TObject& sender) {
        fired.push_back(sender.Name());
    };
    contract.RadioGroup1.OnClick = contract.Button1.OnClick;
    contract.Exit1.OnClick = contract.Button1.OnClick;
    contract.Edit1.OnKeyPress = [&fired](toolkit::TObject& sender, char32_t&) {
        fired.push_back(sender.Name());
    };
    contract.Edit1.SetText("set");
    contract.RadioGroup1.SetItemIndex(0);
    contract.Button1.SetCaption("Pressed");
    QM_CHECK_EQ(fired, Lines{});
    driver.ClickRadioItem("RadioGroup1", 0); // the selected one: nothing
    QM_CHECK_EQ(fired, Lines{});
    driver.ClickButton("Button1");
    driver.ClickRadioItem("RadioGroup1", 2);
    driver.ClickMenuItem("Exit1");
    driver.TypeText("Edit1", "k");
    QM_CHECK_EQ(fired, (Lines{"Button1", "RadioGroup1", "Exit1", "Edit1"}));
}

// Typing 1x2a brings four characters to the handler: 1 and 2 pass unchanged, x throws and is
// dropped, and a is replaced through the reference, which gives 12b. The exception is reported as
// one message and does not stop the characters after it.
void FailingKeyPressDropsTheCharacter(toolkit::TForm& form, TWindowDriver& driver) {
    auto& edit = Contract(form).Edit1;
    edit.OnKeyPress = [](toolkit::TObject&, char32_t& key) {
        if (key == U'x')
            throw std::runtime_error("no x");
        if (key == U'a')
            key = U'b';
    };
    driver.TypeText("Edit1", "1x2a");
    const auto message = driver.NextMessage();
    QM_CHECK(message.has_value());
    QM_CHECK_EQ(message->Text, "no x");
    QM_CHECK_EQ(edit.Text(), "12b");
    CheckNoMessage(driver);
}

void NegativeSizesCountAsZero(toolkit::TForm& form, TWindowDriver& driver) {
    auto& label = Contract(form).Label1;
    label.SetBounds({20, 30, -5, -40});
    QM_CHECK_EQ(label.Bounds(), (toolkit::TBounds{20, 30, 0, 0}));
    QM_CHECK_EQ(driver.ControlBounds("Label1"), (toolkit::TBounds{20, 30, 0, 0}));
    form.SetBounds({100, 100, 400, 300});
    QM_CHECK_EQ(driver.WindowBounds(), (toolkit::TBounds{100, 100, 400, 300}));
}

// The -5 reads back as -1. Without ListBox1 (order 2) the chain runs 0, 1, 3 and wraps, so three
// presses of Tab from Edit1 come back to it.
void NegativeTabOrderLeavesTheChain(toolkit::TForm& form, TWindowDriver& driver) {
    auto& contract = Contract(form);
    contract.ListBox1.SetTabOrder(-5);
    QM_CHECK_EQ(contract.ListBox1.TabOrder(), -1);
    contract.Edit1.SetFocus();
    QM_CHECK_EQ(driver.FocusedControl(), "Edit1");
    for (const char* next : {"Button1", "RadioGroup1", "Edit1"}) {
        driver.PressTab();
        QM_CHECK_EQ(driver.FocusedControl(), next);
    }
}

// The text is 70003 characters long, and a shortened one is caught by its size first. The later
// literal is split because b is a hexadecimal digit and would join the escape before it.
void LongTextIsKeptWhole(toolkit::TForm& form, TWindowDriver& driver) {
    auto& edit = Contract(form).Edit1;
    // Past the 32767 characters both platforms' fields keep unless told otherwise.
    const std::string longText = std::string(70000, '7') + "end";
    edit.SetText(longText);
    QM_CHECK_EQ(edit.Text().size(), longText.size());
    QM_CHECK(edit.Text() == longText);
    // Invalid UTF-8 shows as U+FFFD.
    edit.SetText("a\xFF"
                 "b");
    QM_CHECK_EQ(edit.Text(), "a\xEF\xBF\xBD"
                             "b");
    (void)driver;
}

// ContractCases hands out this table, so a new case must be listed here to be run.
constexpr TContractCase Cases[] = {
    {"CallsBeforeTheFormIsShownHold", CallsBeforeTheFormIsShownHold},
    {"ListItemOutOfRangeIsEmpty", ListItemOutOfRangeIsEmpty},
    {"RadioIndexOutOfRangeSelectsNone", RadioIndexOutOfRangeSelectsNone},
    {"SetItemsReplacesAndSelectsNone", SetItemsReplacesAndSelectsNone},
    {"EmptyEventsDoNothing", EmptyEventsDoNothing},
    {"EventsComeOnlyFromTheUser", EventsComeOnlyFromTheUser},
    {"FailingKeyPressDropsTheCharacter", FailingKeyPressDropsTheCharacter},
    {"NegativeSizesCountAsZero", NegativeSizesCountAsZero},
    {"NegativeTabOrderLeavesTheChain", NegativeTabOrderLeavesTheChain},
    {"LongTextIsKeptWhole", LongTextIsKeptWhole},
};

} // namespace

toolkit::TForm& CreateContractForm(toolkit::TApplication& application) {
    return application.CreateForm<TContractForm>();
}

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const TContractCase> ContractCases() {
    return Cases;
}

} // namespace quillmark::windowtests
