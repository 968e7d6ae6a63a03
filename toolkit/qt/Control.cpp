// Qt back end: what every control shares: its native widget in the form's client area, named after
// the control, its bounds, its place in the tab chain and the focus.
#include "toolkit/Control.h"
#include "toolkit/qt/QtImpl.h"

#include <algorithm>

namespace quillmark::toolkit {

TControl::TControl(TForm& form, std::string name, std::unique_ptr<TImpl> impl)
    : TObject(std::move(name)), form_(form), impl_(std::move(impl)) {
    impl_->widget->setObjectName(ToQString(Name()));
    impl_->widget->show();
    form_.Impl().controls.push_back(this);
}

TControl::~TControl() {
    auto& controls = form_.Impl().controls;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
}

void TControl::SetBounds(const TBounds& bounds) {
    impl_->widget->setGeometry(ToQRect(bounds));
}

TBounds TControl::Bounds() const {
    return FromQRect(impl_->widget->geometry());
}

void TControl::SetTabOrder(int order) {
    tabOrder_ = std::max(order, -1);
    // Out of the chain: the mouse still gives the focus, Tab no longer does.
    const auto& stops = impl_->tabStops;
    for (QWidget* widget : stops.empty() ? std::vector<QWidget*>{impl_->widget.get()} : stops) {
        const Qt::FocusPolicy policy = widget->focusPolicy();
        if (policy == Qt::NoFocus)
            continue;
        widget->setFocusPolicy(tabOrder_ < 0 ? Qt::FocusPolicy(policy & ~Qt::TabFocus)
                                             : Qt::FocusPolicy(policy | Qt::TabFocus));
    }
    form_.Impl().UpdateTabOrder();
}

void TControl::SetFocus() {
    // On a form not yet shown this makes the widget the window's focus child, which takes the
    // focus when the window opens (TForm::Show leaves it there).
    QWidget* target = impl_->widget.get();
    // A radio group takes the focus on its checked button.
    for (QWidget* stop : impl_->tabStops)
        if (stop->focusPolicy() & Qt::TabFocus)
            target = stop;
    target->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    if (!impl_->widget->window()->isActiveWindow())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == impl_->widget.get() || impl_->widget->isAncestorOf(focus));
}

} // namespace quillmark::toolkit
