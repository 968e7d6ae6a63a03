// Runs the shared window cases against the Qt back end, as a QtTest suite: one data row per case,
// each with an application and a form of its own.
#include "QtWindowDriver.h"
#include "WindowCases.h"
#include "WindowCheck.h"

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
};

} // namespace quillmark::windowtests

// No QTEST_MAIN: each case builds its own application object, which owns the QApplication.
int main(int argc, char** argv) {
    quillmark::windowtests::TQtWindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "QtWindowTests.moc"
