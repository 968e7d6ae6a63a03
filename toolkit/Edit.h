#pragma once

#include "Control.h"

namespace quillmark::toolkit {

// A single-line text field. OnKeyPress sees every typed character before the field does.
class TEdit : public TControl {
public:
    TEdit(TForm& form, std::string name);

    void SetText(std::string_view text);
    std::string Text() const;

    TKeyPressEvent OnKeyPress;
};

} // namespace quillmark::toolkit
