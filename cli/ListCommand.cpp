#include "ColumnTable.h"
#include "Commands.h"
#include "JsonOutput.h"
#include "Support.h"

#include <ostream>

namespace quillmark::cli {

int RunList(const TParsedArguments& parsed, const TGlobalOptions&, TStreams io) {
    if (parsed.Positional.size() > 1)
        throw TUsageError("expects at most one COLUMN");

    if (parsed.Has("--json")) {
        io.Out << (parsed.Positional.empty() ? ColumnsDocument()
                                             : FlagsDocument(ColumnArgument(parsed.Positional[0])))
               << '\n';
        return ExitOk;
    }
    if (parsed.Positional.empty()) {
        for (int index = 0; index < ColumnCount; ++index) {
            const TColumnInfo& column = ColumnAt(index);
            io.Out << index << '\t' << column.SystemTable << '.' << column.Column << '\t'
                   << column.ItemText << '\t' << column.Builder().size() << '\n';
        }
        return ExitOk;
    }

    for (const TMyStatCol& entry : BuildTable(ColumnArgument(parsed.Positional[0])))
        io.Out << entry.Mask << '\t' << Pattern(entry.Mask) << '\t' << entry.Description << '\n';
    return ExitOk;
}

} // namespace quillmark::cli
