#include "CatalogueInUse.h"
#include "Commands.h"
#include "JsonOutput.h"
#include "Support.h"

#include <ostream>

namespace quillmark::cli {

int RunList(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.size() > 1)
        throw TUsageError("expects at most one COLUMN");

    if (parsed.Has(TOptionKey::Json)) {
        io.Out << (parsed.Positional.empty()
                       ? ColumnsDocument(CatalogueOf(global))
                       : FlagsDocument(ColumnArgument(global, parsed.Positional[0])))
               << '\n';
        return ExitOk;
    }
    // Index (empty for a column that is not one of the built-in seven), table.column, item text,
    // number of flags, type, origin: new fields go at the end, so `cut -f1-4` reads as before.
    if (parsed.Positional.empty()) {
        for (const TStatusColumn& column : CatalogueOf(global).Columns()) {
            if (const auto index = ColumnIndexOf(column))
                io.Out << *index;
            io.Out << '\t' << column.QualifiedName() << '\t' << column.ItemText() << '\t'
                   << column.Flags.size() << '\t' << ColumnTypeName(column.Type) << '\t'
                   << OriginText(column) << '\n';
        }
        return ExitOk;
    }

    // Mask, pattern, description, and for one value of a field that value.
    for (const TStatusFlag& flag : ColumnArgument(global, parsed.Positional[0]).Flags) {
        io.Out << flag.Mask << '\t' << Pattern(flag.Mask) << '\t' << flag.Description;
        if (flag.Value != flag.Mask)
            io.Out << '\t' << flag.Value;
        io.Out << '\n';
    }
    return ExitOk;
}

} // namespace quillmark::cli
