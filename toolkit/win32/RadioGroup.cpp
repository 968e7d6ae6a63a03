// TRadioGroup on Win32: a BS_GROUPBOX with one BS_AUTORADIOBUTTON per item in one column, the
// buttons siblings of the box (stacked above it) so the form gets their clicks. The box paints its
// inside in the form's colour: the form clips its children, and a group box draws only its frame
// and caption, which left the inside unpainted (black under Wine). OnClick fires only when the
// selection changes; the selected button is the group's one tab stop, so Tab lands on it without
// changing the selection.
#include "toolkit/RadioGroup.h"
#include "toolkit/Form.h"
#include "toolkit/RunHandler.h"
#include "toolkit/win32/Win32Impl.h"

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
        if (!window)
            return {};
        std::vector<HWND> windows{window.get()};
        for (const auto& button : buttons)
            windows.push_back(button.get());
        return windows;
    }

    bool Owns(HWND child) const override {
        return child != nullptr &&
               (child == window.get() ||
                std::any_of(buttons.begin(), buttons.end(),
                            [child](const auto& button) { return button.get() == child; }));
    }

    void MakeHeldWindows() override { MakeButtons(); }
    void Made() override { win32::Subclass(window.get(), GroupBoxProc); }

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

    // The tab stop: the selected button, or the first while none is.
    bool IsTabStop(std::size_t button) const {
        return inTabChain &&
               (static_cast<int>(button) == selected || (selected < 0 && button == 0));
    }

    void Select(int index) {
        selected = index >= 0 && index < static_cast<int>(items.size()) ? index : -1;
        // Only what changes is sent: under Wine each change is a round trip to the window server
        // (reading the state and the style is not). Buttons not made yet are made so.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            HWND button = buttons[i].get();
            const WPARAM check = static_cast<int>(i) == selected ? BST_CHECKED : BST_UNCHECKED;
            if (static_cast<WPARAM>(SendMessageW(button, BM_GETCHECK, 0, 0)) != check)
                SendMessageW(button, BM_SETCHECK, check, 0);
            const LONG style = GetWindowLongW(button, GWL_STYLE);
            const LONG wanted = IsTabStop(i) ? style | WS_TABSTOP : style & ~WS_TABSTOP;
            if (wanted != style)
                SetWindowLongW(button, GWL_STYLE, wanted);
        }
    }

    void SetTabStop(bool tabStop) override {
        inTabChain = tabStop;
        Select(selected);
    }

    // The items share the height below the caption in equal bands, one column wide.
    RECT ButtonBounds(std::size_t index, int captionHeight) const {
        const int dpi = Dpi();
        const int count = static_cast<int>(items.size());
        const int inner =
            static_cast<int>(bounds.bottom - bounds.top) - captionHeight - win32::Scale(4, dpi);
        const int band = std::max(inner / count, 1);
        const int top = bounds.top + captionHeight + (inner - band * count) / 2 +
                        static_cast<int>(index) * band;
        const int left = bounds.left + win32::Scale(8, dpi);
        const int width =
            std::max(static_cast<int>(bounds.right - bounds.left) - win32::Scale(12, dpi), 1);
        return {left, top, left + width, top + band};
    }

    // The buttons, each with its text, place, group and tab stop, checked if it is selected;
    // made before the box (or on a box already made, stacked by the form).
    void MakeButtons() {
        auto& form = FormImpl();
        const int captionHeight = CaptionHeight();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The first button starts the group; the box, stacked after the buttons, ends it.
            const DWORD buttonStyle = (i == 0 ? WS_GROUP : 0) | (IsTabStop(i) ? WS_TABSTOP : 0);
            const bool checked = static_cast<int>(i) == selected;
            // Checking an automatic radio button walks its group to clear the others, a round
            // trip to Wine's server for every window of the form; none is checked yet, so the
            // selected one is checked while it is a plain radio button.
            HWND button = win32::CreateChild(
                form.window.get(), form.nextControlId++, L"BUTTON", items[i].c_str(),
                buttonStyle | (checked ? BS_RADIOBUTTON : BS_AUTORADIOBUTTON), 0,
                ButtonBounds(i, captionHeight));
            buttons.emplace_back(button);
            form.AdoptWindow(*control, button);
            if (checked) {
                SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
                const LONG style = GetWindowLongW(button, GWL_STYLE) & ~BS_TYPEMASK;
                SetWindowLongW(button, GWL_STYLE, style | BS_AUTORADIOBUTTON);
            }
        }
        Select(selected);
    }

    // New items on a group already made: its old buttons go and new ones take their place.
    void ReplaceButtons() {
        auto& form = FormImpl();
        for (const auto& button : buttons)
            form.DropWindow(button.get());
        const std::size_t gone = buttons.size();
        buttons.clear();
        for (std::size_t i = 0; i < gone; ++i)
            win32::ReleaseNativeName(control->Name());
        MakeButtons();
        form.Restack();
    }

    void Place(const RECT& rect) override {
        TImpl::Place(rect);
        if (buttons.empty())
            return;
        const int captionHeight = CaptionHeight();
        const BOOL repaint = IsWindowVisible(FormImpl().window.get());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const RECT band = ButtonBounds(i, captionHeight);
            MoveWindow(buttons[i].get(), band.left, band.top, band.right - band.left,
                       band.bottom - band.top, repaint);
        }
    }

    void FontChanged() override { Place(bounds); }

    void DestroyWindows() override {
        buttons.clear();
        TImpl::DestroyWindows();
    }

    void ForgetWindows() override {
        TImpl::ForgetWindows();
        for (auto& button : buttons)
            static_cast<void>(button.release());
        buttons.clear();
    }

    int TextOverflow(HDC dc) const override {
        // An item's text starts after the round mark and its gap.
        const int mark = GetSystemMetrics(SM_CXMENUCHECK) + win32::Scale(4, Dpi());
        const int captionHeight = CaptionHeight();
        int overflow = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const RECT band = ButtonBounds(i, captionHeight);
            overflow +=
                win32::TextOverflow(dc, win32::ShownText(items[i]),
                                    {band.right - band.left - mark, band.bottom - band.top}, false);
        }
        // The caption stands on the frame, inset on both sides.
        overflow += win32::TextOverflow(dc, win32::ShownText(text),
                                        {Room().cx - win32::Scale(16, Dpi()), Room().cy}, false);
        return overflow;
    }

    // The height of the caption in the form's font, which the box has or is made with.
    int CaptionHeight() const {
        TEXTMETRICW metrics{};
        if (HDC dc = CreateCompatibleDC(nullptr)) {
            HGDIOBJ previous = SelectObject(dc, FormImpl().font.get());
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, previous);
            DeleteDC(dc);
        }
        return metrics.tmHeight > 0 ? metrics.tmHeight : win32::Scale(13, Dpi());
    }

    std::vector<std::wstring> items; // as set; the buttons' texts
    std::vector<win32::TUniqueWindow> buttons;
    int selected = -1;
    bool inTabChain = true;
};

