#pragma once

#include "catalogue/TCatalogueSet.h"
#include "catalogue_files/TFileFault.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace quillmark::sources {

// What the process was started with that decides where catalogues come from. Empty strings are
// variables that are not set.
struct TProcessEnvironment {
    std::filesystem::path ExecutableDir; // the folder of the running program
    std::string XdgConfigHome;           // Linux: $XDG_CONFIG_HOME
    std::string Home;                    // Linux: $HOME
    std::string AppData;                 // Windows: %APPDATA%
    std::string CatalogueList;           // $QUILLMARK_CATALOGUE
};

// The running program's environment, read once by the command line's entry point.
TProcessEnvironment ProcessEnvironment();

// Where catalogues come from, in the order they are merged.
struct TCatalogueSources {
    // The shipped files compiled into the program (shipped/): their columns loaded by default
    // right after the built-in seven, their overlays when asked for by name. No file is read for
    // them.
    bool CompiledIn = true;
    // The folders of catalogue files an administrator puts beside the program, for everyone who
    // runs it: read after the compiled-in columns, and overlays found by name there too.
    std::filesystem::path ShippedCatalogues;
    std::filesystem::path ShippedOverlays;
    // The user's settings folder ($XDG_CONFIG_HOME, ~/.config or %APPDATA%) and the catalogue
    // folder in it. Settings that lead to no folder (nothing there, a file, a pipe, a name too
    // long for the system) are as if not set, quietly; a catalogue folder in real settings that
    // cannot be listed is a fault (see LoadCatalogues).
    std::filesystem::path UserSettings;
    std::optional<std::filesystem::path> UserCatalogues;
    std::string UserCataloguesFrom;       // how the user's folder was found: "$XDG_CONFIG_HOME/..."
    std::vector<std::string> ListedFiles; // from QUILLMARK_CATALOGUE, in its order
    std::vector<std::string> Requested;   // every --catalogue, in command-line order
    bool BuiltinOnly = false;
};

// Linux: <exe>/../share/quillmark/{catalogues,overlays}, $XDG_CONFIG_HOME (or ~/.config)
// /quillmark/catalogues, QUILLMARK_CATALOGUE split at ':'. Windows: the folders catalogues and
// overlays beside the executable, %APPDATA%/Quillmark/catalogues, QUILLMARK_CATALOGUE split at
// ';'.
TCatalogueSources SourcesFor(const TProcessEnvironment& environment,
                             std::vector<std::string> requested, bool builtinOnly);

// True when a --catalogue word names a shipped overlay rather than a file: no slash and no
// .toml at its end.
bool NamesOverlay(std::string_view word);

// The names of the shipped overlays, compiled in or in the overlays folder (a file's name without
// .toml), sorted, each once.
std::vector<std::string> ShippedOverlayNames(const TCatalogueSources& sources);

// Whether a file of a catalogue folder is read: NAME.toml, but no hidden file (".NAME.toml", and
// Emacs's ".#NAME.toml" lock) nor one that starts with "#". Editors' back-ups and swap files
// (NAME.toml~, NAME.toml.bak, .NAME.toml.swp, #NAME.toml#) end otherwise, so none is read.
bool IsCatalogueFileName(const std::filesystem::path& name);

// The catalogue files of a folder (IsCatalogueFileName), sorted by name, whatever each entry is
// (a folder or a pipe so named is there to be reported); none when the folder does not exist.
// `error` is set when it exists but cannot be listed.
std::vector<std::filesystem::path> TomlFilesIn(const std::filesystem::path& folder,
                                               std::error_code& error);
std::vector<std::filesystem::path> TomlFilesIn(const std::filesystem::path& folder);

// One catalogue file to load: where it is, how the faults and the columns' origin name it, and
// for a name the user did not type, where it came from ("named in QUILLMARK_CATALOGUE").
struct TCatalogueSourceFile {
    std::filesystem::path Path;
    std::string Shown;
    std::string From;
    std::string CompiledOverlay = {}; // when not empty, no file: the compiled-in overlay by name
};

struct TLoadedCatalogues {
    catalogue::TCatalogueSet Set;
    std::vector<catalogue_files::TFileFault>
        Faults; // when not empty, Set holds only the files without faults
};

// The built-in columns, then the compiled-in shipped columns (DefaultColumns), then every file of
// the sources in order, each a later column of the same table.column replacing an earlier one
// whole. With BuiltinOnly, the built-in columns alone. Every file is read even after a faulty one,
// so that all faults are reported at once.
TLoadedCatalogues LoadCatalogues(const TCatalogueSources& sources);

} // namespace quillmark::sources
