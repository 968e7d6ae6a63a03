/*
 * Derives the help's and the completion's words from an option row; both go by TakesValue, so an
 * empty ValueName makes the row a flag.
 */
#include "cli/Options.h"

namespace quillmark::cli {

std::string OptionNames(const TOptionRow& row) {
    std::string names;
    if (!row.ShortName.empty())
        names.append(row.ShortName).append(", ");
    names += row.Name;
    if (row.TakesValue())
        names.append(" ").append(row.ValueName);
    return names;
}

std::string_view CompletesWord(const TOptionRow& row) {
    // Comes before the switch, so whatever Completes a flag carries has no effect.
    if (!row.TakesValue())
        return "-";
    switch (row.Completes) {
    case TCompletes::File:
        return "file";
    case TCompletes::CatalogueOrOverlay:
        return "catalogue";
    case TCompletes::Database:
        return "database";
    case TCompletes::Nothing:
        break;
    }
    return "value";
}

} // namespace quillmark::cli
