// sql COLUMN VALUE | FLAG...: a where-clause test; sql --decode COLUMN: a SELECT that decodes
// every row on the server. The text is the operations library's; this reads the words.
#include "cli/CatalogueInUse.h"
#include "cli/Command.h"
#include "cli/ProblemReport.h"
#include "decode/StrToInt.h"
#include "operations/FieldRule.h"
#include "operations/FlagResolve.h"
#include "operations/SqlPredicate.h"
#include "operations/SqlText.h"
#include "operations/ValueDecode.h"
#include "text/MessageQuote.h"

#include <array>
#include <ostream>
#include <string_view>

namespace quillmark::cli {
namespace {

// Writes Transact-SQL that tests or decodes the flags of a column, without running it. Run has two
// branches: --decode builds a whole SELECT, and otherwise Predicate turns the words after COLUMN
// into a test, either from one number or from flags it resolves. Both branches leave their result
// in one string, which is written only after everything has succeeded, with a "go" line after it
// on request. Predicate reports bad flags itself and passes the exit status back through a
// reference; wrong combinations of options are thrown as usage errors.
constexpr auto Overview = std::to_array<TOverviewLine>({
    {"sql COLUMN VALUE|FLAG...", "a Transact-SQL test for the bits of VALUE, or for flags"},
    {"sql --decode COLUMN", "a SELECT that names the flags of every row on the server"},
});

constexpr auto Usage = std::to_array<std::string_view>({
    "sql [--any|--none] [--go] [--] COLUMN VALUE",
    "sql [--any|--none] [--go] [--] COLUMN FLAG...",
    "sql --decode [--database NAME] [--go] [--] COLUMN",
});

// In "srvstatus & 5 = 4" the VALUE 4 sets only bit 2, but bit 0 is a field whose value 0 has a
// name. Its mask 1 therefore joins the mask, 4 + 1 = 5, while the compared value stays 4.
constexpr std::string_view Description =
    R"~(COLUMN VALUE: a Transact-SQL predicate for a where clause, true for the rows whose value has
every bit VALUE sets and, in each field (a mask with a row per value, such as bit 0 of
sysservers.srvstatus) whose value in VALUE has a name, that value: "status & 12 = 12",
"srvstatus & 5 = 4" (read only, and timeouts enabled: bit 0 clear). A field's value without a
name is not pinned, as no row holds it: "type & 256 = 256" for syslocks.type 256. Negative values stay
negative ("status2 & -32768 = -32768" tests bits 15 to 31, as the server stores that flag).
One word that starts like a number is a VALUE; other words are FLAGs, taken as encode takes
them (masks or parts of descriptions), and the predicate holds when every one holds.
With --any it holds when at least one holds, with --none when none does; with a VALUE they
act on the flags it decodes to and on each bit no flag explains. Each flag is tested as
"column & mask = value", one-bit flags folded into one test: "status & 5120 <> 0".
Known system tables and their columns are named in lower case, as the server spells them.

--decode COLUMN: a SELECT over the column's system table that gives, for every row, its key
columns, the raw value and "flags", the meanings of its flags joined by ", " as computed by
the server (for ASE 15 and 16); a flag with a value is tested as "column & mask = value".
Key columns are the column's keys: for the built-in columns sysobjects name, id, type;
sysconstraints constrid, tableid, colid; sysdatabases name, dbid; sysdevices name,
phyname; sysindexes id, indid, name; for the others those of their catalogue file. The
meanings are UTF-8: run isql with -J utf8 to keep the en dashes. The result does not depend
on "set sqlnull": no flag's term is NULL or '' (a flag that is not set gives char(31),
which str_replace removes). Names and meanings come only from the catalogue, whose files
may hold only plain names, and the meanings go in as literals with apostrophes doubled.
)~";

// The table only describes the options; which of them go together is decided in Run. --go fits
// both forms, --database only --decode, and --any and --none only the predicate.
constexpr auto Options = std::to_array<TOptionRow>({
    {TOptionKey::Any, "--any", {}, {}, "the flags hold when at least one of them does"},
    {TOptionKey::None, "--none", {}, {}, "the flags hold when none of them does"},
    {TOptionKey::Decode, "--decode", {}, {}, "print the SELECT for COLUMN"},
    {TOptionKey::Database,
     "--database",
     {},
     "NAME",
     "read the table from NAME (NAME..sysobjects); NAME must be a plain\n"
     "name: a letter or _, then letters, digits, _, @, # or $, at most 255\n"
     "bytes. Default: master for the tables only master holds\n"
     "(sysdatabases, sysdevices, syslocks, syslogins, sysloginroles,\n"
     "sysservers, sysremotelogins, syssrvroles, sysusages, systransactions,\n"
     "syscoordinations), sybsecurity for sysaudits_01 to sysaudits_08 and\n"
     "sysauditoptions, else the current database",
     TCompletes::Database},
    {TOptionKey::Go, "--go", {}, {}, "end with a \"go\" line, to pipe the text into isql"},
});

// ExitUsage has two sources: usage errors thrown in Run, and the status Predicate sets after it
// has reported bad flags.
constexpr auto ExitStatuses = std::to_array<TExitStatus>({
    {ExitOk, "on success"},
    {ExitInvalidValue, "when VALUE is not a valid number"},
    {ExitUsage, "for a bad NAME, an unknown column, an unknown, ambiguous or contradicting FLAG, "
                "or wrong arguments"},
    {ExitIoFailure, "when the output cannot be written"},
});

