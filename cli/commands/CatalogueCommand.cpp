// catalogue check FILE...: the faults of catalogue files, or one summary line for each good one.
// catalogue export [COLUMN...]: the columns in use, written as a catalogue file.
#include "catalogue_files/CatalogueFileReader.h"
#include "cli/CatalogueInUse.h"
#include "cli/Command.h"
#include "operations/CatalogueReport.h"
#include "text/MessageQuote.h"

#include <array>
#include <ostream>
#include <string_view>

namespace quillmark::cli {
namespace {

constexpr auto Overview = std::to_array<TOverviewLine>({
    {"catalogue check FILE...", "check catalogue files: a summary line each, or their faults"},
    {"catalogue export [COL...]", "the columns in use, written as a catalogue file"},
});

constexpr auto Usage = std::to_array<std::string_view>({
    "catalogue check FILE...",
    "[--catalogue FILE|NAME]... [--builtin-only] catalogue export [COLUMN...]",
});

constexpr std::string_view Description =
    R"~(check FILE...: reads each catalogue file and checks all of it. A good file gets one line on
stdout: "FILE: 2 columns, 14 flags (table.column, ...)". A faulty one gets every fault the
reader finds on stderr, one per line, as FILE:LINE:COLUMN: what is wrong; a file is used
whole or not at all. check reads only the files named, whatever the other catalogues hold.

export [COLUMN...]: the columns in use (all, or those named), written as a catalogue file
on stdout, each with a comment naming where it came from: the start of a file of your own.
Read back, it decodes every value exactly as before.

A catalogue file is TOML:
  name = "Columns of our own"        # optional
  [[column]]
  table = "sysservers"               # plain names only: they go into generated SQL
  column = "srvstatus"
  type = "smallint"                  # tinyint | smallint | int
  keys = ["srvid", "srvname"]        # what sql --decode selects beside the value
  source = "free text"               # optional
  [[column.flag]]
  mask = 1                           # an integer, or a VALUE string: "$FFFF8000", "0x80"
  value = 0                          # optional, default the mask: matches when
                                     #   (number & mask) == value
  description = "timeouts enabled"

A column whose whole value is one code says kind = "code" (the default is "flags"); each
of its rows has a value and a description, no mask, and matches when number == value.

The reader refuses: TOML syntax errors, unknown keys, a missing table, column, type, flag
list or description, another type or kind, a mask of 0, a mask the type cannot hold as the
server shows it (tinyint 0-255; smallint -32768 to 32767, bit 15 being -32768), value bits
outside the mask, two flags with the same mask and value, a code with a mask or without a
value, two codes with one value or one outside the type, a column twice in one file, a
description that is empty, over 200 bytes, or holds control characters, line separators
or bidi controls, names and keys that are not plain names, a string without its closing
quote, nesting deeper than the format (a dotted key, a second-level table outside column,
a third-level one, a list in a list), files over 1 MiB. Files are UTF-8, or UTF-16 with a
byte-order mark (converted). Of a folder, NAME.toml files are read, none whose name starts
with '.' or '#'; a folder that cannot be listed is a fault.

Where catalogues come from, in this order, a later column of the same table.column
replacing an earlier one whole: the built-in seven; the shipped columns, compiled in; the
files an administrator adds (share/quillmark/catalogues beside the program's folder; on
Windows catalogues\ beside the .exe); the user's $XDG_CONFIG_HOME/quillmark/catalogues/*.toml (~/.config when unset; on Windows
%APPDATA%\Quillmark\catalogues); the files in $QUILLMARK_CATALOGUE (separated by ':', by
';' on Windows); every --catalogue FILE. --catalogue NAME (no slash, not ending in .toml)
is a shipped overlay, compiled in (15.0) or added in share/quillmark/overlays (overlays\
beside the .exe); --builtin-only uses the built-in seven alone. Both go before the command.
)~";

// --help alone.
constexpr std::span<const TOptionRow> Options;

constexpr auto ExitStatuses = std::to_array<TExitStatus>({
    {ExitOk, "on success"},
    {ExitUsage, "for a faulty file or wrong arguments"},
    {ExitIoFailure, "when the output cannot be written"},
});

constexpr std::string_view Closing = R"~(
Examples:
  $ quillmark-cli catalogue export sysservers.srvstatus > mine.toml
  $ quillmark-cli catalogue check mine.toml
  mine.toml: 1 column, 9 flags (sysservers.srvstatus)
  $ quillmark-cli --catalogue ./mine.toml decode sysservers.srvstatus 2
)~";

int Check(std::span<const std::string_view> paths, TStreams io) {
    if (paths.empty())
        throw EUsageError("check expects at least one FILE");
    bool faulty = false;
    for (const std::string_view path : paths) {
        // The path is opened as a file, nothing more: no shell, no search.
        const catalogue_files::TCatalogueFileResult result =
            catalogue_files::ReadCatalogueFile(catalogue_files::PathFromUtf8(path), path);
        if (result.Ok()) {
            io.Out << operations::CheckSummary(*result.File) << '\n';
            continue;
        }
        faulty = true;
        for (const catalogue_files::TFileFault& fault : result.Faults)
            io.Err << catalogue_files::FaultText(fault) << '\n';
    }
    return faulty ? ExitUsage : ExitOk;
}

int Export(std::span<const std::string_view> names, const TGlobalOptions& global, TStreams io) {
    io.Out << operations::ExportText(CatalogueOf(global), names);
    return ExitOk;
}

int Run(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.empty())
        throw EUsageError("expects 'check FILE...' or 'export [COLUMN...]'");
    const std::string_view action = parsed.Positional[0];
    const auto rest = std::span(parsed.Positional).subspan(1);
    if (action == "check")
        return Check(rest, io);
    if (action == "export")
        return Export(rest, global, io);
    throw EUsageError("unknown action " + text::QuoteForMessage(action) +
                      " (the actions are check and export)");
}

} // namespace

QUILLMARK_COMMAND(CatalogueCommand, "catalogue");

} // namespace quillmark::cli
