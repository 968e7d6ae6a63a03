#pragma once

#include "toolkit/Object.h"

#include <memory>

namespace quillmark::toolkit {

class TForm;

// A form's menu bar. Its items are created with it as their parent, in the order they appear;
// items and menu work the same before the form is shown and after.
class TMainMenu : public TObject {
public:
    TMainMenu(TForm& form, std::string name);
    ~TMainMenu() override;

    struct TImpl;
    TImpl& Impl() const noexcept { return *impl_; }

private:
    std::unique_ptr<TImpl> impl_;
};

// One menu entry. An item on the menu bar opens its submenu; an item in a submenu runs OnClick,
// unless items are created below it, which makes it open a submenu of its own instead. In the
// caption "&" marks the next letter as the access key ("E&xit": Alt, then X). An item must be
// created while the menu it belongs to exists.
class TMenuItem : public TObject {
public:
    TMenuItem(TMainMenu& menuBar, std::string name, std::string_view caption);
    TMenuItem(TMenuItem& submenuOf, std::string name, std::string_view caption);
    ~TMenuItem() override;

    std::string Caption() const;

    TNotifyEvent OnClick;

    struct TImpl;
    TImpl& Impl() const noexcept { return *impl_; }

private:
    std::unique_ptr<TImpl> impl_;
};

} // namespace quillmark::toolkit
