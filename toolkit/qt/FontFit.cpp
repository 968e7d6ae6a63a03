// Qt back end: what the form's font choice (FontChoice.cpp) asks of it. Whether a face is
// installed, from QFontDatabase; how far the form's texts overflow their controls in a face,
// measured with QFontMetrics: a wrapped label within its lines, every other caption on its one
// line.
#include "toolkit/FontChoice.h"
#include "toolkit/qt/QtImpl.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <optional>
#include <string>

namespace quillmark::toolkit {
namespace {

// The text a caption shows: "&" marks the access key and is not drawn, "&&" draws one "&".
QString ShownText(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// How much `text` overflows `room` (0 when it fits): wider than the width, or, wrapped, more
// lines than the height holds; a word wider than the line counts too.
int Overflow(const QFontMetrics& metrics, const QString& text, const QSize& room, bool wrap) {
    if (text.isEmpty())
        return 0;
    if (!wrap) {
        const int width = metrics.horizontalAdvance(text);
        return std::max(width - room.width(), 0) + std::max(metrics.height() - room.height(), 0);
    }
    const QRect needed = metrics.boundingRect(
        QRect(0, 0, room.width(), 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return std::max(needed.width() - room.width(), 0) +
           std::max(needed.height() - room.height(), 0);
}

int LabelOverflow(const QLabel& label, const std::vector<std::string>& later,
                  const QFontMetrics& metrics) {
    const QSize room = label.contentsRect().size();
    int overflow = Overflow(metrics, label.text(), room, label.wordWrap());
    for (const std::string& caption : later)
        overflow += Overflow(metrics, ToQString(caption), room, label.wordWrap());
    return overflow;
}

int ButtonOverflow(const QPushButton& button, const QFontMetrics& metrics) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle& style = *button.style();
    // The bevel and the style's margin around the text.
    const QRect contents = style.subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    const QSize room(contents.width() - margin, contents.height());
    return Overflow(metrics, ShownText(button.text()), room, false);
}

int RadioOverflow(const QRadioButton& radio, const QFontMetrics& metrics) {
    QStyleOptionButton option;
    option.initFrom(&radio);
    const QStyle& style = *radio.style();
    const QSize room(radio.width() -
                         style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, &radio) -
                         style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, &radio),
                     radio.height());
    return Overflow(metrics, ShownText(radio.text()), room, false);
}

int GroupOverflow(QGroupBox& group, const QFontMetrics& metrics) {
    // The buttons get their width from the group's layout, which runs when the group is shown.
    if (group.layout() != nullptr)
        group.layout()->activate();
    int overflow = 0;
    for (const QRadioButton* radio : group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        overflow += RadioOverflow(*radio, metrics);
    // The title stands on the frame, inset on both sides.
    const int inset = metrics.averageCharWidth() * 2;
    overflow += Overflow(metrics, ShownText(group.title()),
                         QSize(group.width() - inset, metrics.height()), false);
    return overflow;
}

// How far the form's texts overflow their controls in `font`, in pixels summed; 0: all fit.
int FormOverflow(const TForm::TImpl& form, const QFont& font) {
    const QFontMetrics metrics(font);
    int overflow = 0;
    for (const TControl* control : form.controls) {
        QWidget* widget = control->Impl().widget.get();
        if (auto* label = qobject_cast<QLabel*>(widget))
            overflow += LabelOverflow(*label, control->Impl().captionsToFit, metrics);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            overflow += ButtonOverflow(*button, metrics);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            overflow += GroupOverflow(*group, metrics);
    }
    return overflow;
}

// A negative height is the character height without internal leading, in 96-DPI pixels, which
// is what Qt's pixel size means; a positive one includes the leading, so take the usual share of
// it off.
int PixelSize(const TFont& font) {
    return font.Height < 0 ? -font.Height : std::max(1, font.Height * 8 / 10);
}

QFont FontOf(const std::string& face, int pixels) {
    QFont font(QString::fromStdString(face));
    font.setPixelSize(pixels);
    return font;
}

// The form's answers to the font choice: installed faces from QFontDatabase (each asked once
// per form), overflows from QFontMetrics at a pixel size.
class TQtFontMeasure final : public TFontMeasure {
public:
    explicit TQtFontMeasure(TForm::TImpl& form) : form_(form) {}

    bool IsInstalled(const std::string& face) override {
        const auto [known, added] = form_.installedFaces.try_emplace(face, false);
        // Exactly the families fontconfig lists; QFontDatabase::hasFamily would first run
        // fontconfig's whole substitution on the name, which costs more than the rest of the
        // choice, only to look it up in the same list.
        if (added)
            known->second = QFontDatabase::families().contains(QString::fromStdString(face),
                                                               Qt::CaseInsensitive);
        return known->second;
    }

    std::optional<int> Overflow(const std::string& face, int pixels) override {
        return FormOverflow(form_, FontOf(face, pixels));
    }

private:
    TForm::TImpl& form_;
};

} // namespace

QFont FirstInstalledFont(TForm::TImpl& form) {
    TQtFontMeasure measure(form);
    return FontOf(FirstInstalledFace(measure, form.font.Name, FontconfigStandIns()),
                  PixelSize(form.font));
}

QFont FittingFont(TForm::TImpl& form) {
    TQtFontMeasure measure(form);
    const int pixels = PixelSize(form.font);
    const std::optional<TFontChoice> chosen =
        ChooseFont(measure, form.font.Name, pixels, FontconfigStandIns());
    // A QFont can always be made, so there is a choice; the design's font is the fallback.
    return chosen ? FontOf(chosen->Face, chosen->Height) : FontOf(form.font.Name, pixels);
}

} // namespace quillmark::toolkit
