#pragma once

#include "Control.h"

namespace quillmark::toolkit {

// Static text. With word wrap on, a caption too long for the width runs on over further lines.
class TLabel : public TControl {
public:
    TLabel(TForm& form, std::string name);

    void SetCaption(std::string_view caption);
    std::string Caption() const;

    void SetWordWrap(bool wrap);
};

} // namespace quillmark::toolkit
