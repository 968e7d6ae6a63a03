// TListBox on Win32: an unsorted, single-selection LISTBOX at exactly its height
// (LBS_NOINTEGRALHEIGHT), its item height kept when the font changes.
#include "toolkit/ListBox.h"
#include "toolkit/Form.h"
#include "toolkit/win32/Win32Impl.h"

#include <algorithm>
#include <new>

namespace quillmark::toolkit {
namespace {

struct TListBoxImpl : TControl::TImpl {
    // A new font resets a list box's item height, so it is set again.
    void Made() override { ApplyItemHeight(); }
    void FontChanged() override { ApplyItemHeight(); }

    void ApplyItemHeight() {
        HWND own = window.get();
        if (own == nullptr)
            return; // set when the list box is made
        if (itemHeight > 0) {
            SendMessageW(own, LB_SETITEMHEIGHT, 0, win32::Scale(itemHeight, Dpi()));
            return;
        }
        // The font's own line height, as a new list box has.
        HDC dc = GetDC(own);
        if (dc == nullptr)
            return;
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(own, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(own, dc);
        if (metrics.tmHeight > 0)
            SendMessageW(own, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
    }

    int itemHeight = 0; // at 96 DPI; 0 for the font's own
};

std::unique_ptr<TControl::TImpl> MakeListBox() {
    return win32::MakeControl<TListBoxImpl>(
        L"LISTBOX", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE);
}

} // namespace

TListBox::TListBox(TForm& form, std::string name)
    : TControl(form, std::move(name), MakeListBox()) {}

void TListBox::Clear() {
    SendMessageW(Impl().Window(), LB_RESETCONTENT, 0, 0);
}

void TListBox::Add(std::string_view line) {
    const std::wstring text = win32::Widen(line);
    const LRESULT result =
        SendMessageW(Impl().Window(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (result == LB_ERR || result == LB_ERRSPACE)
        throw std::bad_alloc();
}

int TListBox::Count() const {
    return static_cast<int>(SendMessageW(Impl().Window(), LB_GETCOUNT, 0, 0));
}

std::string TListBox::Item(int index) const {
    HWND window = Impl().Window();
    const LRESULT length = SendMessageW(window, LB_GETTEXTLEN, index, 0);
    if (index < 0 || length == LB_ERR)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got =
        SendMessageW(window, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
    return win32::Narrow(text);
}

void TListBox::SetItemHeight(int height) {
    auto& impl = static_cast<TListBoxImpl&>(Impl());
    impl.itemHeight = std::max(height, 0);
    impl.ApplyItemHeight();
}

} // namespace quillmark::toolkit
