#include "CatalogueFileReader.h"

#include <fstream>
#include <string>
#include <system_error>

namespace quillmark::files {

std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TCatalogueFileResult ReadCatalogueFile(const std::filesystem::path& path, std::string_view shown) {
    const auto wholeFileFault = [shown](std::string message) {
        return TCatalogueFileResult{std::nullopt, {{std::string(shown), 0, 0, std::move(message)}}};
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return wholeFileFault("no such file");
    if (std::filesystem::is_directory(status))
        return wholeFileFault("is a folder, not a catalogue file");
    // A pipe or a device could keep the reader waiting for ever.
    if (!std::filesystem::is_regular_file(status))
        return wholeFileFault("is not a regular file");
    // The size only sizes the buffer: a file that grows meanwhile is still read no further than
    // the limit.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > MaxCatalogueFileBytes)
        return wholeFileFault("is larger than the " + std::to_string(MaxCatalogueFileBytes) +
                              " bytes a catalogue file may have");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return wholeFileFault("cannot be opened");
    std::string text;
    text.resize(error ? MaxCatalogueFileBytes + 1 : static_cast<std::size_t>(size) + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return wholeFileFault("cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseCatalogueBytes(text, shown);
}

} // namespace quillmark::files
