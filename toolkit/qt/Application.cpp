// Qt back end: the application object (QApplication with only the program's name as argv, the
// title from the executable's file name, the icon from the resources), the event loop, Terminate,
// and the error box for a failed handler.
#include "Application.h"
#include "BackEnd.h"
#include "QtImpl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>

#include <unistd.h>

#include <array>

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

} // namespace

TApplication::TImpl::TImpl() : programName(ExecutableFileName()) {
    argv[0] = programName.data();
    argv[1] = nullptr;
}

TApplication::TApplication() : impl_(std::make_unique<TImpl>()) {
    RegisterApplication(this);
    impl_->app = std::make_unique<QApplication>(impl_->argc, impl_->argv.data());
    // Closing the main form ends the loop through Terminate, the same road as Exit; other
    // windows closing (a message box) never do.
    QApplication::setQuitOnLastWindowClosed(false);
    // The window is designed in "MS Sans Serif". Where that face is missing the platform's default
    // is far wider and the design's labels and radio items would clip; Liberation Sans Narrow at
    // the same height is about as wide, so every text fits the designed bounds.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Helvetica")});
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
