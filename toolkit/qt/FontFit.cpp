// Qt back end: choosing the form's face so that every caption fits its control. The design's face
// is used where it is installed; elsewhere a stand-in, the first of a list (narrow faces first)
// with which every text of the form, measured with QFontMetrics, fits whole: a wrapped label
// within its lines, every other caption on its one line. Where none fits at the design's height,
// the height comes down a pixel at a time. A face's name alone says nothing of its
// width, so they are measured rather than trusted.
#include "QtImpl.h"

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

#include <limits>

namespace quillmark::toolkit {
namespace {

// Where the design's face is missing: faces of about its width first, wider ones after.
const char* const StandIns[] = {
    "Liberation Sans Narrow",
    "Nimbus Sans Narrow",
    "Arial Narrow",
    "DejaVu Sans Condensed",
    "Liberation Sans",
    "Arimo",
    "Arial",
    "Nimbus Sans",
    "DejaVu Sans",
    "Helvetica",
};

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

} // namespace

QFont FirstInstalledFont(const TFont& font, bool designedInstalled) {
    QString face = QString::fromUtf8(font.Name);
    if (!designedInstalled)
        for (const char* standIn : StandIns)
            if (QFontDatabase::hasFamily(QString::fromLatin1(standIn))) {
                face = QString::fromLatin1(standIn);
                break;
            }
    QFont first(face);
    first.setPixelSize(PixelSize(font));
    return first;
}

QFont FittingFont(const TForm::TImpl& form, const TFont& font) {
    const int pixels = PixelSize(font);
    const QString designed = QString::fromUtf8(font.Name);
    QFont best;
    int bestOverflow = std::numeric_limits<int>::max();
    auto fits = [&](const QString& face, int size) {
        QFont candidate(face);
        candidate.setPixelSize(size);
        const int overflow = FormOverflow(form, candidate);
        if (overflow < bestOverflow) {
            best = candidate;
            bestOverflow = overflow;
        }
        return overflow == 0;
    };
    // Faces in order at the design's height, stopping at the first that fits, so the common case
    // asks after few faces. Asking fontconfig for a face it lacks is slow and gives its default,
    // so only installed faces are tried.
    QStringList faces;
    if (form.designedInstalled.value_or(false)) {
        faces << designed;
        if (fits(designed, pixels))
            return best;
    }
    // The stand-ins before the form's first installed face are known to be missing.
    const QString& first = form.firstFace;
    bool reached = form.designedInstalled.value_or(false) || first == designed;
    for (const char* standIn : StandIns) {
        const QString face = QString::fromLatin1(standIn);
        reached = reached || face == first;
        if (!reached || (face != first && !QFontDatabase::hasFamily(face)))
            continue;
        faces << face;
        if (fits(face, pixels))
            return best;
    }
    if (faces.isEmpty()) {
        faces << designed; // whatever fontconfig makes of it
        if (fits(designed, pixels))
            return best;
    }
    // No face fits: a pixel smaller at a time, down to three quarters of the height, since a
    // smaller letter reads better than a cut word.
    for (int size = pixels - 1; size >= std::max(pixels * 3 / 4, 1); --size)
        for (const QString& face : faces)
            if (fits(face, size))
                return best;
    // Nothing installed fits: what comes closest.
    return best;
}

} // namespace quillmark::toolkit
