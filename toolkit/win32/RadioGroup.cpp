// TRadioGroup on Win32: a BS_GROUPBOX with one BS_AUTORADIOBUTTON per item in one column, the
// buttons siblings of the box so the form gets their clicks. OnClick runs only when the selection
// changes; the selected button is the group's one tab stop, so Tab lands on it without changing
// the selection.
#include "RadioGroup.h"
#include "Form.h"
#include "RunHandler.h"
#include "Win32Impl.h"

#include <algorithm>
#include <stdexcept>

namespace quillmark::toolkit {
namespace {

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
        if (group.OnClick)
            RunHandler([&] { group.OnClick(group); });
    }

    void Select(int index) {
        selected = index;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            HWND button = buttons[i].get();
            const bool isSelected = static_cast<int>(i) == index;
            SendMessageW(button, BM_SETCHECK, isSelected ? BST_CHECKED : BST_UNCHECKED, 0);
            // The tab stop: the selected button, or the first while none is.
            const bool tabStop = isSelected || (index < 0 && i == 0);
            const LONG style = GetWindowLongW(button, GWL_STYLE);
            SetWindowLongW(button, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
        }
    }

    void Place(const RECT& rect) override {
        bounds = rect;
        TImpl::Place(rect);
        if (buttons.empty())
            return;
        // The items share the height below the caption in equal bands, one column wide.
        const int captionHeight = CaptionHeight();
        const int count = static_cast<int>(buttons.size());
        const int inner =
            static_cast<int>(rect.bottom - rect.top) - captionHeight - win32::Scale(4, dpi);
        const int band = std::max(inner / count, 1);
        const int top = rect.top + captionHeight + (inner - band * count) / 2;
        const int left = rect.left + win32::Scale(8, dpi);
        const int width =
            std::max(static_cast<int>(rect.right - rect.left) - win32::Scale(12, dpi), 1);
        for (int i = 0; i < count; ++i)
            MoveWindow(buttons[static_cast<std::size_t>(i)].get(), left, top + i * band, width,
                       band, TRUE);
    }

    void FontChanged() override { Place(bounds); }

    int CaptionHeight() const {
        HDC dc = GetDC(window.get());
        if (dc == nullptr)
            return win32::Scale(13, dpi);
        auto* font = reinterpret_cast<HFONT>(SendMessageW(window.get(), WM_GETFONT, 0, 0));
        HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        if (previous)
            SelectObject(dc, previous);
        ReleaseDC(window.get(), dc);
        return metrics.tmHeight > 0 ? metrics.tmHeight : win32::Scale(13, dpi);
    }

    std::vector<win32::TUniqueWindow> buttons;
    int selected = -1;
    RECT bounds{};
    TForm* form = nullptr;
};

std::unique_ptr<TControl::TImpl> MakeRadioGroup(TForm& form) {
    auto impl = win32::MakeControl<TRadioGroupImpl>(form, L"BUTTON",
                                                    BS_GROUPBOX | WS_GROUP | WS_CLIPSIBLINGS);
    static_cast<TRadioGroupImpl&>(*impl).form = &form;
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
    auto& formImpl = impl.form->Impl();
    formImpl.RemoveControl(*this);
    impl.buttons.clear();
    impl.selected = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first button starts the group; the next control's WS_GROUP ends it.
        HWND button =
            win32::CreateChild(*impl.form, L"BUTTON", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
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
    auto& impl = static_cast<TRadioGroupImpl&>(Impl());
    if (index < -1 || index >= static_cast<int>(impl.buttons.size()))
        throw std::out_of_range("no such radio item");
    impl.Select(index);
}

} // namespace quillmark::toolkit
