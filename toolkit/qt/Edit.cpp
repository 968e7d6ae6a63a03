// Qt back end: the single-line edit field, holding as much text as QLineEdit can. Every typed
// character goes to OnKeyPress first (Enter as 13); the handler may swallow it (key 0) or change
// it before the field sees it.
#include "toolkit/Edit.h"
#include "toolkit/RunHandler.h"
#include "toolkit/qt/QtImpl.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace quillmark::toolkit {
namespace {

class TEditWidget : public QLineEdit {
public:
    TEditWidget(QWidget* parent, TEdit& edit) : QLineEdit(parent), edit_(edit) {
        // QLineEdit keeps 32767 characters unless told otherwise, and a longer paste is cut
        // without a word: a number with many leading zeros would lose its last digits.
        setMaxLength(std::numeric_limits<int>::max());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QList<uint> typed = TypedCharacters(*event);
        if (typed.isEmpty() || !edit_.OnKeyPress) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        QString passed;
        for (const uint code : typed) {
            char32_t key = code;
            // A failed handler has been reported; its character goes nowhere.
            if (Fire(edit_.OnKeyPress, edit_, key) && key != 0)
                passed += QString::fromUcs4(&key, 1);
        }
        if (passed.isEmpty())
            return;
        if (passed == event->text()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        QKeyEvent changed(event->type(), 0, event->modifiers(), passed, event->isAutoRepeat());
        QLineEdit::keyPressEvent(&changed);
    }

private:
    // The characters a key press types: Enter is carriage return whatever text the platform
    // attaches; Tab moves the focus and types nothing.
    static QList<uint> TypedCharacters(const QKeyEvent& event) {
        if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
            return {13};
        if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
            return {};
        return event.text().toUcs4();
    }

    TEdit& edit_;
};

} // namespace

TEdit::TEdit(TForm& form, std::string name)
    : TControl(form, std::move(name),
               std::make_unique<TImpl>(std::make_unique<TEditWidget>(form.Impl().client, *this))) {}

void TEdit::SetText(std::string_view text) {
    WidgetOf<QLineEdit>(*this).setText(ToQString(text));
}

std::string TEdit::Text() const {
    return FromQString(WidgetOf<QLineEdit>(*this).text());
}

} // namespace quillmark::toolkit
