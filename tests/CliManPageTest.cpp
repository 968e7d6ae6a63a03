// The manual page the build makes, and the README's command list, against the command units:
// every usage line of every command and every option row, and nothing they lack. The page is
// read as man shows it, so the test does not lean on the markup the generator chose.
#include "cli/CommandList.h"
#include "cli/OptionTable.h"
#include "cli/Overview.h"
#include "cli/ProgramName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quillmark::cli {
namespace {

// The words of a font macro's arguments: space-separated, a "quoted" one whole.
std::vector<std::string> MacroArguments(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        if (text[i] == '"') {
            const std::size_t end = std::min(text.find('"', i + 1), text.size());
            word = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const std::size_t end = std::min(text.find(' ', i), text.size());
            word = text.substr(i, end - i);
            i = end;
        }
        words.push_back(word);
    }
    return words;
}

// A line of roff as the reader sees its text: font changes dropped, escapes as the characters
// they stand for; a font macro's arguments joined as it joins them (.B and .I with spaces, .BR
// and its kin without).
std::string PlainText(const std::string& line) {
    std::string text = line;
    for (const std::string_view macro : {".B ", ".I "})
        if (line.starts_with(macro)) {
            text.clear();
            for (const std::string& word : MacroArguments(line.substr(3)))
                text += (text.empty() ? "" : " ") + word;
        }
    for (const std::string_view macro : {".BR ", ".RB ", ".BI ", ".IB ", ".IR ", ".RI "})
        if (line.starts_with(macro)) {
            text.clear();
            for (const std::string& word : MacroArguments(line.substr(4)))
                text += word;
        }
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char escape = text[++i];
        if (escape == 'f')
            ++i; // \fB, \fI, \fR, \fP
        else if (escape == '-')
            plain += '-';
        else if (escape == 'e')
            plain += '\\';
        else if (escape != '&')
            plain.append("\\").append(1, escape);
    }
    return plain;
}

struct TManPage {
    std::vector<std::string> Synopsis; // each form of the command line, as one line
    // The tags of the option entries: under "-" those of OPTIONS, else those of each command's
    // section under COMMANDS; every section there has its key, even without entries.
    std::map<std::string, std::vector<std::string>> Tags;
    std::vector<std::string> Commands; // the sections under COMMANDS, in order
};

TManPage ReadManPage(std::istream& page) {
    TManPage read;
    std::string section, scope;
    bool tag = false;
    bool breakLine = true;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) {
            section = line.substr(4);
            scope = section == "OPTIONS" ? "-" : "";
        } else if (line.starts_with(".SS ") && section == "COMMANDS") {
            scope = line.substr(4);
            read.Commands.push_back(scope);
            read.Tags[scope];
        } else if (line == ".TP") {
            tag = true;
            continue;
        } else if (section == "SYNOPSIS" && line == ".br") {
            breakLine = true;
        } else if (section == "SYNOPSIS" && !line.starts_with(".\\\"")) {
            if (breakLine)
                read.Synopsis.emplace_back();
            std::string& form = read.Synopsis.back();
            form += (form.empty() ? "" : " ") + PlainText(line);
            breakLine = false;
        } else if (tag && !scope.empty()) {
            read.Tags[scope].push_back(PlainText(line));
        }
        tag = false;
    }
    return read;
}

TManPage GeneratedManPage() {
    std::ifstream page(QUILLMARK_CLI_MAN_PAGE);
    EXPECT_TRUE(page) << "cannot read " QUILLMARK_CLI_MAN_PAGE;
    return ReadManPage(page);
}

std::vector<std::string> TagsOf(std::span<const TOptionRow> rows) {
    std::vector<std::string> tags;
    for (const TOptionRow& row : rows)
        tags.push_back(OptionNames(row));
    return tags;
}

TEST(ManPage, SynopsisHasEveryUsageLineOfEveryCommandInListOrder) {
    std::vector<std::string> forms;
    for (const TCommand* command : Commands())
        for (const std::string_view form : command->Usage)
            forms.push_back("quillmark-cli " + std::string(form));
    for (const std::string_view form : ProgramUsage())
        forms.push_back("quillmark-cli " + std::string(form));
    EXPECT_EQ(GeneratedManPage().Synopsis, forms);
}

