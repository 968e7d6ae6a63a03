/*
 * Holds the fixed wording of the commands' help as compile-time constants, each a pair of raw
 * string literals with room between them for the generated Options block. A literal ends only at
 * )~", so quotes, parentheses and the backslashes of Windows paths stand unescaped, and whatever
 * is typed inside, line breaks and indentation included, is printed as it stands. The texts state
 * limits, exit statuses and argument rules in words that nothing checks against the code, so a
 * change in behaviour needs a change here too.
 */
#pragma once

#include <string_view>

namespace quillmark::cli {

// A command's help is its text before the Options block, the block made from the command's
// option rows (OptionTable.h), and its text after them.
struct TCommandHelp {
    // Both views refer to string literals, which last for the whole run, so copying a TCommandHelp
    // copies no text. Text built at run time would need storage that lives as long.
    std::string_view BeforeOptions; // ends with the blank line before "Options:"
    // May be empty, as in HelpHelp; the help then ends with the Options block.
    std::string_view AfterOptions;  // starts with the blank line after the block
};

// Windows has no manual pages: the ZIP carries README.txt beside the programs instead.
#ifdef _WIN32
inline constexpr std::string_view SeeAlsoHelp = "See also README.txt, beside quillmark-cli.exe.\n";
#else
// Both branches define the same name, so code that prints it needs no platform test of its own.
inline constexpr std::string_view SeeAlsoHelp = "See also the quillmark-cli(1) manual page.\n";
#endif

// The usage lines mirror the checks in RunDecode: --field appears only where lines are read,
// because it is refused together with a VALUE. In the examples 12 is 4 + 8, so two flags print.
// 1048577 is 1048576 + 1: bit 0 has a flag, bit 20 has none and shows only because of --leftover.
// The 1 MiB limit is the one LineReader applies through MaxLineLength, and the text for a bit
// without a flag is NoFlagText in Leftover.h, so changing either means editing this text.
inline constexpr TCommandHelp DecodeHelp{
    R"~(Usage: quillmark-cli decode [--leftover] [--json] [--] COLUMN VALUE
       quillmark-cli decode [--leftover] [--json] [--] COLUMN VALUE VALUE...
       quillmark-cli decode [--leftover] [--json] [--field N] [--] COLUMN -
       quillmark-cli decode [--leftover] [--json] [--field N] --input FILE [--] COLUMN

One VALUE: one line per catalogued flag whose bits are all set in VALUE, in catalogue
order: the flag's mask in decimal, " - ", its meaning. A flag of a catalogue file may
instead be one value of a field (it matches when VALUE & mask = value), and then shows that
value: "0 - timeouts enabled" for sysservers.srvstatus. Bits with no catalogued flag print
nothing (see --leftover).

Several VALUEs, or '-' to read standard input: one line per value, the value as given, a
tab, and the meanings of its flags joined by ", " (nothing after the tab when none match).
With no VALUE, standard input is read when it is a pipe or a file. Input is read as it
comes, in constant memory; a UTF-8 byte-order mark at its very start is skipped, a CR
before the LF is dropped, a last line without LF counts, output lines end in LF.
A line over 1 MiB is an error at its place ("line 7: longer than 1 MiB: not a value").

An invalid value goes to stderr with its place ("line 7: Please enter valid data: ...", or
"value 2: ..." on the command line) and the run goes on; every input line reaches stdout or
stderr, and the exit status is 1 at the end.

)~",
    R"~(
Exit status: 0 when every value is valid (also when no flag matches), 1 when a value is not
a valid number, 2 for an unknown column or wrong arguments, 3 when the input (or FILE)
cannot be opened or read or the output cannot be written.

Examples:
  $ quillmark-cli decode sysdatabases.status 12
  4 - select into/bulkcopy
  8 - trunc log on chkpt
  $ quillmark-cli decode --leftover sysobjects.sysstat2 1048577
  1 - Table has a referential constraint
  1048576 - (no flag for this bit)
  $ isql -Usa -SPROD -w999 -i query.sql | quillmark-cli decode --field 2 sysdatabases.status
  (query.sql: "select name, status from master..sysdatabases", then a line "go")
)~"};

