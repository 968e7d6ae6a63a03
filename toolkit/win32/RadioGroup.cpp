// TRadioGroup on Win32: a BS_GROUPBOX with one BS_AUTORADIOBUTTON per item in one column, the
// buttons siblings of the box (stacked above it) so the form gets their clicks. The box paints its
// inside in the form's colour: the form clips its children, and a group box draws only its frame
// and caption, which left the inside unpainted (black under Wine). OnClick fires only when the
// selection changes; the selected button is the group's one tab stop, so Tab lands on it without
// changing the selection.
#include "RadioGroup.h"
#include "Form.h"
#include "RunHandler.h"
#include "Win32Impl.h"

#include <algorithm>

namespace quillmark::toolkit {
namespace {

LRESULT OnEraseBackground(HWND box, HDC dc) {
    RECT client{};
    GetClientRect(box, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
}

LRESULT CALLBACK GroupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND)
        return OnEraseBackground(box, reinterpret_cast<HDC>(wParam));
    return win32::CallClassProcedure(box, message, wParam, lParam);
}

struct TRadioGroupImpl : TControl::TImpl {
    std::vector<HWND> Windows() const override {
        std::vector<HWND> windows{window.get()};
        for (const auto& button : buttons)
            windows.push_back(button.get());
        return windows;
    }

    void Command(WORD code, HWND from) override {
        if (code != BN_CLICKED)
            return;
        const auto found = std::find_if(buttons.begin(), buttons.end(), [from](const auto& button) {
            return button.get() == from;
        });
        if (found == buttons.end())
            return;
        const int index = static_cast<int>(found - buttons.begin());
        // A button also reports a click when it takes the focus; only a change counts.
        if (index == selected)
            return;
        Select(index);
        auto& group = static_cast<TRadioGroup&>(*control);
        Fire(group.OnClick, group);
    }

    void Select(int index) {
        selected = index >= 0 && index < static_cast<int>(buttons.size()) ? index : -1;
        // Only what changes is sent: under Wine each change is a round trip to the window server
        // (reading the state and the style is not).
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            HWND button = buttons[i].get();
            const bool isSelected = static_cast<int>(i) == selected;
            const WPARAM check = isSelected ? BST_CHECKED : BST_UNCHECKED;
            if (static_cast<WPARAM>(SendMessageW(button, BM_GETCHECK, 0, 0)) != check)
                SendMessageW(button, BM_SETCHECK, check, 0);
            // The tab stop: the selected button, or the first while none is.
            const bool tabStop = inTabChain && (isSelected || (selected < 0 && i == 0));
            const LONG style = GetWindowLongW(button, GWL_STYLE);
            const LONG wanted = tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP;
            if (wanted != style)
                SetWindowLongW(button, GWL_STYLE, wanted);
        }
    }

    void SetTabStop(bool tabStop) override {
        inTabChain = tabStop;
        Select(selected);
    }

    void Place(const RECT& rect) override {
        bounds = rect;
        TImpl::Place(rect);
        if (buttons.empty())
            return;
        // The items share the height below the caption in equal bands, one column wide.
        const int dpi = Dpi();
        const int captionHeight = CaptionHeight();
        const int count = static_cast<int>(buttons.size());
        const int inner =
            static_cast<int>(rect.bottom - rect.top) - captionHeight - win32::Scale(4, dpi);
        const int band = std::max(inner / count, 1);
        const int top = rect.top + captionHeight + (inner - band * count) / 2;
        const int left = rect.left + win32::Scale(8, dpi);
        const int width =
            std::max(static_cast<int>(rect.right - rect.left) - win32::Scale(12, dpi), 1);
        const BOOL repaint = IsWindowVisible(FormImpl().window.get());
        for (int i = 0; i < count; ++i)
            MoveWindow(buttons[static_cast<std::size_t>(i)].get(), left, top + i * band, width,
                       band, repaint);
    }

    void FontChanged() override { Place(bounds); }

    void ForgetWindows() override {
        TImpl::ForgetWindows();
        for (auto& button : buttons)
            static_cast<void>(button.release());
    }

    int TextOverflow(HDC dc) const override {
        // An item's text starts after the round mark and its gap.
        const int mark = GetSystemMetrics(SM_CXMENUCHECK) + win32::Scale(4, Dpi());
        int overflow = 0;
        for (const auto& button : buttons) {
            RECT client{};
            GetClientRect(button.get(), &client);
            const std::wstring text =
                win32::ShownText(win32::Widen(win32::WindowText(button.get())));
            overflow += win32::TextOverflow(dc, text, {client.right - mark, client.bottom}, false);
        }
        // The caption stands on the frame, inset on both sides.
        RECT box{};
        GetClientRect(window.get(), &box);
        const std::wstring caption =
            win32::ShownText(win32::Widen(win32::WindowText(window.get())));
        overflow += win32::TextOverflow(dc, caption,
                                        {box.right - win32::Scale(16, Dpi()), box.bottom}, false);
        return overflow;
    }

    int CaptionHeight() const {
        HDC dc = GetDC(window.get());
        if (dc == nullptr)
            return win32::Scale(13, Dpi());
        auto* font = reinterpret_cast<HFONT>(SendMessageW(window.get(), WM_GETFONT, 0, 0));
        HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        if (previous)
            SelectObject(dc, previous);
        ReleaseDC(window.get(), dc);
        return metrics.tmHeight > 0 ? metrics.tmHeight : win32::Scale(13, Dpi());
    }

    std::vector<win32::TUniqueWindow> buttons;
    int selected = -1;
    bool inTabChain = true;
    RECT bounds{};
};

std::unique_ptr<TControl::TImpl> MakeRadioGroup(TForm& form) {
    auto impl = win32::MakeControl<TRadioGroupImpl>(form, L"BUTTON",
                                                    BS_GROUPBOX | WS_GROUP | WS_CLIPSIBLINGS);
    win32::Subclass(impl->window.get(), GroupBoxProc);
    return impl;
}

} // namespace

TRadioGroup::TRadioGroup(TForm& form, std::string name)
    : TControl(form, std::move(name), MakeRadioGroup(form)) {}

void TRadioGroup::SetCaption(std::string_view caption) {
    win32::SetWindowTextUtf8(Impl().window.get(), caption);
}

std::string TRadioGroup::Caption() const {
    return win32::WindowText(Impl().window.get());
}

void TRadioGroup::SetItems(std::span<const std::string_view> items) {
    auto& impl = static_cast<TRadioGroupImpl&>(Impl());
    auto& formImpl = Form().Impl();
    formImpl.RemoveControl(*this);
    impl.buttons.clear();
    impl.selected = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first button starts the group; the box, stacked after the buttons, ends it.
        HWND button =
            win32::CreateChild(Form(), L"BUTTON", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
        impl.buttons.emplace_back(button);
        win32::SetWindowTextUtf8(button, items[i]);
    }
    impl.Select(-1);
    // Registered again with its new buttons: their notifications, font and place in the tab order.
    formImpl.AddControl(*this);
}

int TRadioGroup::ItemCount() const {
    return static_cast<int>(static_cast<TRadioGroupImpl&>(Impl()).buttons.size());
}

int TRadioGroup::ItemIndex() const {
    return static_cast<TRadioGroupImpl&>(Impl()).selected;
}

void TRadioGroup::SetItemIndex(int index) {
    static_cast<TRadioGroupImpl&>(Impl()).Select(index);
}

} // namespace quillmark::toolkit
