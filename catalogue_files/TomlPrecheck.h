#pragma once

#include "catalogue_files/TTextFault.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillmark::catalogue_files {

// toml++ builds a table for every part of a dotted key or table header and recurses over them
// (while parsing, while marking where each table ends, while destroying the document): 20,000
// parts overflow a 1 MB Windows stack. No catalogue file needs more than four levels, so more
// than this many is refused before the parser sees the text. Each part of a key or header, each
// array and each inline table counts one.
inline constexpr std::size_t MaxTomlNesting = 64;

// Reads the text once, before the parser, for the faults it reports badly or not at all:
// a byte that is not UTF-8 (with what the byte is in Windows-1252), a string without its
// closing quote (at its opening quote, not where the line ends), and nesting deeper than
// MaxTomlNesting (at the key, header or bracket that goes past it).
std::optional<TTextFault> PrecheckToml(std::string_view text);

} // namespace quillmark::catalogue_files