// The options before the command under OPTIONS, each command's own in its section, tagged as the
// help names them ("--field N"); --help, which every command takes, is told of once, under
// OPTIONS.
TEST(ManPage, HasASectionPerCommandWithAnEntryPerOptionAndNoOther) {
    const TManPage page = GeneratedManPage();
    std::map<std::string, std::vector<std::string>> tags = page.Tags;
    EXPECT_EQ(tags["-"], TagsOf(GlobalOptionRows)) << "OPTIONS";
    tags.erase("-");
    std::vector<std::string> names;
    for (const TCommand* command : Commands()) {
        const std::string name(command->Name);
        names.push_back(name);
        EXPECT_EQ(tags[name], TagsOf(command->Options)) << name;
        tags.erase(name);
    }
    EXPECT_EQ(page.Commands, names);
    for (const auto& [section, entries] : tags)
        ADD_FAILURE() << "a section of no command: " << section;
}

TEST(ManPage, ReadsHandWrittenMarkupAsManShowsIt) {
    std::istringstream page(".SH SYNOPSIS\n"
                            ".B quillmark\\-cli sql\n"
                            ".RB [ \\-\\-any | \\-\\-none ]\n"
                            ".I COLUMN FLAG\n"
                            ".RI [ FLAG ...]\n"
                            ".br\n"
                            "\\fBquillmark\\-cli\\fR \\fB\\-\\-help\\fR\n"
                            ".SH OPTIONS\n"
                            ".TP\n"
                            ".BI \\-\\-catalogue \" FILE\"\n"
                            ".TP\n"
                            ".BR \\-h \", \" \\-\\-help\n"
                            ".SH COMMANDS\n"
                            ".SS list\n"
                            ".TP\n"
                            "\\fB\\-\\-json\\fR\n"
                            "Write \\&JSON.\n");
    const TManPage read = ReadManPage(page);
    EXPECT_EQ(read.Synopsis,
              (std::vector<std::string>{"quillmark-cli sql [--any|--none] COLUMN FLAG [FLAG...]",
                                        "quillmark-cli --help"}));
    EXPECT_EQ(read.Tags.at("-"), (std::vector<std::string>{"--catalogue FILE", "-h, --help"}));
    EXPECT_EQ(read.Tags.at("list"), std::vector<std::string>{"--json"});
    EXPECT_EQ(read.Commands, std::vector<std::string>{"list"});
}

// A usage form from the command's own name on, as the README lists it: the options before the
// command that one form spells out left off.
std::string FromCommandName(std::string_view form, std::string_view name) {
    for (std::size_t at = form.find(name); at != std::string_view::npos;
         at = form.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || form[at - 1] == ' ') && (end == form.size() || form[end] == ' '))
            return std::string(form.substr(at));
    }
    return std::string(form);
}

// The README's command list: in the block of its command-line section, every line but the
// program's own forms ("quillmark-cli ...") and the one for any command's help ("COMMAND
// --help"); each is a usage form and a few words on what it does, two spaces apart. A line of a
// command the list no longer has, or one misspelt, is read as well, and so fails the test.
std::vector<std::string> ReadmeForms() {
    std::ifstream readme(QUILLMARK_SOURCE_DIR "/README.md");
    EXPECT_TRUE(readme) << "cannot read the README";
    std::vector<std::string> forms;
    bool inSection = false, inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## "))
            inSection = line == "## The command-line decoder";
        else if (inSection && line.starts_with("```")) {
            if (inBlock)
                break;
            inBlock = true;
        } else if (inBlock && !line.empty() && !line.starts_with(std::string(ProgramName) + " ") &&
                   !line.starts_with("COMMAND ")) {
            forms.push_back(line.substr(0, line.find("  ")));
        }
    }
    return forms;
}

// The README is the first page a user reads: at most 250 lines, the rest in docs/.
TEST(Readme, IsAtMost250Lines) {
    std::ifstream readme(QUILLMARK_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "cannot read the README";
    std::size_t lines = 0;
    for (std::string line; std::getline(readme, line);)
        ++lines;
    EXPECT_LE(lines, 250u);
}

TEST(Readme, CommandListHasEveryUsageLineOfEveryCommandInListOrder) {
    std::vector<std::string> forms;
    for (const TCommand* command : Commands())
        for (const std::string_view form : command->Usage)
            forms.push_back(FromCommandName(form, command->Name));
    EXPECT_EQ(ReadmeForms(), forms);
}

} // namespace
} // namespace quillmark::cli
