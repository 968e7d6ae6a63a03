// Each command ends with each exit status its unit declares (TCommand::ExitStatuses), the one its
// help, its section of the manual page and the overview name, and with no other: a bad value, an
// unknown column or flag, and an output that cannot be written (the real program writing to
// /dev/full, as a full disk).
#include "cli/CommandList.h"
#include "tests/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace quillmark::cli {
namespace {

struct TStatusCase {
    std::string_view Command;
    TExitCode Status;
    std::vector<std::string_view> Args;
    bool OutputFails = false;

    friend void PrintTo(const TStatusCase& c, std::ostream* os) {
        *os << c.Command << " " << static_cast<int>(c.Status)
            << (c.OutputFails ? " to /dev/full" : "");
    }
};

// A case for every status a command can be driven to from outside; a new command's statuses need
// their rows here (EveryDeclaredStatusHasACase says which).
const std::vector<TStatusCase>& Cases() {
    static const std::vector<TStatusCase> cases = {
        {"decode", ExitOk, {"decode", "sysdatabases.status", "12"}},
        {"decode", ExitInvalidValue, {"decode", "sysdatabases.status", "12x"}},
        {"decode", ExitUsage, {"decode", "no.such", "12"}},
        {"decode", ExitIoFailure, {"decode", "sysdatabases.status", "12"}, true},
        {"encode", ExitOk, {"encode", "sysdatabases.status", "bulkcopy"}},
        {"encode", ExitUsage, {"encode", "sysdatabases.status", "nosuchflag"}},
        {"encode", ExitIoFailure, {"encode", "sysdatabases.status", "bulkcopy"}, true},
        {"sql", ExitOk, {"sql", "sysdatabases.status", "12"}},
        {"sql", ExitInvalidValue, {"sql", "sysdatabases.status", "12x"}},
        {"sql", ExitUsage, {"sql", "no.such", "12"}},
        {"sql", ExitIoFailure, {"sql", "sysdatabases.status", "12"}, true},
        {"list", ExitOk, {"list"}},
        {"list", ExitUsage, {"list", "no.such"}},
        {"list", ExitIoFailure, {"list"}, true},
        {"catalogue", ExitOk, {"catalogue", "export", "sysdatabases.status"}},
        {"catalogue", ExitUsage, {"catalogue", "check", QUILLMARK_TEST_DATA "/no-such-file.toml"}},
        {"catalogue", ExitIoFailure, {"catalogue", "export", "sysdatabases.status"}, true},
        {"help", ExitOk, {"help"}},
        {"help", ExitUsage, {"help", "no-such-command"}},
        {"help", ExitIoFailure, {"help", "list"}, true},
    };
    return cases;
}

bool Declares(const TCommand& command, TExitCode status) {
    return std::any_of(command.ExitStatuses.begin(), command.ExitStatuses.end(),
                       [&](const TExitStatus& declared) { return declared.Code == status; });
}

TEST(ExitStatus, EveryDeclaredStatusHasACase) {
    for (const TCommand* command : Commands())
        for (const TExitStatus& declared : command->ExitStatuses)
            EXPECT_TRUE(std::any_of(Cases().begin(), Cases().end(),
                                    [&](const TStatusCase& c) {
                                        return c.Command == command->Name &&
                                               c.Status == declared.Code;
                                    }))
                << command->Name << " declares " << static_cast<int>(declared.Code)
                << " and no case here drives it there";
}

class CommandExitStatus : public testing::TestWithParam<TStatusCase> {};

TEST_P(CommandExitStatus, IsOneTheCommandDeclares) {
    const TStatusCase& c = GetParam();
    const TCommand* command = FindCommand(c.Command);
    ASSERT_NE(command, nullptr) << c.Command;
    EXPECT_TRUE(Declares(*command, c.Status))
        << c.Command << " ends with " << static_cast<int>(c.Status)
        << ", which its help never says";
    if (!c.OutputFails) {
        EXPECT_EQ(RunCli(c.Args).Status, c.Status);
        return;
    }
#ifdef _WIN32
    GTEST_SKIP() << "no /dev/full";
#else
    // The real program, since only its final flush finds that the output is lost; the built-in
    // columns alone, so that no catalogue of the user's running the tests has a say.
    std::string line = std::string("'") + QUILLMARK_CLI_PROGRAM + "' --builtin-only";
    for (const std::string_view arg : c.Args)
        line.append(" '").append(arg).append("'");
    line += " >/dev/full 2>/dev/null";
    const int result = std::system(line.c_str());
    ASSERT_TRUE(WIFEXITED(result)) << line;
    EXPECT_EQ(WEXITSTATUS(result), c.Status) << line;
#endif
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandExitStatus, testing::ValuesIn(Cases()));

} // namespace
} // namespace quillmark::cli
