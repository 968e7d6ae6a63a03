#pragma once

#include <string_view>

namespace quillmark::cli {

// Windows has no manual pages: the ZIP carries README.txt beside the programs instead.
#ifdef _WIN32
inline constexpr std::string_view SeeAlsoHelp = "See also README.txt, beside quillmark-cli.exe.\n";
#else
inline constexpr std::string_view SeeAlsoHelp = "See also the quillmark-cli(1) manual page.\n";
#endif

inline constexpr std::string_view ColumnsHelp =
    R"~(A COLUMN is named by its index 0-6, as table.column (sysdatabases.status2, any case) or by
the window's item text ("sysdatabases - status2"). 'quillmark-cli list' shows all seven.
)~";

inline constexpr std::string_view ValueHelp =
    R"~(A VALUE is decimal (-2147483648 to 2147483647, leading zeros allowed) or hexadecimal after
$, x, X, 0x or 0X (at most 8 significant digits, read as a 32-bit pattern: $FFFF8000 is
-32768). Leading spaces and one sign are allowed; nothing may follow the last digit.
Negative values are values, not options: 'decode 3 -1' needs no '--'.
)~";

inline constexpr std::string_view DecodeHelp =
    R"~(Usage: quillmark-cli decode [--leftover] [--json] [--] COLUMN VALUE
       quillmark-cli decode [--leftover] [--json] [--] COLUMN VALUE VALUE...
       quillmark-cli decode [--leftover] [--json] [--field N] [--] COLUMN -
       quillmark-cli decode [--leftover] [--json] [--field N] --input FILE [--] COLUMN

One VALUE: one line per catalogued flag whose bits are all set in VALUE, in catalogue
order: the flag's mask in decimal, " - ", its meaning. Bits with no catalogued flag print
nothing (see --leftover).

Several VALUEs, or '-' to read standard input: one line per value, the value as given, a
tab, and the meanings of its flags joined by ", " (nothing after the tab when none match).
With no VALUE, standard input is read when it is a pipe or a file. Input is read as it
comes, in constant memory; a UTF-8 byte-order mark at its very start is skipped, a CR
before the LF is dropped, a last line without LF counts, output lines end in LF.

An invalid value goes to stderr with its place ("line 7: Please enter valid data: ...", or
"value 2: ..." on the command line) and the run goes on; every input line reaches stdout or
stderr, and the exit status is 1 at the end.

Options:
  --field N    take the value from the N-th field (from 1) of each input line, fields being
               separated by spaces or tabs, and echo the whole line before the tab; reads
               standard input ('-' may be left out). For isql or sqsh output:
                 - a line whose N-th field starts, after at most one + or -, with a digit or
                   $ is a data row: its field must be a valid VALUE, else it is an error
                   (so 99999999999, 12x or 3.0 in the status column are reported);
                 - every other line is passed through unchanged and is no error: headers
                   ("status"), separator lines ("------"), blank and short lines, NULL,
                   "(5 rows affected)".
               Put the status column before any column whose values may hold spaces.
  --input FILE read the lines of FILE instead of standard input ('-': standard input); a
               file that cannot be opened or read is exit status 3, with the reason
  --leftover   also name the set bits of each value that no printed flag explains, in
               ascending bit order, as "<bit value> - (no flag for this bit)" (bit 31 is
               -2147483648): extra lines after the flags for one VALUE, extra items after
               the meanings in the one-line form. A matching -32768 flag explains bits 15-31.
  --json       JSON instead of text: for one VALUE one document; otherwise one document
               per line (JSON Lines), with "line" for standard input, and with --field
               {"line", "input", "passed_through": true} for a passed-through line.
               A document: {"line"?, "column": {"index", "table", "column", "item"},
               "input", "value", "pattern", "flags": [{"mask", "pattern",
               "description"}...], "leftover"?: [the same, with --leftover]}.
  -h, --help   show this help and exit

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
)~";

