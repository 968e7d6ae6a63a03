// The window program's --help and --version, in the GNU layout the command-line decoder also
// follows, and its line for a session without a display.
#include "ui/CommandLine.h"

#include "resources/Version.h"

namespace quillmark::ui {

std::optional<std::string> CommandLineAnswer(std::span<const std::string_view> args) {
    if (args.empty())
        return std::nullopt;
    const std::string_view first = args.front();
    if (first == "-h" || first == "--help")
        return "Usage: quillmark [OPTION]\n"
               "Opens a window that lists the flags an ASE system table's status number holds.\n"
               "For the command line and scripts, use quillmark-cli (quillmark-cli --help).\n"
               "\n"
               "  -h, --help     show this help and exit\n"
               "  -V, --version  show the version and exit\n";
    if (first == "-V" || first == "--version")
        return "quillmark " QUILLMARK_FILE_VERSION_STRING "\n" QUILLMARK_VERSION_NOTICE;
    return std::nullopt;
}

std::string NoDisplayLine(std::string_view reason) {
    std::string line = "quillmark: cannot open the window: ";
    line += reason;
    line += "; quillmark-cli decodes without one";
    return line;
}

} // namespace quillmark::ui
