// The window as it stands on the screen under Wine (and Windows): every caption whole in its
// control, measured on the font each control was really given, and the radio group's inside in
// the form's colour, read back from the screen. Run at 96 DPI and again at 192.
#include "catalogue/ColumnTable.h"
#include "toolkit/win32/Win32Impl.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark::windowtests {
namespace {

using toolkit::win32::Narrow;
using toolkit::win32::ShownText;
using toolkit::win32::Widen;
using toolkit::win32::WindowText;

void Settle() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The extent of `text` in the font the control shows it in: DrawText's, wrapped at `width` or
// on one line.
SIZE Needed(HWND control, const std::wstring& text, int width, bool wrap) {
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return {needed.right, needed.bottom};
}

RECT Client(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

class Win32Look : public testing::Test {
protected:
    void SetUp() override {
        application_.Initialize();
        form_ = &application_.CreateForm<ui::TSysstat2_Main_Form>();
        form_->Show();
        Settle();
    }

    toolkit::TApplication application_;
    ui::TSysstat2_Main_Form* form_ = nullptr;
};

TEST_F(Win32Look, EveryCaptionFitsItsControl) {
    auto& form = *form_;
    const int dpi = toolkit::win32::SystemDpi();
    RecordProperty("face", form.FontName());
    // The prompt label holds each column's prompt in turn, on its two lines.
    HWND prompt = form.LabelCap.Impl().window.get();
    const RECT promptRoom = Client(prompt);
    for (const auto& column : catalogue::Columns()) {
        const SIZE needed = Needed(prompt, Widen(column.Prompt), promptRoom.right, true);
        EXPECT_LE(needed.cx, promptRoom.right) << column.Prompt;
        EXPECT_LE(needed.cy, promptRoom.bottom) << column.Prompt << " needs more lines";
    }
    HWND meaning = form.Label2.Impl().window.get();
    const SIZE meaningNeeds = Needed(meaning, Widen(WindowText(meaning)), 0, false);
    EXPECT_LE(meaningNeeds.cx, Client(meaning).right);

    HWND button = form.Button1.Impl().window.get();
    const SIZE buttonNeeds = Needed(button, ShownText(Widen(WindowText(button))), 0, false);
    EXPECT_LE(buttonNeeds.cx + 2 * MulDiv(3, dpi, 96), Client(button).right);

    const auto windows = form.RadioGroup1.Impl().Windows();
    const SIZE captionNeeds =
        Needed(windows.front(), ShownText(Widen(WindowText(windows.front()))), 0, false);
    EXPECT_LE(captionNeeds.cx + MulDiv(16, dpi, 96), Client(windows.front()).right);
    // An item's text follows its round mark and a gap.
    const int mark = GetSystemMetrics(SM_CXMENUCHECK) + MulDiv(3, dpi, 96);
    for (std::size_t i = 1; i < windows.size(); ++i) {
        const std::string item = WindowText(windows[i]);
        const SIZE needed = Needed(windows[i], ShownText(Widen(item)), 0, false);
        EXPECT_LE(needed.cx + mark, Client(windows[i]).right) << item;
        EXPECT_LE(needed.cy, Client(windows[i]).bottom) << item;
    }
}

TEST_F(Win32Look, RadioGroupInsideIsTheFormColour) {
    HWND box = form_->RadioGroup1.Impl().window.get();
    RedrawWindow(form_->Impl().window.get(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
    Sleep(200);
    Settle();
    // The strip inside the frame on the right, past the items' texts: nothing but background.
    RECT inside = Client(box);
    const int dpi = toolkit::win32::SystemDpi();
    POINT points[] = {{inside.right - MulDiv(6, dpi, 96), inside.bottom / 2},
                      {inside.right - MulDiv(6, dpi, 96), inside.bottom - MulDiv(6, dpi, 96)},
                      {inside.right / 2, inside.bottom - MulDiv(5, dpi, 96)}};
    HDC screen = GetDC(nullptr);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (POINT point : points) {
        POINT onScreen = point;
        ClientToScreen(box, &onScreen);
        const COLORREF shown = GetPixel(screen, onScreen.x, onScreen.y);
        EXPECT_EQ(shown, face) << "at " << point.x << "," << point.y << " of the group box";
    }
    ReleaseDC(nullptr, screen);
}

} // namespace
} // namespace quillmark::windowtests
