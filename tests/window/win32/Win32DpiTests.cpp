// The window in device pixels: every designed position, size and the font scaled by the system
// DPI. Run at 96 DPI with the other cases and once more in a Wine prefix set to 192 DPI.
#include "toolkit/win32/Win32Impl.h"
#include "ui/Layout.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quillmark::windowtests {
namespace {

using ui::TSysstat2_Main_Form;
namespace layout = ui::layout;

RECT InClientArea(HWND control, HWND form) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ExpectScaled(const RECT& actual, const toolkit::TBounds& design, int dpi, const char* what) {
    EXPECT_EQ(actual.left, MulDiv(design.Left, dpi, 96)) << what;
    EXPECT_EQ(actual.top, MulDiv(design.Top, dpi, 96)) << what;
    EXPECT_EQ(actual.right, MulDiv(design.Left + design.Width, dpi, 96)) << what;
    EXPECT_EQ(actual.bottom, MulDiv(design.Top + design.Height, dpi, 96)) << what;
}

TEST(Win32Dpi, DeviceGeometryAndFontFollowTheSystemDpi) {
    toolkit::TApplication application;
    application.Initialize();
    auto& form = application.CreateForm<TSysstat2_Main_Form>();
    form.Show();

    const int dpi = toolkit::win32::SystemDpi();
    // The 192-DPI run says what it expects, so a prefix left at 96 cannot pass unnoticed.
    if (const char* expected = std::getenv("QUILLMARK_EXPECTED_DPI")) {
        ASSERT_EQ(dpi, std::stoi(expected));
    }

    HWND window = form.Impl().window.get();
    RECT frame{};
    GetWindowRect(window, &frame);
    const auto& bounds = layout::FormBounds;
    EXPECT_EQ(frame.left, MulDiv(bounds.Left, dpi, 96));
    EXPECT_EQ(frame.top, MulDiv(bounds.Top, dpi, 96));
    EXPECT_EQ(frame.right - frame.left, MulDiv(bounds.Width, dpi, 96));
    EXPECT_EQ(frame.bottom - frame.top, MulDiv(bounds.Height, dpi, 96));

    ExpectScaled(InClientArea(form.Edit1.Impl().window.get(), window), layout::Edit1.Bounds, dpi,
                 "Edit1");
    ExpectScaled(InClientArea(form.Button1.Impl().window.get(), window), layout::Button1.Bounds,
                 dpi, "Button1");
    ExpectScaled(InClientArea(form.ListBox1.Impl().window.get(), window), layout::ListBox1.Bounds,
                 dpi, "ListBox1");
    ExpectScaled(InClientArea(form.RadioGroup1.Impl().window.get(), window),
                 layout::RadioGroup1.Bounds, dpi, "RadioGroup1");
    ExpectScaled(InClientArea(form.LabelCap.Impl().window.get(), window), layout::LabelCap.Bounds,
                 dpi, "LabelCap");

    // 8 points: -MulDiv(8, dpi, 72), sent to every child.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        auto* font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW logFont{};
        GetObjectW(font, sizeof logFont, &logFont);
        EXPECT_EQ(logFont.lfHeight, -MulDiv(8, dpi, 72));
        // "MS Sans Serif" where it is installed and fits, else the stand-in the form chose.
        EXPECT_EQ(toolkit::win32::Narrow(logFont.lfFaceName), form.FontName());
    }
    EXPECT_EQ(SendMessageW(form.ListBox1.Impl().window.get(), LB_GETITEMHEIGHT, 0, 0),
              MulDiv(layout::ListItemHeight, dpi, 96));
}

} // namespace
} // namespace quillmark::windowtests
