#pragma once

#include "GlobalOptions.h"
#include "HexPattern.h"
#include "MessageQuote.h"
#include "Suggestion.h"
#include "TStatusColumn.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

inline constexpr std::string_view ProgramName = "quillmark-cli";

// The text layer's quoting, pattern and suggestions, which every message here uses.
using text::DidYouMean;
using text::HexPattern;
using text::QuoteForMessage;
using text::QuoteWhole;

// The column of the catalogue in use that `name` names (see operations::FindColumnArgument).
const TStatusColumn& ColumnArgument(const TGlobalOptions& global, std::string_view name);

// Each problem of a command as "quillmark-cli: encode: problem", a problem of several lines
// (the candidates of an ambiguous flag) as it is.
void ReportProblems(std::ostream& err, std::string_view command,
                    const std::vector<std::string>& problems);

// "quillmark-cli: Please enter valid data: '12x' is not a valid number" on `err`.
void ReportInvalidValue(std::ostream& err, std::string_view text);

} // namespace quillmark::cli
