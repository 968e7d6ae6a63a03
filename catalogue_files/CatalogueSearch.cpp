/*
 * Decides which catalogue files a run uses and loads them on top of the built-in catalogue.
 * SourcesFor turns the environment and the requested words into a TCatalogueSources without
 * touching the disk; LoadCatalogues gathers files from it in a fixed order (shipped folder, user
 * folder, listed files, requested words) and reads them one by one. A missing folder yields no
 * files, while a file that fails its checks or a name that matches no overlay becomes a fault, and
 * the other files are still loaded.
 */
#include "CatalogueSearch.h"

#include "CatalogueFileReader.h"

#include <algorithm>
#include <system_error>

namespace quillmark::files {
namespace {

#ifdef _WIN32
// A colon would cut a Windows path after its drive letter.
constexpr char ListSeparator = ';';
#else
constexpr char ListSeparator = ':';
#endif

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        // find gives npos when no separator is left, and min turns that into the rest of the list.
        // With ':' as separator, "a.toml::b.toml" gives a.toml (end 6), an empty item (end 0) that
        // is skipped, then b.toml; the second min keeps remove_prefix from passing the end.
        const std::size_t end = std::min(list.find(ListSeparator), list.size());
        if (end > 0)
            items.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return items;
}

// Overlay names are file names of our own folder, so they may not be anything a path could
// read as a folder, a drive or a parent.
bool IsOverlayName(std::string_view name) {
    // A leading dot is refused here because the character test below lets dots through, and ".."
    // would pass it.
    if (name.empty() || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

std::string Shown(const std::filesystem::path& path) {
    // Folds ".." away for display only, as /opt/q/bin/../share to /opt/q/share; the path that is
    // opened stays as it was built.
    return Utf8FromPath(path.lexically_normal());
}

void AddFolder(const std::filesystem::path& folder, std::vector<TCatalogueSourceFile>& files) {
    for (const auto& path : TomlFilesIn(folder))
        files.push_back({path, Shown(path)});
}

} // namespace

TCatalogueSources SourcesFor(const TProcessEnvironment& environment,
                             std::vector<std::string> requested, bool builtinOnly) {
    TCatalogueSources sources;
    // Without the program's own folder there are no shipped files: never a folder relative to
    // wherever the program was started.
    const bool located = !environment.ExecutableDir.empty();
#ifdef _WIN32
    if (located) {
        sources.ShippedCatalogues = environment.ExecutableDir / "catalogues";
        sources.ShippedOverlays = environment.ExecutableDir / "overlays";
    }
    if (!environment.AppData.empty())
        sources.UserCatalogues = PathFromUtf8(environment.AppData) / "Quillmark" / "catalogues";
#else
    const std::filesystem::path share = environment.ExecutableDir / ".." / "share" / "quillmark";
    if (located) {
        sources.ShippedCatalogues = share / "catalogues";
        sources.ShippedOverlays = share / "overlays";
    }
    // A relative $XDG_CONFIG_HOME is to be ignored, as if it were not set.
    const std::filesystem::path xdg = PathFromUtf8(environment.XdgConfigHome);
    if (!environment.XdgConfigHome.empty() && xdg.is_absolute())
        sources.UserCatalogues = xdg / "quillmark" / "catalogues";
    else if (!environment.Home.empty())
        sources.UserCatalogues =
            PathFromUtf8(environment.Home) / ".config" / "quillmark" / "catalogues";
#endif
    sources.ListedFiles = SplitList(environment.CatalogueList);
    sources.Requested = std::move(requested);
    sources.BuiltinOnly = builtinOnly;
    return sources;
}

bool NamesOverlay(std::string_view word) {
    // "extra" is taken as an overlay name, "./extra" and "extra.toml" as files. Whether the name
    // is an allowed one is left to IsOverlayName.
    return word.find('/') == std::string_view::npos &&
#ifdef _WIN32
           word.find('\\') == std::string_view::npos &&
#endif
           !word.ends_with(".toml");
}

std::vector<std::filesystem::path> TomlFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (folder.empty())
        return files;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop ends with
    // the files found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".toml" && !it->is_directory(error))
            files.push_back(path);
    }
    // Directory order is unspecified, so sorting keeps the order of columns and faults the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ShippedOverlayNames(const TCatalogueSources& sources) {
    std::vector<std::string> names;
    for (const auto& path : TomlFilesIn(sources.ShippedOverlays))
        names.push_back(Utf8FromPath(path.stem()));
    return names;
}

TLoadedCatalogues LoadCatalogues(const TCatalogueSources& sources) {
    TLoadedCatalogues loaded{TCatalogueSet::BuiltIn(), {}};
    if (sources.BuiltinOnly)
        return loaded;

    std::vector<TCatalogueSourceFile> files;
    AddFolder(sources.ShippedCatalogues, files);
    if (sources.UserCatalogues)
        AddFolder(*sources.UserCatalogues, files);
    for (const std::string& listed : sources.ListedFiles)
        files.push_back({PathFromUtf8(listed), listed});
    for (const std::string& word : sources.Requested) {
        if (!NamesOverlay(word)) {
            files.push_back({PathFromUtf8(word), word});
            continue;
        }
        const std::filesystem::path overlay =
            sources.ShippedOverlays / PathFromUtf8(word + ".toml");
        std::error_code error;
        // The order of these tests matters: the name is checked before the disk is asked, and an
        // empty ShippedOverlays would make the path relative to the current folder.
        if (IsOverlayName(word) && !sources.ShippedOverlays.empty() &&
            std::filesystem::is_regular_file(overlay, error)) {
            files.push_back({overlay, Shown(overlay)});
            continue;
        }
        std::string known;
        for (const std::string& name : ShippedOverlayNames(sources))
            known += (known.empty() ? "" : ", ") + name;
        loaded.Faults.push_back(
            {word, 0, 0,
             "no shipped overlay has this name (shipped: " + (known.empty() ? "none" : known) +
                 "); a catalogue file is named with a slash or .toml, as ./" + word + ".toml"});
    }

    for (const TCatalogueSourceFile& file : files) {
        // A file with faults adds none of its columns, but the loop goes on to the next file.
        // Faults for unknown overlay names, added above, come first.
        TCatalogueFileResult result = ReadCatalogueFile(file.Path, file.Shown);
        if (!result.Ok()) {
            loaded.Faults.insert(loaded.Faults.end(), result.Faults.begin(), result.Faults.end());
            continue;
        }
        for (TStatusColumn& column : result.File->Columns)
            loaded.Set.Add(std::move(column));
    }
    return loaded;
}

} // namespace quillmark::files
