// Qt back end: the radio group, a QGroupBox with its buttons in one column. OnClick runs when the
// user moves the selection to another item (mouse or arrow keys), never for the selected item or
// for SetItemIndex. Only the checked button is a tab stop, as in a native radio group.
#include "toolkit/RadioGroup.h"
#include "toolkit/RunHandler.h"
#include "toolkit/qt/QtImpl.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillmark::toolkit {
namespace {

QButtonGroup& ButtonsOf(QGroupBox& box) {
    return *box.findChild<QButtonGroup*>();
}

// The checked button takes Tab; the others are reached with the arrow keys or the mouse.
void UpdateTabStops(QButtonGroup& buttons) {
    for (QAbstractButton* button : buttons.buttons())
        button->setFocusPolicy(button->isChecked() || buttons.checkedButton() == nullptr
                                   ? Qt::StrongFocus
                                   : Qt::ClickFocus);
}

} // namespace

TRadioGroup::TRadioGroup(TForm& form, std::string name)
    : TControl(form, std::move(name), std::make_unique<TImpl>(NewControlWidget<QGroupBox>(form))) {
    auto& box = WidgetOf<QGroupBox>(*this);
    auto* buttons = new QButtonGroup(&box); // owned by the box
    buttons->setExclusive(true);
    auto* column = new QVBoxLayout(&box); // owned by the box
    // Narrow margins, as a native radio group has, so the item texts get the width.
    column->setContentsMargins(2, 0, 0, 0);
    column->setSpacing(0);
    QObject::connect(buttons, &QButtonGroup::idToggled, &box, [this, buttons](int, bool checked) {
        if (!checked)
            return;
        UpdateTabStops(*buttons);
        if (Impl().settingFromCode)
            return;
        Fire(OnClick, *this);
    });
}

void TRadioGroup::SetCaption(std::string_view caption) {
    WidgetOf<QGroupBox>(*this).setTitle(ToQString(caption));
}

std::string TRadioGroup::Caption() const {
    return FromQString(WidgetOf<QGroupBox>(*this).title());
}

void TRadioGroup::SetItems(std::span<const std::string_view> items) {
    auto& box = WidgetOf<QGroupBox>(*this);
    QButtonGroup& buttons = ButtonsOf(box);
    for (QAbstractButton* button : buttons.buttons()) {
        buttons.removeButton(button);
        delete button; // owned by the box until now; Qt takes it out of the layout
    }
    Impl().tabStops.clear();
    int id = 0;
    for (const std::string_view item : items) {
        auto* button = new QRadioButton(ToQString(item), &box); // owned by the box
        buttons.addButton(button, id++);
        box.layout()->addWidget(button);
        Impl().tabStops.push_back(button);
    }
    UpdateTabStops(buttons);
    Form().Impl().UpdateTabOrder();
}

int TRadioGroup::ItemCount() const {
    return static_cast<int>(ButtonsOf(WidgetOf<QGroupBox>(*this)).buttons().size());
}

int TRadioGroup::ItemIndex() const {
    return ButtonsOf(WidgetOf<QGroupBox>(*this)).checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    QButtonGroup& buttons = ButtonsOf(WidgetOf<QGroupBox>(*this));
    QAbstractButton* button = buttons.button(index);
    Impl().settingFromCode = true;
    if (button != nullptr) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = buttons.checkedButton()) {
        // No item selected: an exclusive group cannot uncheck its last button.
        buttons.setExclusive(false);
        checked->setChecked(false);
        buttons.setExclusive(true);
    }
    Impl().settingFromCode = false;
    UpdateTabStops(buttons);
}

} // namespace quillmark::toolkit