// The first example joins masks 4 and 8 into 12. In the second, -32768 is the pattern 0xFFFF8000
// because the sign fills the upper bits; adding bit 4 (16) gives 0xFFFF8010, which without --hex
// would print as -32752. RunEncode prints either the whole value or nothing: when EncodeFlags
// returns no value, the problems go to the error stream and the exit status is the usage one,
// which is why the text promises no partial result.
inline constexpr TCommandHelp EncodeHelp{
    R"~(Usage: quillmark-cli encode [--hex] [--] COLUMN FLAG...

Prints the value that holds exactly the given flags of COLUMN, in decimal as the server
shows it (a signed 32-bit number, so the -32768 flag of sysdatabases.status2 gives a
negative value), or with --hex as its 32-bit pattern 0x%08X.

Each FLAG is either one of the column's masks in the VALUE syntax (4, $8000, -32768), or a
part of a description, any case ("bulkcopy", "trunc log"); a hyphen matches an en dash
("not used - logical disk"). A part must fit exactly one flag; a description given whole
wins over longer ones that hold it. A FLAG that starts with - goes after --. An unknown or
ambiguous FLAG is reported with the flags it could mean, and nothing is printed.

A flag that is one value of a field (a catalogue file's flag with a value) sets its whole
field, and is named by its value as a number ("0" for "timeouts enabled"); two values of
one field, or a value and another flag under its mask, are an error.

)~",
    R"~(
Exit status: 0 on success, 2 for an unknown or ambiguous FLAG, two values of one field, an
unknown column or wrong arguments.

Examples:
  $ quillmark-cli encode sysdatabases.status bulkcopy "trunc log"
  12
  $ quillmark-cli encode --hex sysdatabases.status2 -32768 "database is offline"
  0xFFFF8010
)~"};

// The examples can be checked by hand. For srvstatus, VALUE 4 is tested under mask 5, which is bit
// 2 plus the one-bit field at bit 0: a row holding 4 or 6 gives 4 and passes, a row holding 5
// gives 5 and fails, since its field has the other value. With --any, 5120 is 4096 + 1024, two
// one-bit flags in one test, so a row with either bit gives a result other than 0. For -32768 the
// mask covers bits 15 to 31, so a row must have all seventeen set. The key columns of the built-in
// tables are spelled out here and must follow any change to them.
inline constexpr TCommandHelp SqlHelp{
    R"~(Usage: quillmark-cli sql [--any|--none] [--go] [--] COLUMN VALUE
       quillmark-cli sql [--any|--none] [--go] [--] COLUMN FLAG...
       quillmark-cli sql --decode [--database NAME] [--go] [--] COLUMN

COLUMN VALUE: a Transact-SQL predicate for a where clause, true for the rows whose value has
every bit VALUE sets outside the column's fields and, in each field (a mask with a row per
value, such as bit 0 of sysservers.srvstatus), the value VALUE has there: "status & 12 = 12",
"srvstatus & 5 = 4" (read only, and timeouts enabled: bit 0 clear). Negative values stay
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

)~",
    R"~(
Exit status: 0 on success, 1 when VALUE is not a valid number, 2 for a bad NAME, an unknown
column, an unknown, ambiguous or contradicting FLAG, or wrong arguments.

Examples:
  $ quillmark-cli sql sysdatabases.status 12
  status & 12 = 12
  $ quillmark-cli sql sysservers.srvstatus 4
  srvstatus & 5 = 4
  $ quillmark-cli sql --any sysdatabases.status "read only" "single user"
  status & 5120 <> 0
  $ quillmark-cli sql --decode --go sysdatabases.status | isql -Usa -SPROD -w999 -J utf8
)~"};

