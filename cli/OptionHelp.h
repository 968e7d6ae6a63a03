#pragma once

#include "cli/Options.h"

#include <span>
#include <string>

namespace quillmark::cli {

// The lines of an Options block, one entry per row in order: two spaces, the names, and the help
// text beside them, its later lines indented below its first. The help starts in column 15, or
// two spaces after the longest names when they are longer.
std::string OptionsBlock(std::span<const TOptionRow> rows);

} // namespace quillmark::cli
