#pragma once

#include "Options.h"

#include <array>

// Every option of the command line, once: the parser reads its names, the help's Options blocks
// are made from its rows in their order, the shell completion asks the program for them
// (`quillmark-cli __complete`), and a test holds the manual page to them. A new option is a row
// here and a key in Options.h.
namespace quillmark::cli {

// Every command takes it; the dispatcher answers it.
inline constexpr TOptionRow HelpOptionRow{
    TOptionKey::Help, "--help", "-h", {}, "show this help and exit"};

// Before the command word. --catalogue has a row for each of its two readings; the parser and the
// completion go by the first.
inline constexpr std::array<TOptionRow, 5> GlobalOptionRows{{
    {TOptionKey::Catalogue,
     "--catalogue",
     {},
     "FILE",
     "also load this catalogue file (repeatable; later wins)",
     TCompletes::CatalogueOrOverlay,
     true},
    {TOptionKey::Catalogue,
     "--catalogue",
     {},
     "NAME",
     "also load this shipped overlay, such as 15.0",
     TCompletes::CatalogueOrOverlay,
     true},
    {TOptionKey::BuiltinOnly,
     "--builtin-only",
     {},
     {},
     "use the seven built-in columns alone, no catalogue file"},
    HelpOptionRow,
    {TOptionKey::Version, "--version", "-V", {}, "show the version and exit"},
}};

inline constexpr std::array<TOptionRow, 4> DecodeOptionRows{{
    {TOptionKey::Field,
     "--field",
     {},
     "N",
     "take the value from the N-th field (from 1) of each input line, fields being\n"
     "separated by spaces or tabs, and echo the whole line before the tab; reads\n"
     "standard input ('-' may be left out). For isql or sqsh output:\n"
     "  - a line whose N-th field starts, after at most one + or -, with a digit or\n"
     "    $ is a data row: its field must be a valid VALUE, else it is an error\n"
     "    (so 99999999999, 12x or 3.0 in the status column are reported);\n"
     "  - every other line is passed through unchanged and is no error: headers\n"
     "    (\"status\"), separator lines (\"------\"), blank and short lines, NULL,\n"
     "    \"(5 rows affected)\".\n"
     "Put the status column before any column whose values may hold spaces."},
    {TOptionKey::Input,
     "--input",
     {},
     "FILE",
     "read the lines of FILE instead of standard input ('-': standard input); a\n"
     "file that cannot be opened or read is exit status 3, with the reason",
     TCompletes::File},
    {TOptionKey::Leftover,
     "--leftover",
     {},
     {},
     "also name the set bits of each value that no printed flag explains, in\n"
     "ascending bit order, as \"<bit value> - (no flag for this bit)\" (bit 31 is\n"
     "-2147483648): extra lines after the flags for one VALUE, extra items after\n"
     "the meanings in the one-line form. A matching -32768 flag explains bits 15-31."},
    {TOptionKey::Json,
     "--json",
     {},
     {},
     "JSON instead of text: for one VALUE one document; otherwise one document\n"
     "per line (JSON Lines), with \"line\" for standard input, and with --field\n"
     "{\"line\", \"input\", \"passed_through\": true} for a passed-through line, and\n"
     "{\"line\"?, \"input\", \"error\"} for a value that is not valid.\n"
     "A document: {\"line\"?, \"column\": {\"index\", \"table\", \"column\", \"item\",\n"
     "\"type\", \"origin\", \"name\", \"source\", \"keys\"}, \"input\", \"value\",\n"
     "\"pattern\", \"flags\": [{\"mask\",\n"
     "\"pattern\", \"value\"?, \"description\"}...], \"leftover\"?: [the same, with\n"
     "--leftover]}. \"index\" is null for a column that is not built in, \"origin\"\n"
     "is \"built-in\" or the catalogue file, \"name\" and \"source\" the file's\n"
     "(null when none), \"keys\" those sql --decode selects ([] when none); a\n"
     "flag's \"value\" is there when it differs from its mask."},
}};

inline constexpr std::array<TOptionRow, 1> EncodeOptionRows{{
    {TOptionKey::Hex, "--hex", {}, {}, "print the 32-bit pattern, 0x%08X"},
}};

inline constexpr std::array<TOptionRow, 5> SqlOptionRows{{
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
     "sysservers, sysremotelogins, syssrvroles, sysusages), else the\n"
     "current database",
     TCompletes::Database},
    {TOptionKey::Go, "--go", {}, {}, "end with a \"go\" line, to pipe the text into isql"},
}};

inline constexpr std::array<TOptionRow, 1> ListOptionRows{{
    {TOptionKey::Json,
     "--json",
     {},
     {},
     "one JSON document instead: {\"columns\": [{\"index\", \"table\", \"column\",\n"
     "\"item\", \"type\", \"origin\", \"name\", \"source\", \"keys\", \"flag_count\"}...]},\n"
     "or for COLUMN {\"column\": {\"index\", \"table\", \"column\", \"item\", \"type\",\n"
     "\"origin\", \"name\", \"source\", \"keys\"}, \"flags\": [{\"mask\", \"pattern\",\n"
     "\"value\"?, \"description\"}...]}"},
}};

} // namespace quillmark::cli
