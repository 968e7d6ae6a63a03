// decode COLUMN VALUE...: the flags of one value, or one line per value of the command line,
// of standard input or of a file.
#include "cli/CatalogueInUse.h"
#include "cli/Command.h"
#include "cli/InputFile.h"
#include "cli/ProgramName.h"
#include "cli/StreamDecoder.h"
#include "operations/JsonOutput.h"
#include "operations/ResultSetArguments.h"
#include "operations/ValueDecode.h"
#include "text/AsciiCase.h"
#include "text/MessageQuote.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

namespace quillmark::cli {
namespace {

// Turns status values back into the names of their flags, for values given on the command line, on
// standard input or in a file. Run checks the arguments and gathers them in one TDecodeOptions,
// which it passes to whichever function does the decoding. DecodeOneValue prints a single value
// itself, DecodeValues takes several, DecodeInput takes lines, and DecodeFile opens a file and
// passes its stream on to DecodeInput. With --table the options carry a table name and the
// catalogue set in place of one column. Wrong arguments leave Run as exceptions; otherwise its
// result is the exit status.
constexpr auto Overview = std::to_array<TOverviewLine>({
    {"decode COLUMN VALUE", "the flags set in VALUE, one \"mask - description\" per line"},
    {"decode COLUMN V1 V2...", "one line per value: the value, a tab, its flags"},
    {"decode COLUMN -", "the same for each line of standard input (or of isql output)"},
    {"decode --input F COLUMN", "the same for each line of the file F"},
    {"decode --table T -", "every field of a result set's heading that table T has, decoded"},
});

// The manual page's SYNOPSIS is made from these lines too. UsageRoff there sets a word in italics
// when its first letter is a capital and in bold otherwise, so placeholders have to stay in
// capitals: in "--field N|NAME" the bar splits N from NAME and both come out as placeholders.
constexpr auto Usage = std::to_array<std::string_view>({
    "decode [--leftover] [--json] [--] COLUMN VALUE",
    "decode [--leftover] [--json] [--] COLUMN VALUE VALUE...",
    "decode [--leftover] [--json] [--format FORMAT] [--field N|NAME] [--] COLUMN -",
    "decode [--leftover] [--json] [--format FORMAT] [--field N|NAME] --input FILE [--] COLUMN",
    "decode [--leftover] [--json] [--format FORMAT] [--input FILE] --table TABLE [-]",
});

constexpr std::string_view Description =
    R"~(One VALUE: one line per catalogued flag whose bits are all set in VALUE, in catalogue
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
)~";

// Run reads a row that has a value name (N, FORMAT, TABLE, FILE) with Value and the two without
// one with Has, so both places have to change together. The option's words also key its block in
// the manual page's entries file, as in "decode --field N": after a rename, a block left under the
// old key fails that build.
constexpr auto Options = std::to_array<TOptionRow>({
    {TOptionKey::Field,
     "--field",
     {},
     "N",
     "decode field N (from 1, at most 2147483647) of each row of a result set,\n"
     "or the field the heading calls N when N is a NAME (any case), and echo\n"
     "the row before the tab; reads standard input ('-' may be left out). The\n"
     "input's shape is found from its first lines (see --format): isql or sqsh\n"
     "output is cut at the places of its dash lines, so a name with spaces\n"
     "shifts nothing; TSV at tabs; CSV as RFC 4180 has it; other input into\n"
     "words at spaces and tabs. A row whose field holds a number (after at most\n"
     "one + or -, a digit or $) is a data row, and its field must be a valid\n"
     "VALUE, else it is an error (so 99999999999, 12x or 3.0 in the status\n"
     "column are reported); NULL is no error and has no flags; every other line\n"
     "is passed through unchanged and is no error: headings, dash lines, blank\n"
     "lines, \"(5 rows affected)\", messages."},
    {TOptionKey::Format,
     "--format",
     {},
     "FORMAT",
     "read the input as FORMAT rather than find its shape from its first lines:\n"
     "isql (isql's or sqsh's output: a heading, dash lines under it, rows, also\n"
     "wrapped over several lines), tsv (tab-separated, a header row first, none\n"
     "in a bcp -c file), csv (RFC 4180, a header row first) or words (fields\n"
     "split at spaces and tabs, no heading). TSV and CSV output gets a column\n"
     "\"NAME flags\" after each decoded one; with --json one record a data row."},
    {TOptionKey::Table,
     "--table",
     {},
     "TABLE",
     "decode every field of the heading that TABLE has as a column (status,\n"
     "status2, ... of sysdatabases), in the heading's order, instead of one\n"
     "COLUMN: an isql row is followed by a tab and \"NAME: flags\" per field."},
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
     "the meanings in the one-line form. A matching -32768 flag explains bits 15-31.\n"
     "A field's value that no row names is shown once, \"12 - (no name for this\n"
     "value)\", not as its bits."},
    {TOptionKey::Json,
     "--json",
     {},
     {},
     "JSON instead of text: for one VALUE one document; otherwise one document\n"
     "per line (JSON Lines), with \"line\" for standard input, and with --field\n"
     "{\"line\", \"input\", \"passed_through\": true} for a passed-through line, and\n"
     "{\"line\"?, \"input\", \"error\"} for a value that is not valid.\n"
     "A document: {\"line\"?, \"column\": {\"index\", \"table\", \"column\", \"item\",\n"
     "\"type\", \"origin\", \"name\", \"source\", \"keys\", \"kind\"}, \"input\",\n"
     "\"value\", \"pattern\", \"flags\": [{\"mask\", \"pattern\", \"value\"?,\n"
     "\"description\"}...], \"leftover\"?: [the same, with --leftover]}. \"index\" is\n"
     "null for a column that is not built in, \"origin\" is \"built-in\" or the\n"
     "catalogue file, \"name\" and \"source\" the file's (null when none), \"keys\"\n"
     "those sql --decode selects ([] when none), \"kind\" \"flags\" or \"code\"; a\n"
     "flag's \"value\" is there when it differs from its mask. Of a code column,\n"
     "\"flags\" holds the one code that names the value, {\"value\", \"pattern\",\n"
     "\"description\"}, or none, and \"leftover\" then the value as a code."},
});

