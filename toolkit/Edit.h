#pragma once

#include "toolkit/Control.h"

namespace quillmark::toolkit {

// A single-line text field. It holds as much text as the platform can (no lower limit of ours):
// typed, pasted or set, the text is kept whole.
class TEdit : public TControl {
public:
    TEdit(TForm& form, std::string name);

    // Replaces the text; runs no event. Invalid UTF-8 shows as U+FFFD.
    void SetText(std::string_view text);
    std::string Text() const;

    // Sees every typed character before the field does (see TKeyPressEvent); pasted text does
    // not pass through it. Without a handler the field takes every character.
    TKeyPressEvent OnKeyPress;
};

} // namespace quillmark::toolkit
