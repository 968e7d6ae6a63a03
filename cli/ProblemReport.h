#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// Each problem of a command as "quillmark-cli: encode: problem", a problem of several lines
// (the candidates of an ambiguous flag) as it is.
void ReportProblems(std::ostream& err, std::string_view command,
                    const std::vector<std::string>& problems);

} // namespace quillmark::cli
