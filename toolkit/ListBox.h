#pragma once

#include "Control.h"

namespace quillmark::toolkit {

// An unsorted, single-selection list of text lines.
class TListBox : public TControl {
public:
    TListBox(TForm& form, std::string name);

    void Clear();
    void Add(std::string_view line);
    int Count() const;
    std::string Item(int index) const;

    // In pixels at 96 DPI.
    void SetItemHeight(int height);
};

} // namespace quillmark::toolkit
