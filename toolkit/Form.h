#pragma once

#include "Geometry.h"
#include "Object.h"

#include <memory>

namespace quillmark::toolkit {

class TMainMenu;

// A top-level window with a sizeable frame. The window's own class derives from it and holds its
// controls as fields, created with `*this` as their form.
class TForm : public TObject {
public:
    ~TForm() override;

    void SetCaption(std::string_view caption);
    std::string Caption() const;

    // The outer frame on the screen, at 96 DPI; the form opens exactly there.
    void SetBounds(const TBounds& bounds);
    TBounds Bounds() const;

    // The font of the form and, unless they set their own, of all its controls.
    void SetFont(const TFont& font);

    void SetMenu(TMainMenu& menu);

    void Show();
    // Closing the main form ends the application's event loop.
    void Close();

    struct TImpl;
    TImpl& Impl() const noexcept { return *impl_; }

protected:
    explicit TForm(std::string name);

private:
    std::unique_ptr<TImpl> impl_;
};

} // namespace quillmark::toolkit