// Only ExitOk and ExitIoFailure are returned by name below; other outcomes come from the results
// of DecodeInput and DecodeValues, or leave Run as exceptions.
constexpr auto ExitStatuses = std::to_array<TExitStatus>({
    {ExitOk, "when every value is valid (also when no flag matches)"},
    {ExitInvalidValue, "when a value is not a valid number"},
    {ExitUsage, "for an unknown column or wrong arguments"},
    {ExitIoFailure,
     "when the input (or FILE) cannot be opened or read or the output cannot be written"},
});

// The second example splits 1048577 into 1048576 + 1: a flag explains bit 0 and none explains bit
// 20, so that line is there only because of --leftover.
constexpr std::string_view Closing = R"~(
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

// The window's lines for one value, then, with --leftover, one line per unexplained bit.
int DecodeOneValue(const TDecodeOptions& options, std::string_view text, TStreams io) {
    // The text is read before anything is written, so an exception from ReadValue leaves the
    // output empty.
    const std::int32_t value = operations::ReadValue(text);
    // The note goes to the error stream and changes neither the result nor the exit status, so
    // with --json the output is still a single document.
    if (const auto note = operations::OutOfTypeNote(*options.Column, value))
        io.Err << ProgramName << ": note: " << *note << '\n';
    if (options.Json) {
        // The number and the text as typed both go in, for "value" and "input". The pretty layout
        // fits because this form prints one document; with several values the help promises one
        // document per line.
        io.Out << operations::DecodeDocument(
                      {*options.Column, value, text, options.Leftover, std::nullopt},
                      operations::TJsonLayout::Pretty)
               << '\n';
        return ExitOk;
    }
    // For 12 in sysdatabases.status this prints the lines of 4 and 8. When DecodeLines gives no
    // lines, nothing is printed and the status is still ExitOk.
    for (const std::string& line :
         operations::DecodeLines(*options.Column, value, options.Leftover))
        io.Out << line << '\n';
    return ExitOk;
}

// decode --input FILE: the lines of the file, as DecodeInput reads standard input.
int DecodeFile(const TDecodeOptions& options, std::string_view path, TStreams io) {
    // The optional lets the file be opened inside the try block and yet live on after it, as
    // DecodeInput still reads from its stream in the return statement.
    std::optional<TInputFile> file;
    try {
        file.emplace(path);
    } catch (const std::system_error& error) {
        // Only the opening is covered by this handler; DecodeInput reads the lines outside the try
        // block, so trouble while reading does not end up here.
        io.Err << ProgramName << ": cannot open " << text::QuoteForMessage(path) << ": "
               << error.code().message() << '\n';
        return ExitIoFailure;
    }
    // The file's stream stands in for standard input while output and errors stay the caller's,
    // and the flag is false because a file is no terminal. The path is passed both quoted and
    // merely escaped.
    return DecodeInput(options, {file->Stream(), io.Out, io.Err, false},
                       text::QuoteForMessage(path), text::EscapeForMessage(path));
}

