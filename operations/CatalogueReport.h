// catalogue check and export: what a good file holds, in one line, and the columns in use written
// back as a catalogue file.
#pragma once

#include "catalogue/TCatalogueSet.h"
#include "catalogue_files/CatalogueText.h"

#include <span>
#include <string>
#include <string_view>

namespace quillmark::operations {

// "FILE: 2 columns, 12 flags (sysservers.srvstatus, syslogins.status)"; the rows of code columns
// counted apart: "FILE: 3 columns, 3 flags, 31 codes (...)".
std::string CheckSummary(const catalogue_files::TCatalogueFile& file);

// The named columns (FindColumnArgument's words; all of them when none is named), each once, as a
// catalogue file that reads back to the same columns.
std::string ExportText(const catalogue::TCatalogueSet& catalogue,
                       std::span<const std::string_view> names);

} // namespace quillmark::operations
