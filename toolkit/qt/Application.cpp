// Qt back end: the application object (QApplication with only the program's name as argv, the
// title from the executable's file name, the icon from the resources), the event loop, Terminate,
// and the error box for a failed handler.
#include "toolkit/Application.h"
#include "toolkit/BackEnd.h"
#include "toolkit/qt/QtImpl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace quillmark::toolkit {
namespace {

// The executable's file name, without asking argv: the kernel knows it.
std::string ExecutableFileName() {
    std::array<char, 4096> path{};
    const auto length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return "quillmark";
    const std::string_view full(path.data(), static_cast<std::size_t>(length));
    return std::string(full.substr(full.find_last_of('/') + 1));
}

QIcon LoadMainIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        const QString file = QStringLiteral(":/quillmark/MAINICON/%1.png").arg(size);
        // With its size given QIcon reads the image only when a pixmap of it is wanted.
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

// Whether Qt has somewhere to open windows: a platform named outright (offscreen in the tests),
// or an X or Wayland display in the session.
bool HasDisplay() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// While QApplication connects: a display that is named but cannot be reached makes Qt give up
// with a fatal message and abort. Its chatter is held back; the fatal one becomes our one line
// and status 1.
void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg)
        return;
    const std::string reason = FromQString(message.section(QLatin1Char('\n'), 0, 0));
    std::fprintf(stderr, "%s: cannot open a window: %s\n", ExecutableFileName().c_str(),
                 reason.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

TApplication::TImpl::TImpl() : programName(ExecutableFileName()) {
    argv[0] = programName.data();
    argv[1] = nullptr;
}

TApplication::TApplication() : impl_(std::make_unique<TImpl>()) {
    if (!HasDisplay())
        throw EDisplayUnavailable("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    RegisterApplication(this);
    const QtMessageHandler previous = qInstallMessageHandler(WhileConnecting);
    impl_->app = std::make_unique<QApplication>(impl_->argc, impl_->argv.data());
    qInstallMessageHandler(previous);
    // Closing the main form ends the loop through Terminate, the same road as Exit; other
    // windows closing (a message box) never do.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    // The forms' windows go before QApplication does.
    forms_.clear();
    impl_->app.reset();
    RegisterApplication(nullptr);
}

void TApplication::Initialize() {
    title_ = TitleFromFileName(
        FromQString(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    if (title_.empty())
        title_ = TitleFromFileName(impl_->programName);
    impl_->icon = LoadMainIcon();
    if (!impl_->icon.isNull())
        QApplication::setWindowIcon(impl_->icon);
}

void TApplication::Run() {
    TForm* mainForm = MainForm();
    if (mainForm == nullptr || impl_->quitHandled)
        return;
    mainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate() {
    // A posted call, so the loop ends after the events already waiting, as a quit message does.
    QMetaObject::invokeMethod(
        impl_->app.get(),
        [impl = impl_.get()] {
            impl->quitHandled = true;
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

void TApplication::ShowException(std::string_view message) noexcept {
    try {
        ExecMessageBox(QMessageBox::Critical, title_, message);
    } catch (...) {
        // Nothing is left to report with; the program carries on.
    }
}

} // namespace quillmark::toolkit