// In the --any example 5120 is 1024 + 4096, two one-bit flags folded into a single test that is
// true when either bit is set.
constexpr std::string_view Closing = R"~(
Examples:
  $ quillmark-cli sql sysdatabases.status 12
  status & 12 = 12
  $ quillmark-cli sql sysservers.srvstatus 4
  srvstatus & 5 = 4
  $ quillmark-cli sql --any sysdatabases.status "read only" "single user"
  status & 5120 <> 0
  $ quillmark-cli sql --decode --go sysdatabases.status | isql -Usa -SPROD -w999 -J utf8
)~";

// The test for the words after COLUMN, or empty after reporting why there is none. One word that
// reads as a number is a VALUE, and one that looks like a failed attempt at one ("12x") is an
// invalid VALUE; any other words are FLAGs, taken as encode takes them.
std::optional<std::string> Predicate(const catalogue::TStatusColumn& column,
                                     std::span<const std::string_view> words,
                                     operations::TSqlMatch match, TStreams io, int& status) {
    // This test comes first so that a mistyped number goes to ReadValue and is not searched for
    // among the descriptions. Only a lone word can be a VALUE: the two words "4 8" are two masks,
    // so they are resolved as FLAGs.
    if (words.size() == 1 && operations::LooksLikeNumber(words[0]))
        return operations::ValuePredicateSql(column, operations::ReadValue(words[0]), match);
    // A second chance for a lone word that does not look like a number but can still be read as
    // one. When this gives nothing, the word goes on to be resolved as a FLAG.
    if (words.size() == 1)
        if (const auto value = decode::TryValueAsCopied(words[0]))
            return operations::ValuePredicateSql(column, *value, match);

    // All words are resolved in one call, and conflicts are added to the same list of problems, so
    // the user sees both kinds in one report.
    operations::TFlagChoice choice = operations::ResolveFlags(column, words);
    // Flags that cannot hold together are no test of "all"; "any" and "none" may name them.
    if (match == operations::TSqlMatch::All)
        for (std::string& conflict : operations::FieldConflicts(column, choice.Flags))
            choice.Problems.push_back(std::move(conflict));
    // One problem is enough to refuse the whole test, even when other words did resolve: a
    // predicate over only some of the flags would select other rows than those asked for. The
    // status must be set before the empty return, because the caller still holds ExitOk in it.
    if (!choice.Problems.empty()) {
        ReportProblems(io.Err, "sql", choice.Problems);
        status = ExitUsage;
        return std::nullopt;
    }
    // Only the flag pointers are passed on, in the order of the resolved flags; repeated ones are
    // not removed here.
    std::vector<const catalogue::TStatusFlag*> flags;
    for (const operations::TNamedFlag& named : choice.Flags)
        flags.push_back(named.Flag);
    return operations::FlagsPredicateSql(column, flags, match);
}

// Each branch checks its combination of options before it looks up the column, so a contradiction
// such as --any with --none is reported even when the column is unknown too.
int Run(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    const auto database = parsed.Value(TOptionKey::Database);
    const bool go = parsed.Has(TOptionKey::Go);
    const bool any = parsed.Has(TOptionKey::Any);
    const bool none = parsed.Has(TOptionKey::None);

    // Gathering the text here, not in the output, means that a failure in either branch leaves
    // nothing half written for an isql at the other end of the pipe.
    std::string text;
    if (parsed.Has(TOptionKey::Decode)) {
        if (parsed.Positional.size() != 1)
            throw EUsageError("--decode expects one COLUMN and no VALUE");
        // A SELECT from --decode names the flags of every row, so there is no match for these two
        // to change.
        if (any || none)
            throw EUsageError("--any and --none go with a VALUE or FLAGs, not --decode");
        const catalogue::TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
        // The name becomes part of the SQL itself, as in NAME..sysobjects, so anything but a plain
        // identifier is refused before the SELECT is built.
        if (database && !catalogue::IsPlainIdentifier(*database))
            throw EUsageError("--database needs a plain database name (a letter or _, then "
                              "letters, digits, _, @, # or $, at most 255 bytes), not " +
                              text::QuoteForMessage(*database));
        // The text is used as returned, with no line break added, so it has to end its own last
        // line for the "go" below to stand on a line by itself. An absent database is passed on as
        // empty.
        text = operations::DecodeSelectSql(column, database);
    } else {
        if (parsed.Positional.size() < 2)
            throw EUsageError("expects COLUMN and VALUE (or FLAGs), or --decode COLUMN");
        if (database)
            throw EUsageError("--database goes with --decode only");
        // With both given, the choice below would silently take --any, as it is tested first.
        if (any && none)
            throw EUsageError("--any and --none contradict each other: give one");
        const catalogue::TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
        const auto match = any    ? operations::TSqlMatch::Any
                           : none ? operations::TSqlMatch::None
                                  : operations::TSqlMatch::All;
        // ExitOk is only a starting value: Predicate overwrites it when it gives up on the flags,
        // and it is returned only when there is no predicate.
        int status = ExitOk;
        const std::optional<std::string> predicate =
            Predicate(column, std::span(parsed.Positional).subspan(1), match, io, status);
        if (!predicate)
            return status;
        // The predicate comes without a line break, so one is added here, before a possible "go"
        // line.
        text = *predicate + "\n";
    }
    io.Out << text;
    // isql sends a batch when it meets "go" alone on a line, which is why it is written last and
    // ends in a line break of its own.
    if (go)
        io.Out << "go\n";
    return ExitOk;
}

} // namespace

QUILLMARK_COMMAND(SqlCommand, "sql");

} // namespace quillmark::cli
