#pragma once

#include "toolkit/Geometry.h"
#include "toolkit/Object.h"

#include <memory>

namespace quillmark::toolkit {

class TForm;

// A child control of a form. The control is created with its form and lives until it is
// destroyed; a form's fields are its controls, so they go before the form does.
//
// Every call works the same before the form is shown as after: what is set is read back, and the
// form opens with it. Arguments out of range are clamped or ignored as each call says; no call of
// a control throws for one.
class TControl : public TObject {
public:
    ~TControl() override;

    // Within the form's client area, at 96 DPI. A negative width or height counts as 0.
    void SetBounds(const TBounds& bounds);
    // What SetBounds set (on a screen at another DPI, to the nearest 96-DPI pixel).
    TBounds Bounds() const;

    // Tab moves through the form's controls in ascending tab order; controls with the same order
    // in the order they were created, controls never given one after them. A negative order
    // takes the control out of the tab chain (the mouse still focuses it), and TabOrder() then
    // gives -1.
    void SetTabOrder(int order);
    int TabOrder() const noexcept { return tabOrder_; }

    // Gives the control the keyboard focus. Before the form is shown, the control is the one that
    // has the focus when the form opens, in place of the first in tab order.
    void SetFocus();
    // False while the form is not shown or not active.
    bool Focused() const;

    // The back end's own state for this control; defined by each back end.
    struct TImpl;
    TImpl& Impl() const noexcept { return *impl_; }

protected:
    TControl(TForm& form, std::string name, std::unique_ptr<TImpl> impl);

    TForm& Form() const noexcept { return form_; }

private:
    TForm& form_;
    std::unique_ptr<TImpl> impl_;
    int tabOrder_ = -1;
};

} // namespace quillmark::toolkit
