// Qt back end: the main menu (a QMenuBar set on the form's window) and its items: a menu-bar item
// is a QMenu, a submenu item a QAction whose trigger fires OnClick. "&" marks
// the access key in Qt as in the toolkit's captions.
#include "toolkit/Menu.h"
#include "toolkit/RunHandler.h"
#include "toolkit/qt/QtImpl.h"

namespace quillmark::toolkit {
namespace {

void ConnectClick(TMenuItem& item, QAction& action) {
    QObject::connect(&action, &QAction::triggered, &action, [&item] { Fire(item.OnClick, item); });
}

} // namespace

TMainMenu::TMainMenu(TForm& form, std::string name)
    : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    // The form's window owns the bar from here on; SetMenu puts it in place.
    impl_->menuBar = new QMenuBar(form.Impl().window.get());
    impl_->menuBar->setObjectName(ToQString(Name()));
}

TMainMenu::~TMainMenu() = default;

TMenuItem::TMenuItem(TMainMenu& menuBar, std::string name, std::string_view caption)
    : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    QMenuBar* bar = menuBar.Impl().menuBar;
    impl_->menu = std::make_unique<QMenu>(ToQString(caption), bar);
    impl_->menu->setObjectName(ToQString(Name()));
    impl_->menu->menuAction()->setObjectName(ToQString(Name()));
    // It opens its submenu; as on Windows, that runs no OnClick.
    bar->addMenu(impl_->menu.get());
}

TMenuItem::TMenuItem(TMenuItem& submenuOf, std::string name, std::string_view caption)
    : TObject(std::move(name)), impl_(std::make_unique<TImpl>()) {
    TImpl& parent = submenuOf.Impl();
    if (!parent.menu) {
        parent.menu = std::make_unique<QMenu>(parent.action->text(),
                                              qobject_cast<QWidget*>(parent.action->parent()));
        parent.menu->setObjectName(ToQString(submenuOf.Name()));
        parent.action->setMenu(parent.menu.get());
    }
    impl_->action = std::make_unique<QAction>(ToQString(caption), parent.menu.get());
    impl_->action->setObjectName(ToQString(Name()));
    parent.menu->addAction(impl_->action.get());
    ConnectClick(*this, *impl_->action);
}

TMenuItem::~TMenuItem() = default;

std::string TMenuItem::Caption() const {
    return FromQString(impl_->Action().text());
}

} // namespace quillmark::toolkit
