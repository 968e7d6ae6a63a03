#include "catalogue_files/CatalogueFileReader.h"

#include "catalogue_files/ENotEnoughMemory.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <system_error>

namespace quillmark::catalogue_files {
namespace {

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;

TFile OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
    return TFile(_wfopen(path.c_str(), L"rb"));
#else
    return TFile(std::fopen(path.c_str(), "rb"));
#endif
}

// What the system said, as it says it: "Permission denied".
std::string Reason(int error) {
    return std::generic_category().message(error);
}

// What a name that is not a regular file leads to, as `ls -l` would tell.
std::string KindName(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a named pipe";
    case std::filesystem::file_type::character:
        return "a character device";
    case std::filesystem::file_type::block:
        return "a block device";
    case std::filesystem::file_type::socket:
        return "a socket";
    default:
        return "something other than a file";
    }
}

} // namespace

std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

TCatalogueFileResult ReadAndCheck(const std::filesystem::path& path, std::string_view shown) {
    const auto wholeFileFault = [shown](std::string message) {
        return TCatalogueFileResult{std::nullopt, {{std::string(shown), 0, 0, std::move(message)}}};
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        std::error_code ignored;
        return wholeFileFault(
            std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored))
                ? "is a symbolic link to a file that does not exist"
                : "no such file");
    }
    // A symbolic link that leads round in a circle, a folder on the way that may not be entered.
    if (error)
        return wholeFileFault("cannot be opened: " + error.message());
    // A pipe or a device could keep the reader waiting for ever; a folder holds no text. Whatever
    // it is, and whether a link leads to it, it is the same fault.
    if (!std::filesystem::is_regular_file(status))
        return wholeFileFault("is " + KindName(status.type()) + ", not a regular file");
    // The size only sizes the buffer: a file that grows meanwhile is still read no further than
    // the limit.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > MaxCatalogueFileBytes)
        return wholeFileFault("is larger than the " + std::to_string(MaxCatalogueFileBytes) +
                              " bytes a catalogue file may have");
    errno = 0;
    const TFile file = OpenForReading(path);
    if (!file)
        return wholeFileFault("cannot be opened: " + Reason(errno));
    std::string text;
    text.resize(error ? MaxCatalogueFileBytes + 1 : static_cast<std::size_t>(size) + 1);
    errno = 0;
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (std::ferror(file.get()))
        return wholeFileFault("cannot be read: " + Reason(errno));
    // A file read one byte over the limit is refused there, as the web page's files are.
    return ParseCatalogueBytes(text, shown);
}

} // namespace

TCatalogueFileResult ReadCatalogueFile(const std::filesystem::path& path, std::string_view shown) {
    try {
        return ReadAndCheck(path, shown);
    } catch (const std::bad_alloc&) {
        // The file's text and its parsed tables are gone by now, which leaves room for the name.
        throw ENotEnoughMemory(std::string(shown));
    }
}

} // namespace quillmark::catalogue_files
