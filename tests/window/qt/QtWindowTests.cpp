// Runs the shared window cases against the Qt back end, as a QtTest suite: one data row per case,
// each with an application and a form of its own.
#include "QtWindowDriver.h"
#include "WindowCases.h"
#include "WindowCheck.h"

#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QTest>

#include <exception>

namespace quillmark::windowtests {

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
        toolkit::TForm& form = windowCase.CreateForm(application);
        form.Show();
        try {
            TQtWindowDriver driver(application, form);
            windowCase.Run(driver);
        } catch (const TCheckFailure& failure) {
            QTest::qFail(failure.what(), failure.File(), failure.Line());
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }

    // What only the Qt widgets show: the design's font size and list line height.
    void qtFontAndLineHeight() {
        toolkit::TApplication application;
        application.Initialize();
        auto& form = application.CreateForm<ui::TSysstat2_Main_Form>();
        form.Show();
        QWidget* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("Sysstat2_Main_Form"))
                window = widget;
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
};

} // namespace quillmark::windowtests

// No QTEST_MAIN: each case builds its own application object, which owns the QApplication.
int main(int argc, char** argv) {
    quillmark::windowtests::TQtWindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "QtWindowTests.moc"
