// Writes the manual page at build time: the page's own prose from a template, and from the
// command units what --help says too, so the two cannot drift apart: the SYNOPSIS (every usage
// line of every command, then the program's own), the OPTIONS entries (the rows before the
// command) and each command's section with an entry per option row. Each section and entry
// takes its prose from the entries file when that has it, else the help's words, so a new
// command or option is in the page before anyone writes its roff.
//   quillmark_man_page TEMPLATE ENTRIES OUTPUT
// TEMPLATE is the page with the lines `.\" <synopsis>`, `.\" <options>` and `.\" <commands>`
// where those parts go. ENTRIES is roff in blocks, each after a line `.\" == KEY`: KEY is a
// command's name for the prose of its section, "NAME OPTION" for the entry of one of its options
// and "OPTION" for one before the command, OPTION written as its help writes it ("--field N",
// "-h, --help"). A block whose KEY names nothing, or a marker missing, fails the build.
#include "cli/CommandHelp.h"
#include "cli/CommandList.h"
#include "cli/OptionTable.h"
#include "cli/Options.h"
#include "cli/Overview.h"
#include "cli/ProgramName.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {
namespace {

// Text as roff shows it: a backslash is \e, a hyphen \- (a minus sign, so that the page can be
// searched and copied as typed).
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// A usage form in the man page's convention: words to type in bold, the names of what the user
// fills in (COLUMN, FILE, N) in italics, brackets, bars and "..." in roman.
std::string UsageRoff(std::string_view form) {
    std::string out;
    std::size_t i = 0;
    while (i < form.size()) {
        const char c = form[i];
        if (c == '[' || c == ']' || c == '|' || c == ' ' || c == '.') {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < form.size() &&
               std::string_view("[]| ").find(form[end]) == std::string_view::npos &&
               form.compare(end, 3, "...") != 0)
            ++end;
        const std::string_view word = form.substr(i, end - i);
        const bool placeholder = std::isupper(static_cast<unsigned char>(word.front())) != 0;
        out.append(placeholder ? "\\fI" : "\\fB").append(Escaped(word)).append("\\fR");
        i = end;
    }
    return out;
}

// An option entry's tag: "\fB\-h\fR, \fB\-\-help\fR", "\fB\-\-field\fR \fIN\fR".
std::string TagRoff(const TOptionRow& row) {
    std::string tag;
    if (!row.ShortName.empty())
        tag.append("\\fB").append(Escaped(row.ShortName)).append("\\fR, ");
    tag.append("\\fB").append(Escaped(row.Name)).append("\\fR");
    if (row.TakesValue())
        tag.append(" \\fI").append(Escaped(row.ValueName)).append("\\fR");
    return tag;
}

// Help text (lines ending in '\n', paragraphs between blank lines, indented lines as they are)
// as roff, for a command or option the entries file has no words for.
std::string HelpRoff(std::string_view text) {
    std::string out;
    bool verbatim = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const bool indented = line.starts_with("  ");
        if (indented != verbatim)
            out += indented ? ".RS\n.EX\n" : ".EE\n.RE\n";
        verbatim = indented;
        if (line.empty())
            out += ".PP\n";
        else
            out.append(line.front() == '.' || line.front() == '\'' ? "\\&" : "")
                .append(Escaped(indented ? line.substr(2) : line))
                .append("\n");
    }
    if (verbatim)
        out += ".EE\n.RE\n";
    return out;
}

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The blocks of the entries file by their keys.
std::map<std::string, std::string> ReadEntries(const std::string& text) {
    constexpr std::string_view Marker = ".\\\" == ";
    std::map<std::string, std::string> entries;
    std::string* block = nullptr;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(Marker)) {
            const std::string key = line.substr(Marker.size());
            if (entries.contains(key))
                throw std::runtime_error("two blocks for '" + key + "'");
            block = &entries[key];
        } else if (block != nullptr) {
            block->append(line).append("\n");
        } else if (!line.starts_with(".\\\"")) {
            throw std::runtime_error("text before the first block: " + line);
        }
    }
    return entries;
}

class TPageWriter {
public:
    explicit TPageWriter(std::map<std::string, std::string> entries)
        : entries_(std::move(entries)) {}

    std::string Synopsis() const {
        std::string out;
        const auto line = [&out](std::string_view form) {
            if (!out.empty())
                out += ".br\n";
            out.append("\\fB").append(Escaped(ProgramName)).append("\\fR ");
            out.append(UsageRoff(form)).append("\n");
        };
        for (const TCommand* command : Commands())
            for (const std::string_view form : command->Usage)
                line(form);
        for (const std::string_view form : ProgramUsage())
            line(form);
        return out;
    }

    std::string Options() {
        std::string out;
        for (const TOptionRow& row : GlobalOptionRows)
            out += Entry(OptionNames(row), row);
        return out;
    }

    std::string CommandSections() {
        std::string out;
        for (const TCommand* command : Commands()) {
            const std::string name(command->Name);
            out.append(".SS ").append(name).append("\n");
            out += Prose(name, command->Description);
            // Its exit statuses, in the help's words (TCommand::ExitStatuses).
            if (!command->ExitStatuses.empty())
                out += ".PP\n" + HelpRoff(ExitStatusText(command->ExitStatuses, CommandHelpWidth));
            for (const TOptionRow& row : command->Options)
                out += Entry(name + " " + OptionNames(row), row);
        }
        return out;
    }

    // The blocks no command or option took: each is a fault.
    std::vector<std::string> Unused() const {
        std::vector<std::string> unused;
        for (const auto& [key, block] : entries_)
            if (!used_.contains(key))
                unused.push_back(key);
        return unused;
    }

private:
    std::string Prose(const std::string& key, std::string_view help) {
        const auto found = entries_.find(key);
        if (found == entries_.end())
            return HelpRoff(help);
        used_.insert(key);
        return found->second;
    }

    std::string Entry(const std::string& key, const TOptionRow& row) {
        return ".TP\n" + TagRoff(row) + "\n" + Prose(key, std::string(row.Help) + "\n");
    }

    std::map<std::string, std::string> entries_;
    std::set<std::string> used_;
};

// The template with its three marker lines replaced.
std::string Page(const std::string& page, TPageWriter& writer) {
    const std::map<std::string, std::string> parts{{".\\\" <synopsis>", writer.Synopsis()},
                                                   {".\\\" <options>", writer.Options()},
                                                   {".\\\" <commands>", writer.CommandSections()}};
    std::set<std::string> found;
    std::string out;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        const auto part = parts.find(line);
        if (part == parts.end()) {
            out.append(line).append("\n");
            continue;
        }
        if (!found.insert(line).second)
            throw std::runtime_error("the template has '" + line + "' twice");
        out += part->second;
    }
    for (const auto& [marker, text] : parts)
        if (!found.contains(marker))
            throw std::runtime_error("the template lacks the line '" + marker + "'");
    return out;
}

} // namespace
} // namespace quillmark::cli

int main(int argc, char** argv) {
    using namespace quillmark::cli;
    if (argc != 4) {
        std::cerr << "usage: quillmark_man_page TEMPLATE ENTRIES OUTPUT\n";
        return 2;
    }
    try {
        TPageWriter writer(ReadEntries(ReadFile(argv[2])));
        const std::string page = Page(ReadFile(argv[1]), writer);
        const std::vector<std::string> unused = writer.Unused();
        for (const std::string& key : unused)
            std::cerr << argv[2] << ": '" << key << "' is no command or option\n";
        if (!unused.empty())
            return 1;
        std::ofstream out(argv[3], std::ios::binary);
        out << page;
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "quillmark_man_page: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
