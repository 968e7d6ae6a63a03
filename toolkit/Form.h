#pragma once

#include "toolkit/Geometry.h"
#include "toolkit/Object.h"

#include <memory>

namespace quillmark::toolkit {

class TMainMenu;

// A top-level window with a sizeable frame. The window's own class derives from it and holds its
// controls as fields, created with `*this` as their form. Every call works the same before the
// form is shown as after; none throws for an argument out of range.
class TForm : public TObject {
public:
    ~TForm() override;

    void SetCaption(std::string_view caption);
    std::string Caption() const;

    // The outer frame on the screen, at 96 DPI; the form opens exactly there. A negative width or
    // height counts as 0.
    void SetBounds(const TBounds& bounds);
    TBounds Bounds() const;

    // The font of the form and of all its controls. The face is `font.Name` where it is installed
    // and every caption of the form's controls fits its control with it (whole words, all lines
    // within the height; a label's SetCaptionsToFit texts too); otherwise the first stand-in of
    // the back end's list with which they all fit, measured when the form is shown. Where none
    // fits at the height, the height comes down a pixel at a time to three quarters of it until
    // one does (else what comes closest). An empty or null name is "MS Sans Serif", a height of
    // 0 is -11.
    void SetFont(const TFont& font);
    // The face the form shows its texts in, once it has been shown: `font.Name` or the stand-in.
    std::string FontName() const;

    // Another menu given later takes the first one's place.
    void SetMenu(TMainMenu& menu);

    // Shows the form (again, if it was closed) and activates it.
    void Show();
    // Closing the main form ends the application's event loop; any other form is hidden.
    void Close();

    struct TImpl;
    TImpl& Impl() const noexcept { return *impl_; }

protected:
    explicit TForm(std::string name);

private:
    std::unique_ptr<TImpl> impl_;
};

} // namespace quillmark::toolkit
