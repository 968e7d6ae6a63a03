// Qt back end: the push button; its click fires OnClick.
#include "toolkit/Button.h"
#include "toolkit/RunHandler.h"
#include "toolkit/qt/QtImpl.h"

#include <QPushButton>

namespace quillmark::toolkit {

TButton::TButton(TForm& form, std::string name)
    : TControl(form, std::move(name),
               std::make_unique<TImpl>(NewControlWidget<QPushButton>(form))) {
    auto& button = WidgetOf<QPushButton>(*this);
    // Enter belongs to the edit field's key press, not to a default button.
    button.setAutoDefault(false);
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { Fire(OnClick, *this); });
}

void TButton::SetCaption(std::string_view caption) {
    WidgetOf<QPushButton>(*this).setText(ToQString(caption));
}

std::string TButton::Caption() const {
    return FromQString(WidgetOf<QPushButton>(*this).text());
}

} // namespace quillmark::toolkit