// --table TABLE (master..sysdatabases too): the table's columns in use, by the heading's names.
void ReadTableArgument(const TGlobalOptions& global, std::string_view text,
                       TDecodeOptions& options) {
    // Keeps what follows the last dot: in "master..sysdatabases" that dot is at index 7, so the
    // name starts at 8. Without a dot find_last_of gives npos, and npos + 1 wraps to 0, which
    // keeps the whole text.
    const std::string_view table = text.substr(text.find_last_of('.') + 1);
    const catalogue::TCatalogueSet& set = CatalogueOf(global);
    const std::vector<const catalogue::TStatusColumn*> columns = set.ColumnsNamedPartly(table);
    // The lookup alone does not settle it: at least one column found must belong to a table of
    // exactly this name, apart from case. A text that ends in a dot leaves an empty name and is
    // refused first. The message quotes the whole text as typed, not the shortened name.
    if (table.empty() ||
        std::none_of(columns.begin(), columns.end(), [&](const catalogue::TStatusColumn* column) {
            return text::EqualsIgnoringCase(column->Table, table);
        }))
        throw EUsageError("--table: no column of a table " + text::QuoteForMessage(text) +
                          " is known (see quillmark-cli list)");
    // The options keep a pointer to the set, not a copy, so the set has to outlive the decoding.
    options.Table = table;
    options.Columns = &set;
}

// Options that concern the input's shape are checked first, then --table, which returns on its own
// branch, and only then COLUMN and the VALUEs. Code after the --table branch may therefore count
// on a COLUMN word, and no input is read until every check here has passed.
int Run(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    const auto field = parsed.Value(TOptionKey::Field);
    const auto inputPath = parsed.Value(TOptionKey::Input);
    const auto format = parsed.Value(TOptionKey::Format);
    const auto table = parsed.Value(TOptionKey::Table);
    // With no VALUE the lines come from --input, or from standard input when that is a pipe or
    // a file; a terminal would only sit waiting for someone who forgot the VALUE.
    const bool readsInput = field || inputPath || format || table || !io.InputIsTerminal;
    TDecodeOptions options;
    options.Leftover = parsed.Has(TOptionKey::Leftover);
    options.Json = parsed.Has(TOptionKey::Json);
    // The three options are judged together in the operations library, which answers with either a
    // refusal or the parsed format and field.
    operations::TResultSetChoice choice =
        operations::ReadResultSetArguments({field, format, table.has_value()});
    // A refusal has to be dealt with before choice.Options is used; its Kind travels with the
    // message in the exception.
    if (choice.Refusal)
        throw operations::EOperationError(choice.Kind, *choice.Refusal);
    options.Format = choice.Options.Format;
    options.Field = choice.Options.FieldNumber;
    options.FieldName = choice.Options.FieldName;
    // This branch never sets options.Column: the table and the set filled in by ReadTableArgument
    // take its place.
    if (table) {
        if (parsed.Positional.size() > 1 ||
            (parsed.Positional.size() == 1 && parsed.Positional[0] != "-"))
            throw EUsageError("--table names the columns to decode: give no COLUMN (or just -)");
        ReadTableArgument(global, *table, options);
        // A path of "-" means standard input, so it must not reach DecodeFile, which would try to
        // open a file of that name.
        if (inputPath && *inputPath != "-")
            return DecodeFile(options, *inputPath, io);
        return DecodeInput(options, io);
    }
    // A lone COLUMN is enough only when lines can be read from somewhere: "decode
    // sysdatabases.status" is refused at a terminal but accepted behind a pipe.
    if (parsed.Positional.empty() || (parsed.Positional.size() == 1 && !readsInput))
        throw EUsageError("expects COLUMN and VALUE (or several VALUEs, or - for standard input)");

    options.Column = &ColumnArgument(global, parsed.Positional[0]);
    // Skipping the first word needs a non-empty list, which the check above ensures.
    const auto values = std::span(parsed.Positional).subspan(1);
    // No VALUE at all also means input here, since the case of a lone COLUMN with nothing to read
    // has already been refused.
    const bool fromInput = values.empty() || (values.size() == 1 && values[0] == "-");

    // These options describe input lines and would have no effect on VALUEs from the command line.
    // When several are given the message names just one, in the order --field, --input, --format.
    if ((field || inputPath || format) && !fromInput)
        throw EUsageError(std::string(field       ? "--field"
                                      : inputPath ? "--input"
                                                  : "--format") +
                          " reads the input lines: give '-' or no VALUE");
    // DecodeColumn gets the choice together with the column, and the field name is taken again
    // afterwards, so the decoding uses the name as that call leaves it. Moving it is fine because
    // choice is not used any more.
    operations::DecodeColumn(choice.Options, *options.Column);
    options.FieldName = std::move(choice.Options.FieldName);
    // A lone "-" already counted as input, so a "-" found here stands beside other VALUEs, as in
    // "12 -", and would otherwise be decoded as a value.
    if (values.size() > 1 && std::find(values.begin(), values.end(), "-") != values.end())
        throw EUsageError("'-' (standard input) must be the only VALUE");
    if (fromInput && inputPath && *inputPath != "-")
        return DecodeFile(options, *inputPath, io);
    if (fromInput)
        return DecodeInput(options, io);
    // One VALUE gets a line per flag; two or more get a line per value, so the number of words
    // alone changes the shape of the output.
    if (values.size() == 1)
        return DecodeOneValue(options, values[0], io);
    return DecodeValues(options, values, io);
}

} // namespace

QUILLMARK_COMMAND(DecodeCommand, "decode");

} // namespace quillmark::cli
