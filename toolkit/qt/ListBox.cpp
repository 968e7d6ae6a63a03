// Qt back end: the list box, an unsorted single-selection QListWidget whose lines all have the
// item height given.
#include "toolkit/ListBox.h"
#include "toolkit/qt/QtImpl.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace quillmark::toolkit {
namespace {

// Sets the row height through the size hint the view asks for, so one stored value serves lines
// already in the list and lines added later.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetHeight(int height) { height_ = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Zero or less keeps the style's own height; with 18, a hint of 120x15 becomes 120x18.
        if (height_ > 0)
            size.setHeight(height_);
        return size;
    }

private:
    int height_ = 0;
};

} // namespace

TListBox::TListBox(TForm& form, std::string name)
    : TControl(form, std::move(name),
               std::make_unique<TImpl>(NewControlWidget<QListWidget>(form))) {
    auto& list = WidgetOf<QListWidget>(*this);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setSortingEnabled(false);
    list.setUniformItemSizes(true);
    // setItemDelegate takes no ownership, hence the parent. SetItemHeight casts the delegate back
    // to this type unchecked, so any replacement must derive from it.
    list.setItemDelegate(new TFixedHeightDelegate(&list)); // owned by the list
}

void TListBox::Clear() {
    WidgetOf<QListWidget>(*this).clear();
}

void TListBox::Add(std::string_view line) {
    WidgetOf<QListWidget>(*this).addItem(ToQString(line));
}

int TListBox::Count() const {
    return WidgetOf<QListWidget>(*this).count();
}

std::string TListBox::Item(int index) const {
    // An index outside 0..Count()-1 gives null and so an empty string, the same result as an empty
    // line.
    const QListWidgetItem* item = WidgetOf<QListWidget>(*this).item(index);
    return item != nullptr ? FromQString(item->text()) : std::string();
}

void TListBox::SetItemHeight(int height) {
    auto& list = WidgetOf<QListWidget>(*this);
    static_cast<TFixedHeightDelegate*>(list.itemDelegate())->SetHeight(height);
    // Changing the delegate's field notifies nobody; without a new layout, existing rows could
    // keep their old height.
    list.doItemsLayout();
}

} // namespace quillmark::toolkit