std::unique_ptr<TControl::TImpl> MakeRadioGroup() {
    return win32::MakeControl<TRadioGroupImpl>(L"BUTTON", BS_GROUPBOX | WS_GROUP | WS_CLIPSIBLINGS);
}

} // namespace

TRadioGroup::TRadioGroup(TForm& form, std::string name)
    : TControl(form, std::move(name), MakeRadioGroup()) {}

void TRadioGroup::SetCaption(std::string_view caption) {
    Impl().SetText(caption);
}

std::string TRadioGroup::Caption() const {
    return Impl().Text();
}

void TRadioGroup::SetItems(std::span<const std::string_view> items) {
    auto& impl = static_cast<TRadioGroupImpl&>(Impl());
    impl.items.clear();
    for (std::string_view item : items)
        impl.items.push_back(win32::Widen(item));
    impl.selected = -1;
    // A group not made yet gets its buttons with the box.
    if (impl.window)
        impl.ReplaceButtons();
}

int TRadioGroup::ItemCount() const {
    return static_cast<int>(static_cast<TRadioGroupImpl&>(Impl()).items.size());
}

int TRadioGroup::ItemIndex() const {
    return static_cast<TRadioGroupImpl&>(Impl()).selected;
}

void TRadioGroup::SetItemIndex(int index) {
    static_cast<TRadioGroupImpl&>(Impl()).Select(index);
}

} // namespace quillmark::toolkit
