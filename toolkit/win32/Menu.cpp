// TMainMenu and TMenuItem on Win32: a menu bar (CreateMenu) whose items open popup menus; an
// item in a popup is a command with an id of its own, which the form's WM_COMMAND hands to
// TMainMenu::TImpl::Command to find and fire.
#include "toolkit/Menu.h"
#include "toolkit/Form.h"
#include "toolkit/RunHandler.h"
#include "toolkit/win32/Win32Impl.h"

#include <algorithm>
#include <stdexcept>

namespace quillmark::toolkit {
namespace {

void Redraw(TMainMenu& menu) {
    // A form's window not made yet is made with the bar as it is then.
    if (TForm* form = menu.Impl().form; form != nullptr && form->Impl().window)
        DrawMenuBar(form->Impl().window.get());
}

int PositionOf(HMENU menu, HMENU popup) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (GetSubMenu(menu, i) == popup)
            return i;
    return -1;
}

} // namespace

bool TMainMenu::TImpl::Command(WORD id) {
    const auto item = commands.find(id);
    if (item == commands.end())
        return false;
    TMenuItem& clicked = *item->second;
    Fire(clicked.OnClick, clicked);
    return true;
}

void TMainMenu::TImpl::ForgetMenus() {
    for (TMenuItem* item : items) {
        item->Impl().parent = nullptr;
        item->Impl().popup = nullptr;
    }
    bar = nullptr;
    form = nullptr;
}

TMainMenu::TMainMenu(TForm& /*form*/, std::string name)
    : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    impl_->bar = CreateMenu();
    if (impl_->bar == nullptr)
        throw std::runtime_error("cannot create the menu bar");
}

TMainMenu::~TMainMenu() {
    for (TMenuItem* item : impl_->items)
        item->Impl().menu = nullptr;
    if (impl_->form != nullptr) {
        if (impl_->form->Impl().window)
            ::SetMenu(impl_->form->Impl().window.get(), nullptr);
        impl_->form->Impl().menu = nullptr;
    }
    if (impl_->bar != nullptr)
        DestroyMenu(impl_->bar);
}

TMenuItem::TMenuItem(TMainMenu& menuBar, std::string name, std::string_view caption)
    : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    impl_->menu = &menuBar;
    impl_->parent = menuBar.Impl().bar;
    impl_->caption = caption;
    // An item on the bar always opens a submenu, even while it is empty.
    impl_->popup = CreatePopupMenu();
    if (impl_->popup == nullptr ||
        !AppendMenuW(impl_->parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(impl_->popup),
                     win32::Widen(caption).c_str()))
        throw std::runtime_error("cannot add a menu item");
    menuBar.Impl().items.push_back(this);
    Redraw(menuBar);
}

TMenuItem::TMenuItem(TMenuItem& submenuOf, std::string name, std::string_view caption)
    : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    auto& parent = submenuOf.Impl();
    if (parent.menu == nullptr)
        throw std::logic_error("the menu of this item is gone");
    auto& menu = parent.menu->Impl();
    if (parent.popup == nullptr) {
        // A command becomes a submenu when its first item arrives.
        parent.popup = CreatePopupMenu();
        ModifyMenuW(parent.parent, parent.id, MF_BYCOMMAND | MF_POPUP | MF_STRING,
                    reinterpret_cast<UINT_PTR>(parent.popup), win32::Widen(parent.caption).c_str());
        menu.commands.erase(parent.id);
        parent.id = 0;
    }
    impl_->menu = parent.menu;
    impl_->parent = parent.popup;
    impl_->caption = caption;
    impl_->id = menu.nextId++;
    if (!AppendMenuW(impl_->parent, MF_STRING, impl_->id, win32::Widen(caption).c_str()))
        throw std::runtime_error("cannot add a menu item");
    menu.commands[impl_->id] = this;
    menu.items.push_back(this);
}

TMenuItem::~TMenuItem() {
    if (impl_->menu == nullptr)
        return; // the menu and its native items are already gone
    auto& menu = impl_->menu->Impl();
    std::erase(menu.items, this);
    if (impl_->popup != nullptr) {
        const int position = PositionOf(impl_->parent, impl_->popup);
        if (position >= 0)
            DeleteMenu(impl_->parent, static_cast<UINT>(position), MF_BYPOSITION);
        // Items of the submenu that outlive it lose their native entries with it.
        for (TMenuItem* item : menu.items)
            if (item->Impl().parent == impl_->popup)
                item->Impl().parent = nullptr;
    } else {
        menu.commands.erase(impl_->id);
        if (impl_->parent != nullptr)
            DeleteMenu(impl_->parent, impl_->id, MF_BYCOMMAND);
    }
    Redraw(*impl_->menu);
}

std::string TMenuItem::Caption() const {
    return impl_->caption;
}

} // namespace quillmark::toolkit
