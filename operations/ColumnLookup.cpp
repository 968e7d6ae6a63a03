#include "ColumnLookup.h"

#include "MessageQuote.h"
#include "Suggestion.h"
#include "TOperationError.h"

#include <vector>

namespace quillmark::operations {

const TStatusColumn& FindColumnArgument(const TCatalogueSet& catalogue, std::string_view name) {
    if (const TStatusColumn* column = catalogue.Find(name))
        return *column;
    std::vector<std::string> qualified;
    for (const TStatusColumn& column : catalogue.Columns())
        qualified.push_back(column.QualifiedName());
    const std::vector<std::string_view> names(qualified.begin(), qualified.end());
    throw TOperationError(TErrorKind::Usage, "unknown column " + text::QuoteForMessage(name) +
                                                 text::DidYouMean(name, names) +
                                                 " (see 'quillmark-cli list' for the " +
                                                 std::to_string(qualified.size()) + " columns)");
}

std::string OriginText(const TStatusColumn& column) {
    return column.IsBuiltIn() ? "built-in" : column.Origin;
}

} // namespace quillmark::operations
