// The option table against what is made from it and what is written beside it: the help's
// Options blocks, the manual page, and the message for an option given before its command.
#include "CliRun.h"
#include "CommandHelp.h"
#include "CommandList.h"
#include "OptionHelp.h"
#include "OptionTable.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace quillmark::cli {
namespace {

TEST(OptionsBlock, IndentsEveryLineOfAnEntryBelowItsFirst) {
    constexpr std::array<TOptionRow, 3> rows{{
        {TOptionKey::Field, "--field", {}, "N", "first line\n  a nested line\nlast line"},
        {TOptionKey::Json, "--json", {}, {}, "one line"},
        HelpOptionRow,
    }};
    EXPECT_EQ(OptionsBlock(rows), "  --field N    first line\n"
                                  "                 a nested line\n"
                                  "               last line\n"
                                  "  --json       one line\n"
                                  "  -h, --help   show this help and exit\n");
}

TEST(OptionsBlock, LongNamesPushTheHelpToTwoSpacesAfterThem) {
    constexpr std::array<TOptionRow, 2> rows{{
        {TOptionKey::Database, "--database", {}, "NAME", "a\nb"},
        {TOptionKey::Go, "--go", {}, {}, "c"},
    }};
    EXPECT_EQ(OptionsBlock(rows), "  --database NAME  a\n"
                                  "                   b\n"
                                  "  --go             c\n");
}

// The option words of the page's .TP entries: those of OPTIONS under "-", those of each command's
// section under its name. The page writes a hyphen as \-.
std::map<std::string, std::set<std::string>> ManPageOptions(std::istream& page) {
    static const std::regex optionWord(R"((\\-\\-[a-z]+(\\-[a-z]+)*)|(^|\s)(\\-[A-Za-z])(?=\s|$))");
    std::map<std::string, std::set<std::string>> options;
    std::string line, section, scope;
    bool tag = false;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH ")) {
            section = line.substr(4);
            scope = section == "OPTIONS" ? "-" : "";
        } else if (line.starts_with(".SS ") && section == "COMMANDS") {
            scope = line.substr(4);
        } else if (line == ".TP") {
            tag = true;
            continue;
        } else if (tag && !scope.empty()) {
            for (auto it = std::sregex_iterator(line.begin(), line.end(), optionWord);
                 it != std::sregex_iterator(); ++it) {
                std::string word = (*it)[1].matched ? (*it)[1].str() : (*it)[4].str();
                word = std::regex_replace(word, std::regex(R"(\\-)"), "-");
                options[scope].insert(word);
            }
        }
        tag = false;
    }
    return options;
}

std::set<std::string> NamesOf(std::span<const TOptionRow> rows) {
    std::set<std::string> names;
    for (const TOptionRow& row : rows) {
        names.emplace(row.Name);
        if (!row.ShortName.empty())
            names.emplace(row.ShortName);
    }
    return names;
}

// Every option of the table has its entry in the page and the page has none the table lacks:
// the options before the command under OPTIONS, each command's own in its section (--help, which
// every command takes, is told of once, under OPTIONS).
TEST(ManPage, HasAnEntryForEachOptionOfTheTableAndNoOther) {
    std::ifstream page(QUILLMARK_CLI_SOURCE "/man/quillmark-cli.1");
    ASSERT_TRUE(page) << "cannot read the manual page";
    std::map<std::string, std::set<std::string>> documented = ManPageOptions(page);

    EXPECT_EQ(documented["-"], NamesOf(GlobalOptionRows)) << "OPTIONS";
    for (const TCommand* command : Commands()) {
        const std::string name(command->Name);
        EXPECT_EQ(documented[name], NamesOf(command->Options)) << name;
        documented.erase(name);
    }
    documented.erase("-");
    for (const auto& [section, names] : documented)
        EXPECT_TRUE(names.empty()) << "options in the section of no command: " << section;
}

// The help lists the options the parser takes: each name in a command's Options block is taken,
// and a name the block lacks is refused as unknown.
TEST(CommandHelp, ListsExactlyTheOptionsTheCommandTakes) {
    for (const TCommand* command : Commands()) {
        const std::string help = HelpText(*command);
        const std::size_t block = help.find("\nOptions:\n");
        ASSERT_NE(block, std::string::npos) << command->Name;
        std::istringstream lines(help.substr(block + 10));
        std::set<std::string> listed;
        for (std::string line; std::getline(lines, line) && !line.empty();) {
            static const std::regex names(R"(^  (-[A-Za-z])?(, )?(--[a-z-]+)?)");
            std::smatch match;
            if (!std::regex_search(line, match, names) || match.length(0) == 2)
                continue; // a later line of an entry
            for (const int part : {1, 3})
                if (match[part].matched)
                    listed.insert(match[part].str());
        }
        std::set<std::string> expected = NamesOf(command->Options);
        expected.insert({"-h", "--help"});
        EXPECT_EQ(listed, expected) << command->Name;
    }
}

struct TMisplacedCase {
    std::vector<std::string_view> Args;
    std::string Message;
};

class OptionBeforeItsCommand : public testing::TestWithParam<TMisplacedCase> {};

TEST_P(OptionBeforeItsCommand, SaysWhereItGoes) {
    const TRunResult r = RunCli(GetParam().Args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "quillmark-cli: " + GetParam().Message +
                         "\nTry 'quillmark-cli --help' for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, OptionBeforeItsCommand,
    testing::Values(
        // The command on the line takes it: that one, though decode takes --json too.
        TMisplacedCase{{"--json", "list"},
                       "'--json' is an option of list: quillmark-cli list --json"},
        TMisplacedCase{{"--builtin-only", "--json", "decode", "2", "12"},
                       "'--json' is an option of decode: quillmark-cli decode --json"},
        // No command, or one that does not take it: every command that does.
        TMisplacedCase{{"--json"},
                       "'--json' is an option of decode and list: quillmark-cli decode --json "
                       "or quillmark-cli list --json"},
        TMisplacedCase{{"--json", "sql", "list"},
                       "'--json' is an option of decode and list: quillmark-cli decode --json "
                       "or quillmark-cli list --json"},
        TMisplacedCase{{"--hex", "sql", "2", "12"},
                       "'--hex' is an option of encode: quillmark-cli encode --hex"},
        // A value option, in both spellings, and the value is not taken for the command.
        TMisplacedCase{{"--field", "2", "decode", "2", "-"},
                       "'--field' is an option of decode: quillmark-cli decode --field N"},
        TMisplacedCase{{"--database=pubs2", "sql", "--decode", "2"},
                       "'--database' is an option of sql: quillmark-cli sql --database NAME"},
        // An option of no command stays unknown, with the nearest global one.
        TMisplacedCase{{"--builtin-onyl", "list"},
                       "unknown option '--builtin-onyl'; did you mean '--builtin-only'?"}));

} // namespace
} // namespace quillmark::cli
