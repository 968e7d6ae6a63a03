#pragma once

#include "catalogue/TStatusColumn.h"

#include <span>
#include <string>

namespace quillmark::catalogue_files {

// The columns as a catalogue file that ParseCatalogueText reads back to the same columns: every
// flag with its mask (its 32-bit pattern in a comment), its value where it differs from the mask,
// and its description; a code column with kind = "code" and each code with its value alone; each
// column with a comment naming where it came from.
std::string CatalogueFileText(std::span<const catalogue::TStatusColumn> columns);

// "text" as a TOML basic string.
std::string TomlString(std::string_view text);

} // namespace quillmark::catalogue_files
