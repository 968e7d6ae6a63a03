// Runs the shared window cases and the toolkit's contract cases against the Qt back end, as a
// QtTest suite: one data row per case, each with an application and a form of its own; then what
// only the Qt widgets show.
#include "tests/window/ContractCases.h"
#include "tests/window/WindowCases.h"
#include "tests/window/WindowCheck.h"
#include "tests/window/qt/QtWindowDriver.h"

#include "catalogue/ColumnTable.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <exception>

namespace quillmark::windowtests {
namespace {

QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Sysstat2_Main_Form"))
            return widget;
    return nullptr;
}

template <class TRun>
void RunCase(toolkit::TApplication& application, toolkit::TForm& form, TRun run) {
    form.Show();
    try {
        TQtWindowDriver driver(application, form);
        run(driver);
    } catch (const ECheckFailure& failure) {
        QTest::qFail(failure.what(), failure.File(), failure.Line());
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
}

// Where a caption does not fit, with Qt's own measure of what each widget needs: a wrapped
// label's height for its width, a radio group's minimum size (title and items), a button's text
// between its margins.
QStringList CutCaptions(QWidget& window) {
    QStringList cut;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QSize room = label->contentsRect().size();
        const bool fits = label->wordWrap() ? label->heightForWidth(room.width()) <= room.height()
                                            : label->sizeHint().width() <= room.width();
        if (!fits)
            cut << label->objectName() + QLatin1String(": ") + label->text();
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (group->minimumSizeHint().width() > group->width())
            cut << group->objectName() + QLatin1String(" is narrower than its items");
        for (QRadioButton* radio : group->findChildren<QRadioButton*>())
            if (radio->sizeHint().width() > radio->width())
                cut << radio->text();
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        if (button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin > button->width())
            cut << button->text();
    }
    return cut;
}

} // namespace

class TQtWindowTests : public QObject {
    Q_OBJECT

private slots:
    void behaviour_data() {
        QTest::addColumn<int>("index");
        const auto cases = WindowCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].Name) << static_cast<int>(i);
    }

    void behaviour() {
        QFETCH(int, index);
        const TWindowCase& windowCase = WindowCases()[static_cast<std::size_t>(index)];
        toolkit::TApplication application;
        application.Initialize();
        RunCase(application, windowCase.CreateForm(application),
                [&](TWindowDriver& driver) { windowCase.Run(driver); });
    }

    void contract_data() {
        QTest::addColumn<int>("index");
        const auto cases = ContractCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].Name) << static_cast<int>(i);
    }

    void contract() {
        QFETCH(int, index);
        const TContractCase& contractCase = ContractCases()[static_cast<std::size_t>(index)];
        toolkit::TApplication application;
        application.Initialize();
        toolkit::TForm& form = CreateContractForm(application);
        RunCase(application, form, [&](TWindowDriver& driver) { contractCase.Run(form, driver); });
    }

    // What only the Qt widgets show: the design's font size and list line height.
    void qtFontAndLineHeight() {
        toolkit::TApplication application;
        application.Initialize();
        auto& form = application.CreateForm<ui::TSysstat2_Main_Form>();
        form.Show();
        QWidget* window = MainWindow();
        QVERIFY(window != nullptr);
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* list = window->findChild<QListWidget*>(QStringLiteral("ListBox1"));
        QVERIFY(edit != nullptr && list != nullptr);
        // "MS Sans Serif" at -11: 11 pixels without leading, on the form and what it holds.
        QCOMPARE(window->font().pixelSize(), 11);
        QCOMPARE(edit->font().pixelSize(), 11);
        QTest::keyClicks(edit, QStringLiteral("-1"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(list->count(), 23);
        QCOMPARE(list->visualItemRect(list->item(0)).height(), 13);
        QCOMPARE(list->visualItemRect(list->item(1)).top(),
                 list->visualItemRect(list->item(0)).top() + 13);
    }

    // Every caption whole in its control, with every column's prompt in the label in turn.
    void captionsFit() {
        toolkit::TApplication application;
        application.Initialize();
        auto& form = application.CreateForm<ui::TSysstat2_Main_Form>();
        form.Show();
        QWidget* window = MainWindow();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        qInfo("face: %s", form.FontName().c_str());
        for (int column = 0; column < catalogue::ColumnCount; ++column) {
            form.LabelCap.SetCaption(catalogue::ColumnAt(column).Prompt);
            const QStringList cut = CutCaptions(*window);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
        }
    }

    // Run with a font configuration that hides Liberation: the form did not ask for it blindly.
    void fontIsNotLiberation() {
        if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
            QSKIP("runs as window.qt.without_liberation, with its own font configuration");
        toolkit::TApplication application;
        application.Initialize();
        QVERIFY2(!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans Narrow")),
                 "this check runs with a font configuration without Liberation");
        auto& form = application.CreateForm<ui::TSysstat2_Main_Form>();
        form.Show();
        QVERIFY(QFontDatabase::hasFamily(QString::fromStdString(form.FontName())));
        QVERIFY(!QString::fromStdString(form.FontName()).contains(QLatin1String("Liberation")));
    }
};

} // namespace quillmark::windowtests

// No QTEST_MAIN: each case builds its own application object, which owns the QApplication.
int main(int argc, char** argv) {
    quillmark::windowtests::TQtWindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "QtWindowTests.moc"
