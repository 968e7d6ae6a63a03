// Qt back end: the label, plain text at the top left of its bounds, optionally word-wrapped; "&"
// is a character (a QLabel without a buddy has no access key).
#include "toolkit/Label.h"
#include "toolkit/qt/QtImpl.h"

#include <QLabel>

namespace quillmark::toolkit {

TLabel::TLabel(TForm& form, std::string name)
    : TControl(form, std::move(name), std::make_unique<TImpl>(NewControlWidget<QLabel>(form))) {
    auto& label = WidgetOf<QLabel>(*this);
    // A caption is text, never markup.
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(std::string_view caption) {
    WidgetOf<QLabel>(*this).setText(ToQString(caption));
}

std::string TLabel::Caption() const {
    return FromQString(WidgetOf<QLabel>(*this).text());
}

void TLabel::SetWordWrap(bool wrap) {
    WidgetOf<QLabel>(*this).setWordWrap(wrap);
}

void TLabel::SetCaptionsToFit(std::span<const std::string_view> captions) {
    Impl().captionsToFit.assign(captions.begin(), captions.end());
}

} // namespace quillmark::toolkit
