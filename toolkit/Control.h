#pragma once

#include "Geometry.h"
#include "Object.h"

#include <memory>

namespace quillmark::toolkit {

class TForm;

// A child control of a form. The control is created with its form and lives until it is
// destroyed; a form's fields are its controls, so they go before the form does.
class TControl : public TObject {
public:
    ~TControl() override;

    // Within the form's client area, at 96 DPI.
    void SetBounds(const TBounds& bounds);
    TBounds Bounds() const;

    // Tab moves through the form's controls in ascending tab order.
    void SetTabOrder(int order);
    int TabOrder() const noexcept { return tabOrder_; }

    void SetFocus();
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