// The number of built-in columns is written out here and again in CatalogueHelp, so adding one
// means editing both. The fourth field of a flag line appears only for a flag that is one value of
// a field: mask 1 with value 0 gives 1, 0x00000001, the description and 0. Scripts that split on
// tabs must therefore accept three or four fields.
inline constexpr TCommandHelp ListHelp{
    R"~(Usage: quillmark-cli list [--json] [COLUMN]

Without COLUMN: one line per column in use, tab-separated: index (empty for a column that
is not one of the built-in seven), table.column, item text, number of flags, type
(tinyint, smallint or int), origin ("built-in", or the catalogue file it came from).
With COLUMN: one line per flag of that column, tab-separated: mask in decimal, 32-bit
pattern (0x%08X), description, and for one value of a field a fourth field, the value.

)~",
    R"~(
Exit status: 0 on success, 2 for an unknown column or wrong arguments.
)~"};

// The # remarks in the TOML sample belong to the printed text. In that sample, mask 1 with value 0
// matches the number 4, because 4 & 1 is 0, but not 5, because 5 & 1 is 1. Without a value line
// the mask itself is the value, so mask 4 matches when 4 & number is 4. Replacing a column whole
// means that flags are not merged: a file giving one flag for sysservers.srvstatus leaves that
// column with one flag. "15.0" counts as an overlay name, having no slash and no .toml ending,
// while ./mine.toml counts as a file.
inline constexpr TCommandHelp CatalogueHelp{
    R"~(Usage: quillmark-cli catalogue check FILE...
       quillmark-cli [--catalogue FILE|NAME]... [--builtin-only] catalogue export [COLUMN...]

check FILE...: reads each catalogue file and checks all of it. A good file gets one line on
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

The reader refuses: TOML syntax errors, unknown keys, a missing table, column, type, flag
list or description, another type, a mask of 0, a mask the type cannot hold as the server
shows it (tinyint 0-255; smallint -32768 to 32767, bit 15 being -32768), value bits
outside the mask, two flags with the same mask and value, a column twice in one file, a
description that is empty, over 200 bytes, or holds control characters, line separators
or bidi controls, names and keys that are not plain names, a string without its closing
quote, nesting over 64 levels, files over 1 MiB. Files are UTF-8, or UTF-16 with a
byte-order mark (converted). Of a folder, NAME.toml files are read, none whose name starts
with '.' or '#'; a folder that cannot be listed is a fault.

Where catalogues come from, in this order, a later column of the same table.column
replacing an earlier one whole: the built-in seven; the shipped files (share/quillmark/
catalogues beside the program's folder; on Windows catalogues\ beside the .exe); the
user's $XDG_CONFIG_HOME/quillmark/catalogues/*.toml (~/.config when unset; on Windows
%APPDATA%\Quillmark\catalogues); the files in $QUILLMARK_CATALOGUE (separated by ':', by
';' on Windows); every --catalogue FILE. --catalogue NAME (no slash, not ending in .toml)
is a shipped overlay (share/quillmark/overlays, or overlays\ beside the .exe), such as
15.0; --builtin-only uses the built-in seven alone. Both go before the command.

)~",
    R"~(
Exit status: 0 on success, 2 for a faulty file or wrong arguments.

Examples:
  $ quillmark-cli catalogue export sysservers.srvstatus > mine.toml
  $ quillmark-cli catalogue check mine.toml
  mine.toml: 1 column, 9 flags (sysservers.srvstatus)
  $ quillmark-cli --catalogue ./mine.toml decode sysservers.srvstatus 2
)~"};

// The empty second part leaves nothing after the Options block. That block still has a row, as
// every command takes --help.
inline constexpr TCommandHelp HelpHelp{
    R"~(Usage: quillmark-cli help [COMMAND]

Shows the overall help, or the help of COMMAND.

)~",
    {}};

} // namespace quillmark::cli
