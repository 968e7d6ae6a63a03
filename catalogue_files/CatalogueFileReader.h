#pragma once

#include "catalogue_files/CatalogueText.h"

#include <filesystem>
#include <string_view>

namespace quillmark::catalogue_files {

// A std::filesystem::path from UTF-8 text and back, the same on every platform (on Windows the
// path is wide, and the narrow conversions would go through the ANSI code page).
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

// Opens the file as a file (never through a shell), reads at most MaxCatalogueFileBytes of it and
// checks it with ParseCatalogueText. `shown` names it in the faults and as its columns' Origin.
// ENotEnoughMemory when memory runs out on the way.
TCatalogueFileResult ReadCatalogueFile(const std::filesystem::path& path, std::string_view shown);

} // namespace quillmark::catalogue_files
