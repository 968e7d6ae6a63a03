#pragma once

// The main window: choose a column, type the number a query showed, read the flags it holds.
// The names of the form class, its controls (`Edit1`, `Button1`, `ListBox1`, `RadioGroup1`,
// `LabelCap`, the menu's) and its handlers (`Button1Click`, `Edit1KeyPress`, ...) are the
// window's contract, the toolkit's default style of names: its tests and the rest of the window
// use them as they are, where the rest of the tree would name them otherwise.

#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/Menu.h"
#include "toolkit/RadioGroup.h"

#include <string>
#include <string_view>

namespace quillmark::ui {

class TSysstat2_Main_Form : public toolkit::TForm {
public:
    TSysstat2_Main_Form();

    // The controls, in the order the window declares them; each is created with the form and
    // lives as long as it does. Public so a test can swap a handler.
    toolkit::TEdit Edit1;
    toolkit::TButton Button1;
    toolkit::TListBox ListBox1;
    toolkit::TMainMenu MainMenu1;
    toolkit::TMenuItem File1;
    toolkit::TMenuItem Exit1;
    toolkit::TMenuItem About1;
    toolkit::TLabel LabelCap;
    toolkit::TLabel Label2;
    toolkit::TRadioGroup RadioGroup1;
    toolkit::TMenuItem About2;

    void Button1Click(toolkit::TObject& sender);
    void Edit1KeyPress(toolkit::TObject& sender, char32_t& key);
    void RadioGroup1Click(toolkit::TObject& sender);
    void Exit1Click(toolkit::TObject& sender);
    void About2Click(toolkit::TObject& sender);

private:
    // The constructor's three steps: the window itself, the controls from the layout's table,
    // the handlers.
    void SetUpWindow();
    void LayOutControls();
    void ConnectEvents();

    // Lists the flags of the chosen column that the typed number holds, or says the text is not
    // a number.
    void ShowDescription();
};

// The About message for a window captioned `caption`: five lines joined with CR LF.
std::string AboutText(std::string_view caption);

} // namespace quillmark::ui