inline constexpr std::string_view EncodeHelp =
    R"~(Usage: quillmark-cli encode [--hex] [--] COLUMN FLAG...

Prints the value that holds exactly the given flags of COLUMN, in decimal as the server
shows it (a signed 32-bit number, so the -32768 flag of sysdatabases.status2 gives a
negative value), or with --hex as its 32-bit pattern 0x%08X.

Each FLAG is either one of the column's masks in the VALUE syntax (4, $8000, -32768), or a
part of a description, any case ("bulkcopy", "trunc log"); a hyphen matches an en dash
("not used - logical disk"). A part must fit exactly one flag; a description given whole
wins over longer ones that hold it. A FLAG that starts with - goes after --. An unknown or
ambiguous FLAG is reported with the flags it could mean, and nothing is printed.

Options:
  --hex        print the 32-bit pattern, 0x%08X
  -h, --help   show this help and exit

Exit status: 0 on success, 2 for an unknown or ambiguous FLAG, an unknown column or wrong
arguments.

Examples:
  $ quillmark-cli encode sysdatabases.status bulkcopy "trunc log"
  12
  $ quillmark-cli encode --hex sysdatabases.status2 -32768 "database is offline"
  0xFFFF8010
)~";

inline constexpr std::string_view SqlHelp =
    R"~(Usage: quillmark-cli sql [--go] [--] COLUMN VALUE
       quillmark-cli sql --decode [--database NAME] [--go] [--] COLUMN

COLUMN VALUE: a Transact-SQL predicate that is true when every bit of VALUE is set in the
column, for a where clause: "status & 12 = 12". Negative values stay negative
("status2 & -32768 = -32768" tests bits 15 to 31, as the server stores that flag).

--decode COLUMN: a SELECT over the column's system table that gives, for every row, its key
columns, the raw value and "flags", the meanings of its flags joined by ", " as computed by
the server (for ASE 15 and 16). Key columns: sysobjects name, id, type; sysconstraints
constrid, tableid, colid; sysdatabases name, dbid; sysdevices name, phyname; sysindexes id,
indid, name. The meanings are UTF-8: run isql with -J utf8 to keep the en dashes. The
result does not depend on "set sqlnull": no flag's term is NULL or '' (a flag that is not
set gives char(31), which str_replace removes).

Options:
  --decode          print the SELECT for COLUMN
  --database NAME   read the table from NAME (NAME..sysobjects); NAME must be a plain
                    name: a letter or _, then letters, digits, _, @, # or $, at most 255
                    bytes. Default: master for sysdatabases and sysdevices, else the
                    current database
  --go              end with a "go" line, to pipe the text into isql
  -h, --help        show this help and exit

Exit status: 0 on success, 1 when VALUE is not a valid number, 2 for a bad NAME, an unknown
column or wrong arguments.

Examples:
  $ quillmark-cli sql sysdatabases.status 12
  status & 12 = 12
  $ quillmark-cli sql --decode --go sysdatabases.status | isql -Usa -SPROD -w999 -J utf8
)~";

inline constexpr std::string_view ListHelp =
    R"~(Usage: quillmark-cli list [--json] [COLUMN]

Without COLUMN: one line per column, tab-separated: index, table.column, item text, number
of flags. With COLUMN: one line per flag of that column, tab-separated: mask in decimal,
32-bit pattern (0x%08X), description.

Options:
  --json       one JSON document instead: {"columns": [{"index", "table", "column",
               "item", "flag_count"}...]}, or for COLUMN {"column": {"index", "table",
               "column", "item"}, "flags": [{"mask", "pattern", "description"}...]}
  -h, --help   show this help and exit

Exit status: 0 on success, 2 for an unknown column or wrong arguments.
)~";

inline constexpr std::string_view HelpHelp =
    R"~(Usage: quillmark-cli help [COMMAND]

Shows the overall help, or the help of COMMAND.
)~";

} // namespace quillmark::cli
