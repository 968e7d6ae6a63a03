#pragma once

#include "toolkit/Control.h"

namespace quillmark::toolkit {

// An unsorted, single-selection list of text lines.
class TListBox : public TControl {
public:
    TListBox(TForm& form, std::string name);

    void Clear();
    // Appends a line. Only when the platform has no memory left: std::bad_alloc.
    void Add(std::string_view line);
    int Count() const;
    // The line at `index`; "" for an index outside 0 to Count() - 1.
    std::string Item(int index) const;

    // In pixels at 96 DPI; 0 or less gives the font's own line height.
    void SetItemHeight(int height);
};

} // namespace quillmark::toolkit
