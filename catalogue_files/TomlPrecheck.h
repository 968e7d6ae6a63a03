#pragma once

#include "catalogue_files/TTextFault.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillmark::catalogue_files {

// toml++ builds a table for every part of a dotted key or table header, an array for every
// bracket, and recurses over them (while parsing, while marking where each table ends, while
// destroying the document): 20,000 parts overflow a 1 MB Windows stack, and 1 MiB of 63-part
// headers made 119 MB of tables. A catalogue file has two levels of tables, [[column]] and
// [[column.flag]], and keys of one part holding a value or a list of values (keys = [...]).
// Each part of a header, each key, each array and each inline table is a level, and no more
// than this many are taken; besides, a header holds keys one level below its own, a header of
// two parts starts with column, a key has no dots and an array holds neither an array nor a
// table. Whatever is deeper is refused before the parser sees the text, which keeps what any
// 1 MiB file costs to parse within 48 MiB.
inline constexpr std::size_t MaxTomlNesting = 3;

// Reads the text once, before the parser, for the faults it reports badly or not at all:
// a byte that is not UTF-8 (with what the byte is in Windows-1252), a string without its
// closing quote (at its opening quote, not where the line ends), and nesting deeper than a
// catalogue file goes (at the key, header or bracket that goes past it).
std::optional<TTextFault> PrecheckToml(std::string_view text);

} // namespace quillmark::catalogue_files
