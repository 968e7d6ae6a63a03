#pragma once

#include "toolkit/Control.h"

namespace quillmark::toolkit {

// A push button; OnClick runs when the user presses it (mouse, or Space while it has the focus).
// Enter in another control never presses it: there is no default button.
class TButton : public TControl {
public:
    TButton(TForm& form, std::string name);

    // "&" marks the next letter as the access key; "&&" shows one "&".
    void SetCaption(std::string_view caption);
    std::string Caption() const;

    TNotifyEvent OnClick;
};

} // namespace quillmark::toolkit
