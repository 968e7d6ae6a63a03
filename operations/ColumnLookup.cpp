/*
 * Finds the column a user's word names, or says why there is none. FindColumnArgument asks the set
 * first and, when that fails, throws a Usage error around the text of UnknownColumnMessage, which
 * a front end that does not throw can call by itself. That text lists the columns a partial name
 * may mean, or else suggests near names.
 */
#include "operations/ColumnLookup.h"

#include "operations/EOperationError.h"
#include "text/AsciiCase.h"
#include "text/MessageQuote.h"
#include "text/Suggestion.h"

#include <vector>

namespace quillmark::operations {

std::string UnknownColumnMessage(const catalogue::TCatalogueSet& catalogue, std::string_view name) {
    // "status" or "sysdatabases" alone: every column it may mean, for the user to choose.
    if (const auto partly = catalogue.ColumnsNamedPartly(name); !partly.empty()) {
        // The first match alone settles the wording for the whole list: if its table equals the
        // word, a column is what is lacking, otherwise a table.
        const bool isTable = text::EqualsIgnoringCase(partly.front()->Table, name);
        std::vector<std::string> candidates;
        for (const catalogue::TStatusColumn* column : partly)
            candidates.push_back(column->QualifiedName());
        return "unknown column " + text::QuoteForMessage(name) +
               (isTable ? ": name one of its columns: " : ": name its table too: ") +
               text::ListedNames(candidates, "quillmark-cli list");
    }
    std::vector<std::string> qualified;
    for (const catalogue::TStatusColumn& column : catalogue.Columns())
        qualified.push_back(column.QualifiedName());
    // These views point into the strings of `qualified`, which must stay alive and unchanged until
    // the message is built.
    const std::vector<std::string_view> names(qualified.begin(), qualified.end());
    return "unknown column " + text::QuoteForMessage(name) +
           text::DidYouMean(name, names, "quillmark-cli list");
}

const catalogue::TStatusColumn& FindColumnArgument(const catalogue::TCatalogueSet& catalogue,
                                                   std::string_view name) {
    if (const catalogue::TStatusColumn* column = catalogue.Find(name))
        return *column;
    std::string message = UnknownColumnMessage(catalogue, name);
    // Only the message with near names gets this hint; the other one already lists its candidates.
    if (catalogue.ColumnsNamedPartly(name).empty())
        message += " (see 'quillmark-cli list' for the " +
                   std::to_string(catalogue.Columns().size()) + " columns)";
    throw EOperationError(TErrorKind::Usage, message);
}

std::string OriginText(const catalogue::TStatusColumn& column) {
    return column.IsBuiltIn() ? "built-in" : column.Origin;
}

} // namespace quillmark::operations
