// Start-up cost of the main window against a bare Qt window with one line edit: each is built,
// shown and given one turn of the event loop in a fresh process, alternately, many times; the
// runner reports wall time (spawn to exit) and peak memory of both and their ratio. The peak is
// the child's own VmHWM: ru_maxrss of a spawned child starts from the runner's resident size,
// which would hide the difference.
//   quillmark_startup_bench [RUNS]      runs both modes RUNS times each (default 30)
//   quillmark_startup_bench window|bare|plainqt   one start-up, for the runner
#include "toolkit/Application.h"
#include "ui/Unit1.h"

#include "catalogue/ColumnTable.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// The peak resident size of this process's own address space, in KiB, on stdout for the runner.
void ReportPeakMemory() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            std::fputs(line + 6, stdout);
    std::fclose(status);
}

int StartWindow() {
    quillmark::toolkit::TApplication app;
    app.Initialize();
    auto& form = app.CreateForm<quillmark::ui::TSysstat2_Main_Form>();
    form.Show();
    QCoreApplication::processEvents();
    ReportPeakMemory();
    return 0;
}

int StartBare() {
    std::string name = "quillmark_startup_bench";
    std::array<char*, 2> argv{name.data(), nullptr};
    int argc = 1;
    QApplication app(argc, argv.data());
    QWidget window;
    window.setGeometry(232, 158, 696, 480);
    QLineEdit edit(&window);
    edit.setGeometry(312, 48, 121, 21);
    window.show();
    QCoreApplication::processEvents();
    ReportPeakMemory();
    return 0;
}

// The same controls made with Qt directly, without our layer: what the window's widgets cost by
// themselves, to tell that apart from the layer's own cost.
int StartPlainQt() {
    std::string name = "quillmark_startup_bench";
    std::array<char*, 2> argv{name.data(), nullptr};
    int argc = 1;
    QApplication app(argc, argv.data());
    QMainWindow window;
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(11);
    window.setFont(font);
    window.setWindowTitle(QStringLiteral("Quillmark"));
    // The program's icon, as the plain Win32 window loads its MAINICON too.
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/quillmark/MAINICON/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    auto* menuBar = new QMenuBar(&window);
    menuBar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    menuBar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.setMenuBar(menuBar);
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    window.setGeometry(232, 158, 696, 480);
    auto* prompt =
        new QLabel(QStringLiteral("Please enter sysstat2 number from sysobjects table:"), client);
    prompt->setWordWrap(true);
    prompt->setGeometry(160, 48, 141, 26);
    (new QLabel(QStringLiteral("Meaning:"), client))->setGeometry(152, 184, 44, 13);
    (new QLineEdit(client))->setGeometry(312, 48, 121, 21);
    (new QPushButton(QStringLiteral("Description"), client))->setGeometry(312, 104, 75, 25);
    (new QListWidget(client))->setGeometry(152, 200, 514, 161);
    auto* group = new QGroupBox(QStringLiteral("Bitmask columns"), client);
    group->setGeometry(8, 40, 137, 145);
    auto* column = new QVBoxLayout(group);
    for (const auto& info : quillmark::catalogue::Columns())
        column->addWidget(new QRadioButton(
            QString::fromUtf8(info.ItemText.data(), static_cast<qsizetype>(info.ItemText.size())),
            group));
    window.show();
    QCoreApplication::processEvents();
    ReportPeakMemory();
    return 0;
}

struct TRun {
    double WallMs;
    long MaxRssKiB;
};

TRun RunOnce(const char* self, const char* mode) {
    std::array<char*, 3> argv{const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    std::array<char, 256> buffer{};
    for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
        output.append(buffer.data(), static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s start-up failed\n", mode);
        std::exit(2);
    }
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), std::atol(output.c_str())};
}

template <class T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Compare(const char* self, int runs) {
    constexpr int modeCount = 3;
    std::vector<double> wall[modeCount];
    std::vector<long> rss[modeCount];
    const char* modes[modeCount] = {"bare", "window", "plainqt"};
    for (const char* mode : modes)
        RunOnce(self, mode); // warm the file cache, not counted
    for (int i = 0; i < runs; ++i)
        for (int m = 0; m < modeCount; ++m) {
            const TRun run = RunOnce(self, modes[m]);
            wall[m].push_back(run.WallMs);
            rss[m].push_back(run.MaxRssKiB);
        }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d runs of each, medians\n", platform ? platform : "(default)", runs);
    std::printf("%-8s %10s %12s\n", "mode", "wall ms", "peak KiB");
    for (int m = 0; m < modeCount; ++m)
        std::printf("%-8s %10.1f %12ld\n", modes[m], Median(wall[m]), Median(rss[m]));
    const double wallRatio = Median(wall[1]) / Median(wall[0]);
    const double rssRatio =
        static_cast<double>(Median(rss[1])) / static_cast<double>(Median(rss[0]));
    std::printf("window/bare: wall %.3f, peak memory %.3f (the window's content)\n", wallRatio,
                rssRatio);
    std::printf("window/plainqt (the layer's own share, goal: each <= 1.05): wall %.3f, peak "
                "memory %.3f\n",
                Median(wall[1]) / Median(wall[2]),
                static_cast<double>(Median(rss[1])) / static_cast<double>(Median(rss[2])));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "window")
        return StartWindow();
    if (mode == "bare")
        return StartBare();
    if (mode == "plainqt")
        return StartPlainQt();
    const int runs = mode.empty() ? 30 : std::atoi(argv[1]);
    if (runs <= 0) {
        std::fprintf(stderr, "usage: %s [RUNS] | window | bare | plainqt\n", argv[0]);
        return 2;
    }
    return Compare("/proc/self/exe", runs);
}
