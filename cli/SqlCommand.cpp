/*
 * Builds the Transact-SQL for one column, either a test for a value or a select that decodes the
 * flags, and prints it. The text is complete before any of it is written, so a usage error or an
 * invalid value leaves standard output empty.
 */
#include "Commands.h"
#include "SqlText.h"
#include "StrToInt.h"
#include "Support.h"

#include <ostream>

namespace quillmark::cli {

int RunSql(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    const auto database = parsed.Value(TOptionKey::Database);
    const bool go = parsed.Has(TOptionKey::Go);

    std::string text;
    if (parsed.Has(TOptionKey::Decode)) {
        if (parsed.Positional.size() != 1)
            throw TUsageError("--decode expects one COLUMN and no VALUE");
        const TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
        // Checked before the name goes into the SQL: one with a space, a quote or a dot ends as a
        // usage error.
        if (database && !IsPlainIdentifier(*database))
            throw TUsageError("--database needs a plain database name (a letter or _, then "
                              "letters, digits, _, @, # or $, at most 255 bytes), not " +
                              QuoteForMessage(*database));
        text = DecodeSelectSql(column, database);
    } else {
        if (parsed.Positional.size() != 2)
            throw TUsageError("expects COLUMN and VALUE, or --decode COLUMN");
        if (database)
            throw TUsageError("--database goes with --decode only");
        const TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
        const std::string_view valueText = parsed.Positional[1];
        std::int32_t value = 0;
        try {
            value = StrToInt(valueText);
        } catch (const EConvertError&) {
            ReportInvalidValue(io.Err, valueText);
            return ExitInvalidValue;
        }
        // BitTestSql ends without a newline, so one is added to keep a following "go" on its own
        // line. Column status with value 8 gives "status & 8 = 8".
        text = BitTestSql(column.Column, value) + "\n";
    }
    io.Out << text;
    if (go)
        io.Out << "go\n";
    return ExitOk;
}

} // namespace quillmark::cli
