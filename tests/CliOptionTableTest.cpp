// The option rows against what is made from them: the help's Options blocks, and the message for
// an option given before its command.
#include "cli/CommandHelp.h"
#include "cli/CommandList.h"
#include "cli/OptionHelp.h"
#include "cli/OptionTable.h"
#include "tests/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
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

std::set<std::string> NamesOf(std::span<const TOptionRow> rows) {
    std::set<std::string> names;
    for (const TOptionRow& row : rows) {
        names.emplace(row.Name);
        if (!row.ShortName.empty())
            names.emplace(row.ShortName);
    }
    return names;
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

    // The words, so that each case's CTest name is the same from run to run.
    friend void PrintTo(const TMisplacedCase& c, std::ostream* os) {
        for (std::string_view arg : c.Args)
            *os << "'" << arg << "' ";
    }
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
        // No command, or one that does not take it: every command that does (below).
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

// The other way round: an option of those before the command given after it, wherever it stands
// among the command's words, in either spelling of a value.
INSTANTIATE_TEST_SUITE_P(
    AfterTheCommand, OptionBeforeItsCommand,
    testing::Values(
        TMisplacedCase{{"decode", "--builtin-only", "2", "12"},
                       "'--builtin-only' goes before the command: "
                       "quillmark-cli --builtin-only decode ..."},
        TMisplacedCase{{"list", "2", "--builtin-only"},
                       "'--builtin-only' goes before the command: "
                       "quillmark-cli --builtin-only list ..."},
        TMisplacedCase{{"catalogue", "export", "--catalogue", "15.0"},
                       "'--catalogue' goes before the command: "
                       "quillmark-cli --catalogue FILE|NAME catalogue ..."},
        TMisplacedCase{{"sql", "--catalogue=mine.toml", "2", "12"},
                       "'--catalogue' goes before the command: "
                       "quillmark-cli --catalogue FILE|NAME sql ..."},
        // It ends the program instead of running a command.
        TMisplacedCase{{"encode", "-V"}, "'-V' goes before the command: quillmark-cli -V"},
        TMisplacedCase{{"decode", "--version", "2", "12"},
                       "'--version' goes before the command: quillmark-cli --version"},
        // A command's second word alone, here or after help: the command it belongs to.
        TMisplacedCase{{"export"}, "unknown command 'export'; did you mean 'catalogue export'?"},
        TMisplacedCase{{"check", "mine.toml"},
                       "unknown command 'check'; did you mean 'catalogue check'?"},
        TMisplacedCase{{"--builtin-only", "export", "2"},
                       "unknown command 'export'; did you mean 'catalogue export'?"}));

// No command, or one that does not take it: every command that does, in list order, taken from
// the units, so that a new command with --json changes no word here.
TEST(OptionBeforeItsCommand, NamesEveryCommandThatTakesIt) {
    std::vector<std::string_view> owners;
    std::string_view other;
    for (const TCommand* command : Commands()) {
        const bool takes = std::any_of(command->Options.begin(), command->Options.end(),
                                       [](const TOptionRow& row) { return row.Name == "--json"; });
        if (takes)
            owners.push_back(command->Name);
        else if (other.empty())
            other = command->Name;
    }
    ASSERT_GE(owners.size(), 2U);
    ASSERT_FALSE(other.empty());
    std::string names;
    std::string forms;
    for (std::size_t i = 0; i < owners.size(); ++i) {
        const bool last = i + 1 == owners.size();
        names += std::string(i == 0 ? "" : last ? " and " : ", ") + std::string(owners[i]);
        forms += std::string(i == 0 ? ""
                             : last ? " or "
                                    : ", ") +
                 "quillmark-cli " + std::string(owners[i]) + " --json";
    }
    const std::vector<std::vector<std::string_view>> lines = {
        {"--json"},
        // The first command on the line is the one given, though a later word names an owner.
        {"--json", other, owners.back()},
    };
    for (const std::vector<std::string_view>& args : lines) {
        const TRunResult r = RunCli(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "quillmark-cli: '--json' is an option of " + names + ": " + forms +
                             "\nTry 'quillmark-cli --help' for more information.\n");
    }
}

TEST(OptionBeforeItsCommand, HelpOfACommandsSecondWordNamesTheCommand) {
    const TRunResult r = RunCli({"help", "export"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err, "quillmark-cli: help: unknown command 'export'; did you mean 'catalogue "
                     "export'?\nTry 'quillmark-cli help --help' for more information.\n");
}

// A command's own unknown option is still its own usage error.
TEST(OptionBeforeItsCommand, AnUnknownOptionAfterTheCommandIsTheCommands) {
    const TRunResult r = RunCli({"decode", "--builtin-onyl", "2", "12"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err, "quillmark-cli: decode: unknown option '--builtin-onyl'\n"
                     "Try 'quillmark-cli decode --help' for more information.\n");
}

} // namespace
} // namespace quillmark::cli
