// The main window: the window and its controls set up from Layout.h, the events connected, one
// short handler per event, and the lookup.
#include "ui/Unit1.h"
#include "ui/Layout.h"

#include "catalogue/ColumnTable.h"
#include "decode/DecodeStatus.h"
#include "decode/StrToInt.h"
#include "resources/Version.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"

#include <array>

namespace quillmark::ui {
namespace {

using namespace toolkit;

// A negative TabOrder in the layout table means the entry sets none: the control gets its bounds
// and keeps whatever tab order it already has.
void Place(TControl& control, const layout::TControlLayout& design) {
    control.SetBounds(design.Bounds);
    if (design.TabOrder >= 0)
        control.SetTabOrder(design.TabOrder);
}

// Position i holds the text of ColumnAt(i). RadioGroup1 takes its items from this array, so its
// ItemIndex is also the catalogue's column number, and the handlers use it as that without any
// translation. Sorting or filtering here would make them pick the wrong column.
std::array<std::string_view, catalogue::ColumnCount> ItemTexts() {
    std::array<std::string_view, catalogue::ColumnCount> texts{};
    for (int i = 0; i < catalogue::ColumnCount; ++i)
        texts[static_cast<std::size_t>(i)] = catalogue::ColumnAt(i).ItemText;
    return texts;
}

std::array<std::string_view, catalogue::ColumnCount> Prompts() {
    std::array<std::string_view, catalogue::ColumnCount> prompts{};
    for (int i = 0; i < catalogue::ColumnCount; ++i)
        prompts[static_cast<std::size_t>(i)] = catalogue::ColumnAt(i).Prompt;
    return prompts;
}

} // namespace

// Members are built in the order the class declares them, whatever the order of this list.
// MainMenu1 must be declared before File1 and About1, File1 before Exit1, and About1 before
// About2, since each item is handed its parent while being constructed.
TSysstat2_Main_Form::TSysstat2_Main_Form()
    : TForm(std::string(layout::FormName)), Edit1(*this, "Edit1"), Button1(*this, "Button1"),
      ListBox1(*this, "ListBox1"), MainMenu1(*this, "MainMenu1"),
      File1(MainMenu1, "File1", layout::File1Caption), Exit1(File1, "Exit1", layout::Exit1Caption),
      About1(MainMenu1, "About1", layout::About1Caption), LabelCap(*this, "LabelCap"),
      Label2(*this, "Label2"), RadioGroup1(*this, "RadioGroup1"),
      About2(About1, "About2", layout::About2Caption) {
    // The events come last, so the values set during layout, such as the radio group's first
    // selection, cannot run a handler on a form that is still half set up.
    SetUpWindow();
    LayOutControls();
    ConnectEvents();
}

void TSysstat2_Main_Form::SetUpWindow() {
    SetCaption(layout::FormCaption);
    SetFont(layout::FormFont);
    SetMenu(MainMenu1);
    SetBounds(layout::FormBounds);
}

void TSysstat2_Main_Form::LayOutControls() {
    Place(LabelCap, layout::LabelCap);
    LabelCap.SetWordWrap(true);
    // The prompt of column 0 goes with SetItemIndex(0) below. No handler is connected yet to bring
    // the label into line with the selection, so the two must be changed together.
    LabelCap.SetCaption(catalogue::ColumnAt(0).Prompt);
    // Every column's prompt takes this label's place in turn; the form's font must fit them all.
    LabelCap.SetCaptionsToFit(Prompts());

    Place(Label2, layout::Label2);
    Label2.SetCaption(layout::Label2Caption);

    Place(Edit1, layout::Edit1);

    Place(Button1, layout::Button1);
    Button1.SetCaption(layout::Button1Caption);

    Place(ListBox1, layout::ListBox1);
    ListBox1.SetItemHeight(layout::ListItemHeight);

    Place(RadioGroup1, layout::RadioGroup1);
    RadioGroup1.SetCaption(layout::RadioGroup1Caption);
    RadioGroup1.SetItems(ItemTexts());
    RadioGroup1.SetItemIndex(0);
}

void TSysstat2_Main_Form::ConnectEvents() {
    Edit1.OnKeyPress = Bind(this, &TSysstat2_Main_Form::Edit1KeyPress);
    Button1.OnClick = Bind(this, &TSysstat2_Main_Form::Button1Click);
    RadioGroup1.OnClick = Bind(this, &TSysstat2_Main_Form::RadioGroup1Click);
    Exit1.OnClick = Bind(this, &TSysstat2_Main_Form::Exit1Click);
    About2.OnClick = Bind(this, &TSysstat2_Main_Form::About2Click);
}

void TSysstat2_Main_Form::Button1Click(TObject&) {
    ShowDescription();
}

// `key` is a reference, so the zero written here reaches the code that raised the event. Keys
// other than 13 pass through unchanged.
void TSysstat2_Main_Form::Edit1KeyPress(TObject&, char32_t& key) {
    if (key == 13) {
        // Enter is the lookup, not a character for the field.
        key = 0;
        ShowDescription();
    }
}

// The typed number and the listed flags belong to the column chosen before, so both are cleared
// first. With an index outside the catalogue, such as -1 for no selection, the fields are still
// cleared but the label keeps its last prompt, and ColumnAt is not asked for a column that does
// not exist.
void TSysstat2_Main_Form::RadioGroup1Click(TObject&) {
    Edit1.SetText("");
    ListBox1.Clear();
    const int column = RadioGroup1.ItemIndex();
    if (column >= 0 && column < catalogue::ColumnCount)
        LabelCap.SetCaption(catalogue::ColumnAt(column).Prompt);
}

void TSysstat2_Main_Form::Exit1Click(TObject&) {
    Application().Terminate();
}

void TSysstat2_Main_Form::About2Click(TObject&) {
    ShowMessage(AboutText(Caption()));
}

// Both Button1Click and Enter in Edit1 end here. The list is emptied before the text is converted,
// so after a failed conversion it stays empty and does not show the flags of an earlier number
// beside the new text.
void TSysstat2_Main_Form::ShowDescription() {
    ListBox1.Clear();
    std::int32_t value = 0;
    // The try covers just the conversion. An EConvertError raised later, while decoding, would not
    // be reported as bad input here.
    try {
        value = decode::StrToInt(Edit1.Text());
    } catch (const decode::EConvertError&) {
        ShowMessage("Please enter valid data");
        return;
    }
    // The column's table is built and gone inside DecodeStatus; only its lines come back.
    for (const std::string& line : decode::DecodeStatus(RadioGroup1.ItemIndex(), value))
        ListBox1.Add(line);
}

// CR LF stands between the lines and not after the last one. The QUILLMARK_COMPANY_NAME macro must
// expand to a string literal, because it is joined to the text before it at compile time.
std::string AboutText(std::string_view caption) {
    static constexpr std::string_view crlf = "\r\n";
    std::string text(caption);
    text += crlf;
    text += "Copyright (C) 2026 " QUILLMARK_COMPANY_NAME;
    text += crlf;
    text += QUILLMARK_HOMEPAGE;
    text += crlf;
    text += QUILLMARK_ABOUT_VERSION;
    text += crlf;
    text += "Powered by RovorIruda ;-)";
    return text;
}

} // namespace quillmark::ui
