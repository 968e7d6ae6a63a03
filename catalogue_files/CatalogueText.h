#pragma once

#include "catalogue/TStatusColumn.h"
#include "catalogue_files/TFileFault.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::catalogue_files {

// What one catalogue file holds once it has passed every check.
struct TCatalogueFile {
    std::string Path;                              // as it was named, also each column's Origin
    std::string Name;                              // the file's optional `name`
    std::vector<catalogue::TStatusColumn> Columns; // in file order
};

// Either the file, or every fault found in it (in file order): a file is taken whole or not at
// all.
struct TCatalogueFileResult {
    std::optional<TCatalogueFile> File;
    std::vector<TFileFault> Faults;

    bool Ok() const { return Faults.empty(); }
};

// Larger files are refused unread: no catalogue comes near it, and a parser should not be handed
// whatever a mistyped path points at.
inline constexpr std::size_t MaxCatalogueFileBytes = 1024 * 1024;

// No more faults than this are listed for one file, then one line says how many more there were.
inline constexpr std::size_t MaxFaultsShown = 50;

// Longest description, name or source text, in bytes.
inline constexpr std::size_t MaxTextBytes = 200;

// Reads the TOML text of a catalogue file and checks all of it: its syntax, its keys, each
// column's names and type, each flag's mask, value and description. `path` only names the file in
// the faults and the columns' Origin; nothing is opened.
TCatalogueFileResult ParseCatalogueText(std::string_view text, std::string_view path);

// The whole of a file as read, wherever it was read from (a file, the web page's file input): a
// file over MaxCatalogueFileBytes is refused unparsed, any other checked with ParseCatalogueText.
TCatalogueFileResult ParseCatalogueBytes(std::string_view bytes, std::string_view path);

} // namespace quillmark::catalogue_files
