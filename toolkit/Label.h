#pragma once

#include "toolkit/Control.h"

#include <span>

namespace quillmark::toolkit {

// Static text at the top left of its bounds. With word wrap on, a caption too long for the width
// runs on over further lines, broken between words.
class TLabel : public TControl {
public:
    TLabel(TForm& form, std::string name);

    // Shown as it is: "&" is a character here, not an access key.
    void SetCaption(std::string_view caption);
    std::string Caption() const;

    void SetWordWrap(bool wrap);

    // The captions the label will be given later (a prompt that changes with a choice). The form
    // chooses its font so that each of them fits the label as the current caption does; the
    // texts are copied.
    void SetCaptionsToFit(std::span<const std::string_view> captions);
};

} // namespace quillmark::toolkit
