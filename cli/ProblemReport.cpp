/*
 * Writes a command's problems to a stream in order, each behind a prefix.
 */
#include "cli/ProblemReport.h"

#include "cli/ProgramName.h"

#include <ostream>

namespace quillmark::cli {

void ReportProblems(std::ostream& err, std::string_view command,
                    const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        err << ProgramName << ": " << command << ": " << problem;
        // Text already ending in a newline gets no second one.
        if (!problem.ends_with('\n'))
            err << '\n';
    }
}

} // namespace quillmark::cli
