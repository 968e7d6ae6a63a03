#pragma once

#include "toolkit/Control.h"

#include <span>

namespace quillmark::toolkit {

// A captioned group of radio buttons in one column, at most one of them selected. OnClick runs
// when the user selects an item other than the selected one; choosing the selected item again
// runs nothing, and neither does SetItems or SetItemIndex.
class TRadioGroup : public TControl {
public:
    TRadioGroup(TForm& form, std::string name);

    // "&" marks the next letter as the access key, in the caption and in the items.
    void SetCaption(std::string_view caption);
    std::string Caption() const;

    // Replaces the items (none is fine); none is selected until SetItemIndex.
    void SetItems(std::span<const std::string_view> items);
    int ItemCount() const;

    // -1 when none is selected.
    int ItemIndex() const;
    // Selects item `index`; an index outside 0 to ItemCount() - 1 (-1 among them) selects none.
    void SetItemIndex(int index);

    TNotifyEvent OnClick;
};

} // namespace quillmark::toolkit
