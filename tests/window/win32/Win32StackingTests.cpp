// The native z-order of a form's child windows, which is the order the dialog manager tabs in
// and the order they paint in: controls by tab order (the rest after them as they were made),
// a radio group's buttons above its box. The back end makes the windows when the form shows and
// afterwards moves only those out of order, keeping its own record of the order; these cases
// read the order back from the system after each kind of change.
#include "tests/window/ContractCases.h"
#include "toolkit/Button.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/win32/Win32Impl.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::windowtests {
namespace {

using toolkit::TControl;

// The form's child windows as the system stacks them, top first, by their native names; a
// radio group's box shows as "Name:box".
std::vector<std::string> StackedNames(const toolkit::TForm& form) {
    std::vector<std::string> names;
    HWND window = form.Impl().window.get();
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::string name = toolkit::win32::NativeName(child);
        if ((GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            name += ":box";
        names.push_back(name);
    }
    return names;
}

// `count` times `name`, for a radio group's buttons.
std::vector<std::string> Repeated(std::string_view name, std::size_t count) {
    return std::vector<std::string>(count, std::string(name));
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TControl& Named(const toolkit::TForm& form, std::string_view name) {
    for (TControl* control : form.Impl().controls)
        if (control->Name() == name)
            return *control;
    throw std::invalid_argument("no control named " + std::string(name));
}

class Win32Stacking : public testing::Test {
protected:
    void SetUp() override { application_.Initialize(); }

    toolkit::TApplication application_;
};

TEST_F(Win32Stacking, MainWindowOpensInTabOrder) {
    auto& form = application_.CreateForm<ui::TSysstat2_Main_Form>();
    form.Show();
    // The labels are no tab stops: after the rest, as the window declares them.
    EXPECT_EQ(
        StackedNames(form),
        Joined({{"Edit1", "Button1", "ListBox1"},
                Repeated("RadioGroup1", static_cast<std::size_t>(form.RadioGroup1.ItemCount())),
                {"RadioGroup1:box", "LabelCap", "Label2"}}));
}

TEST_F(Win32Stacking, FollowsEveryChangeAfterTheFormOpens) {
    // The contract form reads some controls before it is shown, so their windows are made
    // early, out of order.
    toolkit::TForm& form = CreateContractForm(application_);
    form.Show();
    EXPECT_EQ(StackedNames(form), Joined({{"Edit1", "Button1", "ListBox1"},
                                          Repeated("RadioGroup1", 3),
                                          {"RadioGroup1:box", "Label1"}}));

    Named(form, "ListBox1").SetTabOrder(-1);
    EXPECT_EQ(StackedNames(form), Joined({{"Edit1", "Button1"},
                                          Repeated("RadioGroup1", 3),
                                          {"RadioGroup1:box", "ListBox1", "Label1"}}));

    constexpr std::array<std::string_view, 2> two{"x", "y"};
    static_cast<toolkit::TRadioGroup&>(Named(form, "RadioGroup1")).SetItems(two);
    EXPECT_EQ(StackedNames(form), Joined({{"Edit1", "Button1"},
                                          Repeated("RadioGroup1", 2),
                                          {"RadioGroup1:box", "ListBox1", "Label1"}}));

    Named(form, "Button1").SetTabOrder(9);
    EXPECT_EQ(StackedNames(form), Joined({{"Edit1"},
                                          Repeated("RadioGroup1", 2),
                                          {"RadioGroup1:box", "Button1", "ListBox1", "Label1"}}));

    {
        // Made on the shown form, and given the first tab order shared with Edit1: after it.
        toolkit::TButton extra(form, "Extra");
        extra.SetTabOrder(0);
        EXPECT_EQ(StackedNames(form),
                  Joined({{"Edit1", "Extra"},
                          Repeated("RadioGroup1", 2),
                          {"RadioGroup1:box", "Button1", "ListBox1", "Label1"}}));
    }
    // Gone with its window.
    EXPECT_EQ(StackedNames(form), Joined({{"Edit1"},
                                          Repeated("RadioGroup1", 2),
                                          {"RadioGroup1:box", "Button1", "ListBox1", "Label1"}}));
}

} // namespace
} // namespace quillmark::windowtests
