/*
 * Puts status columns into words in two ways: a one-line tally of a catalogue file, and the text
 * of a catalogue file for the columns a user names. The export looks up each word with
 * FindColumnArgument, so one unknown word ends it with an EOperationError and no text is returned.
 */
#include "operations/CatalogueReport.h"

#include "catalogue_files/CatalogueWriter.h"
#include "operations/ColumnLookup.h"
#include "text/MessageQuote.h"

#include <algorithm>
#include <vector>

namespace quillmark::operations {

std::string CheckSummary(const catalogue_files::TCatalogueFile& file) {
    std::size_t flags = 0, codes = 0;
    std::string names;
    for (const catalogue::TStatusColumn& column : file.Columns) {
        (column.IsCode() ? codes : flags) += column.Flags.size();
        names += (names.empty() ? "" : ", ") + column.QualifiedName();
    }
    const std::size_t columns = file.Columns.size();
    std::string counts = std::to_string(columns) + (columns == 1 ? " column" : " columns");
    // A file of code columns alone leaves the flags out, while a file with neither still says "0
    // flags", so a count always follows the columns.
    if (flags > 0 || codes == 0)
        counts += ", " + std::to_string(flags) + (flags == 1 ? " flag" : " flags");
    if (codes > 0)
        counts += ", " + std::to_string(codes) + (codes == 1 ? " code" : " codes");
    return text::EscapeForMessage(file.Path) + ": " + counts + " (" + names + ")";
}

std::string ExportText(const catalogue::TCatalogueSet& catalogue,
                       std::span<const std::string_view> names) {
    std::vector<catalogue::TStatusColumn> columns;
    if (names.empty())
        columns = catalogue.Columns();
    // With no names this loop does not run and the set's own order stands; otherwise columns keep
    // the order in which they were first named.
    for (const std::string_view name : names) {
        const catalogue::TStatusColumn& column = FindColumnArgument(catalogue, name);
        // Naming a column twice writes it once: a file may not describe a column twice.
        if (std::none_of(columns.begin(), columns.end(), [&](const catalogue::TStatusColumn& c) {
                return c.QualifiedName() == column.QualifiedName();
            }))
            columns.push_back(column);
    }
    return catalogue_files::CatalogueFileText(columns);
}

} // namespace quillmark::operations
