#pragma once

#include "Control.h"

#include <span>

namespace quillmark::toolkit {

// A captioned group of radio buttons in one column, exactly one of them selected. OnClick runs
// when the user selects an item other than the selected one; choosing the selected item again
// runs nothing, and neither does setting ItemIndex from code.
class TRadioGroup : public TControl {
public:
    TRadioGroup(TForm& form, std::string name);

    void SetCaption(std::string_view caption);
    std::string Caption() const;

    // Replaces the items; none is selected until SetItemIndex.
    void SetItems(std::span<const std::string_view> items);
    int ItemCount() const;

    // -1 when none is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);

    TNotifyEvent OnClick;
};

} // namespace quillmark::toolkit
