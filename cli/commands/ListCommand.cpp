// list [--json] [COLUMN]: the columns in use, or the flags of one column.
#include "cli/CatalogueInUse.h"
#include "cli/Command.h"
#include "operations/JsonOutput.h"
#include "operations/ListRows.h"

#include <array>
#include <ostream>
#include <string_view>

namespace quillmark::cli {
namespace {

// Shows what the catalogue in use holds: all its columns, or the flags of one. Run first chooses
// between JSON and text rows, then, by whether a COLUMN was given, between the whole catalogue and
// a single column. The operations library builds the text in each case and Run only writes it.
constexpr auto Overview = std::to_array<TOverviewLine>({
    {"list [COLUMN]", "the columns in use, or the flags of one column"},
});

constexpr auto Usage = std::to_array<std::string_view>({
    "list [--json] [COLUMN]",
});

constexpr std::string_view Description =
    R"~(Without COLUMN: one line per column in use, tab-separated: index (empty for a column that
is not one of the built-in seven), table.column, item text, number of flags (or codes),
type (tinyint, smallint or int), origin ("built-in", a shipped file "(compiled in)", or the
catalogue file it came from), kind ("flags" or "code").
With COLUMN: one line per flag of that column, tab-separated: mask in decimal, 32-bit
pattern (0x%08X), description, and for one value of a field a fourth field, the value; of
a code column one line per code: value, its pattern, description.
)~";

// The help text ends without a line break because the manual page's Entry adds one itself.
constexpr auto Options = std::to_array<TOptionRow>({
    {TOptionKey::Json,
     "--json",
     {},
     {},
     "one JSON document instead: {\"columns\": [{\"index\", \"table\", \"column\",\n"
     "\"item\", \"type\", \"origin\", \"name\", \"source\", \"keys\", \"kind\",\n"
     "\"flag_count\"}...]}, or for COLUMN {\"column\": {\"index\", \"table\", \"column\",\n"
     "\"item\", \"type\", \"origin\", \"name\", \"source\", \"keys\", \"kind\"},\n"
     "\"flags\": [{\"mask\", \"pattern\", \"value\"?, \"description\"}...]}; a code\n"
     "as {\"value\", \"pattern\", \"description\"}"},
});

constexpr auto ExitStatuses = std::to_array<TExitStatus>({
    {ExitOk, "on success"},
    {ExitUsage, "for an unknown column or wrong arguments"},
    {ExitIoFailure, "when the output cannot be written"},
});

constexpr std::string_view Closing = "";

// More than one word is refused before the output form is chosen, so both forms below deal with no
// word or exactly one.
int Run(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.size() > 1)
        throw EUsageError("expects at most one COLUMN");

    if (parsed.Has(TOptionKey::Json)) {
        // Positional[0] is read only in the branch where a word exists. The document is built in
        // full before it is written, so an exception over the column leaves the output empty.
        io.Out << (parsed.Positional.empty()
                       ? operations::ColumnsDocument(CatalogueOf(global))
                       : operations::FlagsDocument(ColumnArgument(global, parsed.Positional[0])))
               << '\n';
        return ExitOk;
    }
    // The rows are collected first for the same reason: the column is resolved before the first
    // line goes out. An empty list prints nothing and still ends in ExitOk.
    const std::vector<std::string> rows =
        parsed.Positional.empty()
            ? operations::ColumnListRows(CatalogueOf(global))
            : operations::FlagListRows(ColumnArgument(global, parsed.Positional[0]));
    for (const std::string& row : rows)
        io.Out << row << '\n';
    return ExitOk;
}

} // namespace

QUILLMARK_COMMAND(ListCommand, "list");

} // namespace quillmark::cli
