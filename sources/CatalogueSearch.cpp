#include "sources/CatalogueSearch.h"

#include "catalogue_files/CatalogueFileReader.h"
#include "shipped/ShippedColumns.h"
#include "sources/CompiledIn.h"

#include <algorithm>
#include <system_error>

namespace quillmark::sources {
namespace {

#ifdef _WIN32
constexpr char ListSeparator = ';';
#else
constexpr char ListSeparator = ':';
#endif

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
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
    if (name.empty() || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

std::string Shown(const std::filesystem::path& path) {
    return catalogue_files::Utf8FromPath(path.lexically_normal());
}

// Settings that lead to no folder, for whatever reason (nothing there, a file or a pipe, a name
// over the system's 255 bytes, a folder on the way that cannot be searched), hold no catalogues:
// every command would otherwise stop on a variable set for other programs.
bool LeadsToFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::status(folder, error).type() == std::filesystem::file_type::directory;
}

// A folder that exists but cannot be listed is a fault: the columns of its files would vanish
// without a word.
void AddFolder(const std::filesystem::path& folder, const std::string& from,
               std::vector<TCatalogueSourceFile>& files,
               std::vector<catalogue_files::TFileFault>& faults) {
    std::error_code error;
    for (const auto& path : TomlFilesIn(folder, error))
        files.push_back({path, Shown(path), "in " + from});
    if (error)
        faults.push_back(
            {Shown(folder), 0, 0,
             "the catalogue folder cannot be read: " + error.message() + " (" + from + ")"});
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
    if (!environment.AppData.empty()) {
        sources.UserSettings = catalogue_files::PathFromUtf8(environment.AppData);
        sources.UserCatalogues = sources.UserSettings / "Quillmark" / "catalogues";
        sources.UserCataloguesFrom = "%APPDATA%\\Quillmark\\catalogues";
    }
#else
    const std::filesystem::path share = environment.ExecutableDir / ".." / "share" / "quillmark";
    if (located) {
        sources.ShippedCatalogues = share / "catalogues";
        sources.ShippedOverlays = share / "overlays";
    }
    // A relative $XDG_CONFIG_HOME is to be ignored, as if it were not set.
    const std::filesystem::path xdg = catalogue_files::PathFromUtf8(environment.XdgConfigHome);
    if (!environment.XdgConfigHome.empty() && xdg.is_absolute()) {
        sources.UserSettings = xdg;
        sources.UserCatalogues = xdg / "quillmark" / "catalogues";
        sources.UserCataloguesFrom = "$XDG_CONFIG_HOME/quillmark/catalogues";
    } else if (!environment.Home.empty()) {
        sources.UserSettings = catalogue_files::PathFromUtf8(environment.Home) / ".config";
        sources.UserCatalogues = sources.UserSettings / "quillmark" / "catalogues";
        sources.UserCataloguesFrom = "$HOME/.config/quillmark/catalogues";
    }
#endif
    sources.ListedFiles = SplitList(environment.CatalogueList);
    sources.Requested = std::move(requested);
    sources.BuiltinOnly = builtinOnly;
    return sources;
}

bool NamesOverlay(std::string_view word) {
    return word.find('/') == std::string_view::npos &&
#ifdef _WIN32
           word.find('\\') == std::string_view::npos &&
#endif
           !word.ends_with(".toml");
}

bool IsCatalogueFileName(const std::filesystem::path& name) {
    const std::string text = catalogue_files::Utf8FromPath(name.filename());
    return name.extension() == ".toml" && !text.starts_with('.') && !text.starts_with('#');
}

std::vector<std::filesystem::path> TomlFilesIn(const std::filesystem::path& folder,
                                               std::error_code& error) {
    std::vector<std::filesystem::path> files;
    error.clear();
    if (folder.empty() ||
        std::filesystem::status(folder, error).type() == std::filesystem::file_type::not_found) {
        error.clear();
        return files;
    }
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Whatever a catalogue file's name leads to is read as one: a folder or a pipe named so
        // is a fault of the folder, as a file that cannot be read is, never passed over.
        if (IsCatalogueFileName(it->path()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::filesystem::path> TomlFilesIn(const std::filesystem::path& folder) {
    std::error_code error;
    return TomlFilesIn(folder, error);
}

std::vector<std::string> ShippedOverlayNames(const TCatalogueSources& sources) {
    std::vector<std::string> names;
    if (sources.CompiledIn)
        names = shipped::ShippedOverlayNames();
    for (const auto& path : TomlFilesIn(sources.ShippedOverlays)) {
        // Only what --catalogue NAME takes.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            names.push_back(catalogue_files::Utf8FromPath(path.stem()));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TLoadedCatalogues LoadCatalogues(const TCatalogueSources& sources) {
    TLoadedCatalogues loaded{DefaultColumns(sources.CompiledIn && !sources.BuiltinOnly), {}};
    if (sources.BuiltinOnly)
        return loaded;

    std::vector<TCatalogueSourceFile> files;
    AddFolder(sources.ShippedCatalogues, "the shipped catalogue folder", files, loaded.Faults);
    if (sources.UserCatalogues && LeadsToFolder(sources.UserSettings))
        AddFolder(*sources.UserCatalogues,
                  "the user catalogue folder, " + sources.UserCataloguesFrom, files, loaded.Faults);
    for (const std::string& listed : sources.ListedFiles)
        files.push_back(
            {catalogue_files::PathFromUtf8(listed), listed, "named in QUILLMARK_CATALOGUE"});
    for (const std::string& word : sources.Requested) {
        // Not "./.toml": an empty word names nothing, as when a variable meant to hold the
        // name is not set.
        if (word.empty()) {
            loaded.Faults.push_back(
                {"--catalogue ''", 0, 0, "an empty value names no catalogue file and no overlay"});
            continue;
        }
        if (!NamesOverlay(word)) {
            files.push_back({catalogue_files::PathFromUtf8(word), word, ""});
            continue;
        }
        if (sources.CompiledIn) {
            const std::vector<std::string> compiled = shipped::ShippedOverlayNames();
            if (std::find(compiled.begin(), compiled.end(), word) != compiled.end()) {
                files.push_back({{}, word, "", word});
                continue;
            }
        }
        const std::filesystem::path overlay =
            sources.ShippedOverlays / catalogue_files::PathFromUtf8(word + ".toml");
        std::error_code error;
        if (IsOverlayName(word) && !sources.ShippedOverlays.empty() &&
            std::filesystem::is_regular_file(overlay, error)) {
            files.push_back({overlay, Shown(overlay), ""});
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
        if (!file.CompiledOverlay.empty()) {
            AddCompiledOverlay(loaded.Set, file.CompiledOverlay);
            continue;
        }
        catalogue_files::TCatalogueFileResult result =
            catalogue_files::ReadCatalogueFile(file.Path, file.Shown);
        if (!result.Ok()) {
            // Where a name nobody typed came from, for a fault about the file as a whole.
            catalogue_files::TFileFault& first = result.Faults.front();
            if (result.Faults.size() == 1 && first.Line == 0 && !file.From.empty())
                first.Message += " (" + file.From + ")";
            loaded.Faults.insert(loaded.Faults.end(), result.Faults.begin(), result.Faults.end());
            continue;
        }
        for (catalogue::TStatusColumn& column : result.File->Columns)
            loaded.Set.Add(std::move(column));
    }
    return loaded;
}

} // namespace quillmark::sources
