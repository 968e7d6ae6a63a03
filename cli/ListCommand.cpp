// list [--json] [COLUMN]: the columns in use, or the flags of one column.
#include "CatalogueInUse.h"
#include "Commands.h"
#include "JsonOutput.h"
#include "ListRows.h"
#include "Support.h"

#include <ostream>

namespace quillmark::cli {

int RunList(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.size() > 1)
        throw TUsageError("expects at most one COLUMN");

    if (parsed.Has(TOptionKey::Json)) {
        io.Out << (parsed.Positional.empty()
                       ? operations::ColumnsDocument(CatalogueOf(global))
                       : operations::FlagsDocument(ColumnArgument(global, parsed.Positional[0])))
               << '\n';
        return ExitOk;
    }
    const std::vector<std::string> rows =
        parsed.Positional.empty()
            ? operations::ColumnListRows(CatalogueOf(global))
            : operations::FlagListRows(ColumnArgument(global, parsed.Positional[0]));
    for (const std::string& row : rows)
        io.Out << row << '\n';
    return ExitOk;
}

} // namespace quillmark::cli
