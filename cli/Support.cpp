/*
 * Looks a column up by name in the catalogue in use, and writes problems and invalid values to the
 * error stream it is given, each message opening with the program's name.
 */
#include "Support.h"

#include "CatalogueInUse.h"
#include "ColumnLookup.h"
#include "ValueDecode.h"

#include <ostream>

namespace quillmark::cli {

const TStatusColumn& ColumnArgument(const TGlobalOptions& global, std::string_view name) {
    return operations::FindColumnArgument(CatalogueOf(global), name);
}

void ReportProblems(std::ostream& err, std::string_view command,
                    const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        err << ProgramName << ": " << command << ": " << problem;
        // A problem that brings its own final newline gets no second one.
        if (!problem.ends_with('\n'))
            err << '\n';
    }
}

void ReportInvalidValue(std::ostream& err, std::string_view text) {
    err << ProgramName << ": " << operations::InvalidValueMessage(text) << '\n';
}

} // namespace quillmark::cli
