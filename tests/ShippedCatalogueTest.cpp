// The shipped catalogue files against the facts they were written from, where the programs find
// them, the order in which catalogues are merged, and export: written out and read back, every
// column decodes as before.
#include "AseExpressionModel.h"
#include "BuiltInColumns.h"
#include "CatalogueFileReader.h"
#include "CatalogueSearch.h"
#include "CatalogueWriter.h"
#include "ColumnDecode.h"
#include "ColumnTable.h"
#include "Encode.h"
#include "GoldenCatalogue.h"
#include "ShippedColumns.h"
#include "SqlNames.h"
#include "SqlPredicate.h"
#include "SqlText.h"
#include "ValueDecode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillmark::files {
namespace {

const std::filesystem::path Resources = PathFromUtf8(QUILLMARK_RESOURCES);

struct TFactRow {
    std::string Part, Column, Type, Keys;
    std::int32_t Mask = 0;
    std::int32_t Value = 0;
    std::string Description;
};

std::vector<TFactRow> ReadFacts() {
    std::ifstream file(QUILLMARK_TEST_DATA "/catalogue_facts.tsv", std::ios::binary);
    std::vector<TFactRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        TFactRow row;
        std::string mask, value;
        std::getline(fields, row.Part, '\t');
        std::getline(fields, row.Column, '\t');
        std::getline(fields, row.Type, '\t');
        std::getline(fields, row.Keys, '\t');
        std::getline(fields, mask, '\t');
        std::getline(fields, value, '\t');
        std::getline(fields, row.Description);
        // A code has no mask: the whole value is the code.
        row.Mask = mask.empty() ? CodeMask : std::stoi(mask);
        row.Value = value.empty() ? row.Mask : std::stoi(value);
        rows.push_back(row);
    }
    return rows;
}

std::string JoinedKeys(const TStatusColumn& column) {
    std::string keys;
    for (const std::string& key : column.Keys)
        keys += (keys.empty() ? "" : ",") + key;
    return keys;
}

std::vector<TStatusColumn> ReadShipped(const std::filesystem::path& path) {
    TCatalogueFileResult result = ReadCatalogueFile(path, Utf8FromPath(path));
    EXPECT_TRUE(result.Ok()) << FaultsText(result.Faults);
    return result.Ok() ? result.File->Columns : std::vector<TStatusColumn>{};
}

TEST(ShippedCatalogues, HoldTheNewColumnsAsTheFactsGiveThemInTheirOrder) {
    std::vector<TStatusColumn> shipped;
    for (const auto& path : TomlFilesIn(Resources / "catalogues"))
        for (TStatusColumn& column : ReadShipped(path))
            shipped.push_back(std::move(column));

    std::vector<TFactRow> expected;
    std::size_t columns = 0;
    for (const TFactRow& row : ReadFacts())
        if (row.Part == "new" || row.Part == "code") {
            if (expected.empty() || expected.back().Column != row.Column)
                ++columns;
            expected.push_back(row);
        }
    // Nineteen columns of flags, then two more and thirty of codes.
    ASSERT_EQ(columns, 51u) << "the facts file itself";
    std::size_t next = 0;
    for (const TStatusColumn& column : shipped) {
        for (const TStatusFlag& flag : column.Flags) {
            ASSERT_LT(next, expected.size()) << "more rows than the facts";
            const TFactRow& fact = expected[next++];
            EXPECT_EQ(column.QualifiedName(), fact.Column);
            EXPECT_EQ(ColumnTypeName(column.Type), fact.Type) << fact.Column;
            EXPECT_EQ(JoinedKeys(column), fact.Keys) << fact.Column;
            EXPECT_EQ(column.IsCode(), fact.Part == "code") << fact.Column;
            EXPECT_EQ(flag.Mask, fact.Mask) << fact.Description;
            EXPECT_EQ(flag.Value, fact.Value) << fact.Description;
            EXPECT_EQ(flag.Description, fact.Description);
        }
    }
    EXPECT_EQ(next, expected.size());
    EXPECT_EQ(shipped.size(), columns);
}

// Every row of the shipped columns, as a DBA meets it: decode of its value names it (a code
// alone, and --leftover adds nothing), encode by its description (where no other row of the
// column has it) and by its value gives a value that decodes to it, and sql's test holds on the
// server for a row with that value. A value no code names decodes to nothing, or with --leftover
// to its no-name line.
TEST(ShippedCatalogues, EveryRowDecodesEncodesAndWritesSql) {
    std::map<std::string, TStatusColumn> shipped;
    for (const auto& path : TomlFilesIn(Resources / "catalogues"))
        for (TStatusColumn& column : ReadShipped(path))
            shipped.emplace(column.QualifiedName(), std::move(column));
    std::size_t codes = 0;
    for (const TFactRow& fact : ReadFacts()) {
        if (fact.Part != "new" && fact.Part != "code")
            continue;
        ASSERT_EQ(shipped.count(fact.Column), 1u) << fact.Column;
        const TStatusColumn& column = shipped.at(fact.Column);
        const auto same = [&](const TStatusFlag& f) {
            return f.Mask == fact.Mask && f.Value == fact.Value;
        };
        const auto flag = std::find_if(column.Flags.begin(), column.Flags.end(), same);
        ASSERT_NE(flag, column.Flags.end()) << fact.Description;
        const std::string line = std::to_string(fact.Value) + " - " + fact.Description;
        const std::vector<std::string> lines = operations::DecodeLines(column, fact.Value, true);
        if (fact.Part == "code") {
            ++codes;
            EXPECT_EQ(lines, std::vector<std::string>{line}) << fact.Column;
        } else {
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << fact.Column;
        }

        const auto byDescription =
            std::count_if(column.Flags.begin(), column.Flags.end(),
                          [&](const TStatusFlag& f) { return f.Description == fact.Description; });
        const auto byValue =
            std::count_if(column.Flags.begin(), column.Flags.end(),
                          [&](const TStatusFlag& f) { return f.Value == fact.Value; });
        const std::string value = std::to_string(fact.Value);
        std::vector<std::string_view> words;
        if (byDescription == 1)
            words.push_back(fact.Description);
        if (byValue == 1)
            words.push_back(value);
        // A code's value names it alone; so does a flag's description or value but where two
        // rows of a field share one.
        if (fact.Part == "code") {
            EXPECT_EQ(byValue, 1) << line;
        }
        for (const std::string_view word : words) {
            const std::span<const std::string_view> one(&word, 1);
            const operations::TEncodeResult encoded = operations::EncodeFlags(column, one);
            ASSERT_TRUE(encoded.Value.has_value()) << fact.Column << " " << word;
            const std::vector<std::string> back =
                operations::DecodeLines(column, *encoded.Value, false);
            EXPECT_NE(std::find(back.begin(), back.end(), line), back.end()) << word;
        }

        const std::string name = operations::SqlNamesOf(column, std::nullopt).Column;
        const std::vector<const TStatusFlag*> chosen{&*flag};
        for (const std::string& sql :
             {operations::FlagsPredicateSql(column, chosen, operations::TSqlMatch::All),
              operations::ValuePredicateSql(column, fact.Value, operations::TSqlMatch::All)})
            for (const bool sqlnullOn : {false, true})
                EXPECT_TRUE(test::TAseExpressionModel(sql, fact.Value, sqlnullOn, name).Holds())
                    << sql;
        if (fact.Part != "code")
            continue;
        EXPECT_EQ(operations::ValuePredicateSql(column, fact.Value, operations::TSqlMatch::All),
                  name + " = " + value);
        // The decoding SELECT names the code on the server.
        const std::string select = operations::DecodeSelectSql(column, std::nullopt);
        const std::size_t start = select.find("meaning = ") + 10;
        const std::string meaning = select.substr(start, select.find("\nfrom ") - start);
        for (const bool sqlnullOn : {false, true})
            EXPECT_EQ(test::TAseExpressionModel(meaning, fact.Value, sqlnullOn, name).Evaluate(),
                      fact.Description);
    }
    EXPECT_EQ(codes, 482u) << "the facts file itself";

    for (const auto& [qualified, column] : shipped) {
        if (!column.IsCode())
            continue;
        std::int32_t unnamed = 0;
        while (std::any_of(column.Flags.begin(), column.Flags.end(),
                           [&](const TStatusFlag& f) { return f.Value == unnamed; }))
            ++unnamed;
        EXPECT_EQ(operations::DecodeLines(column, unnamed, false), std::vector<std::string>{})
            << qualified;
        EXPECT_EQ(operations::DecodeLines(column, unnamed, true),
                  std::vector<std::string>{std::to_string(unnamed) + " - (no name for this value)"})
            << qualified;
    }
}

TEST(ShippedOverlays, AreTheBuiltInColumnsPlusTheNewRowsInOrderOfMask) {
    const std::vector<TStatusColumn> overlay = ReadShipped(Resources / "overlays" / "15.0.toml");
    ASSERT_EQ(overlay.size(), 2u);
    for (const TStatusColumn& column : overlay) {
        const auto index = BuiltInIndex(column.Table, column.Column);
        ASSERT_TRUE(index.has_value()) << column.QualifiedName();
        const TStatusColumn builtIn = BuiltInColumn(*index);
        std::vector<TStatusFlag> expected = builtIn.Flags;
        for (const TFactRow& row : ReadFacts())
            if (row.Part == "overlay" && row.Column == column.QualifiedName())
                expected.push_back({row.Mask, row.Value, row.Description});
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.Mask < b.Mask; });
        EXPECT_EQ(column.Flags, expected) << column.QualifiedName();
        EXPECT_EQ(column.Type, builtIn.Type);
        EXPECT_EQ(column.Keys, builtIn.Keys);
    }
}

// The columns compiled into the programs are the shipped files' as the reader reads them; only
// their origin says that they are compiled in. The build tree, as an installation, holds no
// shipped file where the programs look for catalogue files: they are read from none.
TEST(ShippedCatalogues, AreCompiledInAsTheFilesHoldThem) {
    const auto compiledIn = [](std::vector<TStatusColumn> columns, const std::string& file) {
        for (TStatusColumn& column : columns) {
            EXPECT_EQ(column.Origin, file + " (compiled in)");
            column.Origin.clear();
        }
        return columns;
    };
    const auto fromFiles = [](const std::vector<std::filesystem::path>& paths) {
        std::vector<TStatusColumn> columns;
        for (const auto& path : paths)
            for (TStatusColumn& column : ReadShipped(path)) {
                column.Origin.clear();
                columns.push_back(std::move(column));
            }
        return columns;
    };
    EXPECT_EQ(compiledIn(shipped::ShippedCatalogueColumns(), "system-tables.toml"),
              fromFiles(TomlFilesIn(Resources / "catalogues")));
    EXPECT_EQ(compiledIn(shipped::ShippedOverlayColumns("15.0"), "15.0.toml"),
              fromFiles({Resources / "overlays" / "15.0.toml"}));
    EXPECT_EQ(shipped::ShippedOverlayColumns("16.0"), std::vector<TStatusColumn>{});

    const TCatalogueSources sources = SourcesFor(ProcessEnvironment(), {"15.0"}, false);
    EXPECT_EQ(TomlFilesIn(sources.ShippedCatalogues), std::vector<std::filesystem::path>{});
    EXPECT_EQ(ShippedOverlayNames(sources), std::vector<std::string>{"15.0"});
    const TLoadedCatalogues loaded = LoadCatalogues(sources);
    EXPECT_EQ(FaultsText(loaded.Faults), "");
    EXPECT_EQ(loaded.Set.Columns().size(), 7u + shipped::ShippedCatalogueColumns().size());
    EXPECT_EQ(loaded.Set.Find("sysdatabases.status")->Origin, "15.0.toml (compiled in)");
}

// Writes files into a scratch folder laid out as an installed program and a user's home.
class CatalogueSearchOrder : public testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("quillmark-search-" + std::to_string(std::random_device{}()));
        environment_.ExecutableDir = root_ / "bin";
#ifdef _WIN32
        shipped_ = environment_.ExecutableDir;
        user_ = root_ / "appdata" / "Quillmark" / "catalogues";
        environment_.AppData = Utf8FromPath(root_ / "appdata");
#else
        shipped_ = root_ / "share" / "quillmark";
        user_ = root_ / "config" / "quillmark" / "catalogues";
        environment_.XdgConfigHome = Utf8FromPath(root_ / "config");
#endif
        std::filesystem::create_directories(environment_.ExecutableDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
    }

    // A file giving sysservers.srvstatus one flag, whose description says which file won.
    std::filesystem::path Write(const std::filesystem::path& path, std::string_view winner) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            << "[[column]]\ntable = \"sysservers\"\ncolumn = \"srvstatus\"\ntype = \"smallint\"\n"
               "[[column.flag]]\nmask = 1\ndescription = \""
            << winner << "\"\n";
        return path;
    }

    std::string Winner(std::vector<std::string> requested, bool builtinOnly = false) {
        const TLoadedCatalogues loaded =
            LoadCatalogues(SourcesFor(environment_, std::move(requested), builtinOnly));
        EXPECT_EQ(FaultsText(loaded.Faults), "");
        const TStatusColumn* column = loaded.Set.Find("sysservers.srvstatus");
        return column == nullptr ? "none" : column->Flags.at(0).Description;
    }

    std::filesystem::path root_, shipped_, user_;
    TProcessEnvironment environment_;
};

TEST_F(CatalogueSearchOrder, EachSourceOverridesTheOnesBeforeIt) {
    // The compiled-in shipped columns, then the folder an administrator fills beside the program.
    EXPECT_EQ(Winner({}), "timeouts enabled");
    Write(shipped_ / "catalogues" / "b.toml", "shipped b");
    Write(shipped_ / "catalogues" / "a.toml", "shipped a");
    Write(shipped_ / "catalogues" / "not-a-catalogue.txt", "ignored");
    EXPECT_EQ(Winner({}), "shipped b"); // files of a folder in name order
    Write(user_ / "mine.toml", "user");
    EXPECT_EQ(Winner({}), "user");
    const auto listed1 = Write(root_ / "listed1.toml", "listed 1");
    const auto listed2 = Write(root_ / "listed2.toml", "listed 2");
#ifdef _WIN32
    const char separator = ';';
#else
    const char separator = ':';
#endif
    environment_.CatalogueList =
        Utf8FromPath(listed2) + separator + separator + Utf8FromPath(listed1);
    EXPECT_EQ(Winner({}), "listed 1");
    const auto option1 = Write(root_ / "option1.toml", "option 1");
    const auto option2 = Write(root_ / "option2.toml", "option 2");
    EXPECT_EQ(Winner({Utf8FromPath(option2), Utf8FromPath(option1)}), "option 1");
    Write(shipped_ / "overlays" / "later.toml", "overlay");
    EXPECT_EQ(Winner({Utf8FromPath(option2), "later"}), "overlay");
    EXPECT_EQ(Winner({Utf8FromPath(option2), "later"}, true), "none");
}

TEST_F(CatalogueSearchOrder, AFaultyFileIsNotTakenAndEveryFaultIsReported) {
    Write(shipped_ / "catalogues" / "a.toml", "shipped");
    const auto bad = root_ / "bad.toml";
    std::ofstream(bad, std::ios::binary) << "[[column]]\ntable = 1\n";
    const TLoadedCatalogues loaded = LoadCatalogues(SourcesFor(
        environment_, {Utf8FromPath(bad), "nosuch", Utf8FromPath(root_ / "gone.toml")}, false));
    const std::string shownBad = Utf8FromPath(bad);
    const std::string shownGone = Utf8FromPath(root_ / "gone.toml");
    EXPECT_EQ(FaultsText(loaded.Faults),
              "nosuch: no shipped overlay has this name (shipped: 15.0); a catalogue file is "
              "named with a slash or .toml, as ./nosuch.toml\n" +
                  shownBad + ":1:1: missing column (the status column, such as srvstatus)\n" +
                  shownBad + ":1:1: missing type (tinyint, smallint or int)\n" + shownBad +
                  ":1:1: missing the flag list ([[column.flag]] tables)\n" + shownBad +
                  ":2:9: table must be a plain identifier (a letter or _, then letters, digits, "
                  "_, @, # or $, at most 255 bytes)\n" +
                  shownGone + ": no such file\n");
    EXPECT_EQ(loaded.Set.Find("sysservers.srvstatus")->Flags.at(0).Description, "shipped");
}

// Only regular files are read; any other entry a catalogue file's name leads to is the same
// fault of its folder, whatever it is (a folder was once passed over without a word, while a pipe
// stopped every command), and --builtin-only still runs.
TEST_F(CatalogueSearchOrder, EveryEntryThatIsNotARegularFileIsTheSameFault) {
    std::filesystem::create_directories(root_ / "folder.toml");
    const TCatalogueFileResult folder = ReadCatalogueFile(root_ / "folder.toml", "folder.toml");
    ASSERT_EQ(folder.Faults.size(), 1u);
    EXPECT_EQ(FaultText(folder.Faults[0]), "folder.toml: is a folder, not a regular file");
#ifndef _WIN32
    const TCatalogueFileResult device = ReadCatalogueFile("/dev/zero", "/dev/zero");
    ASSERT_EQ(device.Faults.size(), 1u);
    EXPECT_EQ(FaultText(device.Faults[0]), "/dev/zero: is a character device, not a regular file");
#endif

    const std::filesystem::path entry = user_ / "x.toml";
    const std::vector<std::pair<std::string, std::function<void()>>> kinds{
        {"is a folder",
         [&] {
             std::filesystem::create_directories(entry / "inner.toml");
         }},
#ifndef _WIN32
        {"is a named pipe",
         [&] {
             ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0);
         }},
        {"is a character device",
         [&] {
             std::filesystem::create_symlink("/dev/zero", entry);
         }},
        {"is a folder",
         [&] {
             std::filesystem::create_directory_symlink(root_, entry);
         }},
        // A link to nothing is a file meant to be there and missing, not an editor's lock
        // (Emacs's .#NAME.toml is not read at all).
        {"is a symbolic link to a file that does not exist",
         [&] {
             std::filesystem::create_symlink(root_ / "gone.toml", entry);
         }},
#endif
    };
    for (const auto& [kind, make] : kinds) {
        std::filesystem::remove_all(user_);
        Write(user_ / "mine.toml", "user");
        make();
        const std::string expected =
            Utf8FromPath(entry) + ": " + kind +
            (kind.starts_with("is a symbolic link") ? "" : ", not a regular file") +
            " (in the user catalogue folder, "
#ifdef _WIN32
            "%APPDATA%\\Quillmark\\catalogues)\n";
#else
            "$XDG_CONFIG_HOME/quillmark/catalogues)\n";
#endif
        const TLoadedCatalogues loaded = LoadCatalogues(SourcesFor(environment_, {}, false));
        EXPECT_EQ(FaultsText(loaded.Faults), expected);
        // The good file beside it is not lost, and the built-in columns alone still serve.
        EXPECT_NE(loaded.Set.Find("sysservers.srvstatus"), nullptr) << kind;
        EXPECT_EQ(Winner({}, true), "none") << kind;
    }
}

// A name nobody typed says where it came from; a file that cannot be read says why.
TEST_F(CatalogueSearchOrder, FaultsSayWhereANameCameFromAndWhatTheSystemSaid) {
    environment_.CatalogueList = "gone.toml";
    EXPECT_EQ(FaultsText(LoadCatalogues(SourcesFor(environment_, {""}, false)).Faults),
              "--catalogue '': an empty value names no catalogue file and no overlay\n"
              "gone.toml: no such file (named in QUILLMARK_CATALOGUE)\n");
#ifndef _WIN32
    environment_.CatalogueList.clear();
    std::filesystem::create_directories(user_);
    std::filesystem::create_symlink("loop.toml", user_ / "loop.toml");
    EXPECT_EQ(FaultsText(LoadCatalogues(SourcesFor(environment_, {}, false)).Faults),
              Utf8FromPath(user_ / "loop.toml") +
                  ": cannot be opened: Too many levels of symbolic links (in the user catalogue "
                  "folder, $XDG_CONFIG_HOME/quillmark/catalogues)\n");
    // A file that opens and then fails, for root too.
    EXPECT_EQ(FaultsText(ReadCatalogueFile("/proc/self/mem", "mem.toml").Faults),
              "mem.toml: cannot be read: Input/output error\n");
#endif
}

TEST_F(CatalogueSearchOrder, AFileItsOwnerMayNotReadSaysPermissionDenied) {
#ifdef _WIN32
    GTEST_SKIP() << "no POSIX permission bits";
#else
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const auto path = Write(root_ / "locked.toml", "locked");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(FaultsText(ReadCatalogueFile(path, "locked.toml").Faults),
              "locked.toml: cannot be opened: Permission denied\n");
#endif
}

// Columns of a folder that cannot be listed would vanish without a word; only --builtin-only
// goes on without them.
TEST_F(CatalogueSearchOrder, AFolderThatCannotBeReadIsAFault) {
    std::filesystem::create_directories(user_.parent_path());
    std::ofstream(user_, std::ios::binary) << "not a folder\n";
    const std::vector<TFileFault> faults =
        LoadCatalogues(SourcesFor(environment_, {}, false)).Faults;
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].File, Utf8FromPath(user_.lexically_normal()));
    EXPECT_TRUE(faults[0].Message.starts_with("the catalogue folder cannot be read: "))
        << faults[0].Message;
#ifndef _WIN32
    EXPECT_EQ(faults[0].Message, "the catalogue folder cannot be read: Not a directory (the user "
                                 "catalogue folder, $XDG_CONFIG_HOME/quillmark/catalogues)");
    std::filesystem::remove(user_);
    std::filesystem::create_directory_symlink(user_.filename(), user_);
    EXPECT_EQ(FaultsText(LoadCatalogues(SourcesFor(environment_, {}, false)).Faults),
              Utf8FromPath(user_.lexically_normal()) +
                  ": the catalogue folder cannot be read: Too many levels of symbolic links (the "
                  "user catalogue folder, $XDG_CONFIG_HOME/quillmark/catalogues)\n");
#endif
    EXPECT_EQ(Winner({}, true), "none");
}

// An editor's swap file or back-up beside a catalogue file is never read as one.
TEST_F(CatalogueSearchOrder, HiddenFilesAndBackupsAreNotRead) {
    Write(user_ / "mine.toml", "user");
    for (const char* name : {".hidden.toml", ".#mine.toml", "#mine.toml#", "#mine.toml",
                             "mine.toml~", "mine.toml.bak", ".mine.toml.swp", "mine.toml.orig"})
        std::ofstream(user_ / name, std::ios::binary) << "broken = [\n";
    EXPECT_EQ(Winner({}), "user");
    EXPECT_EQ(TomlFilesIn(user_), std::vector<std::filesystem::path>{user_ / "mine.toml"});
}

TEST(CatalogueSearch, OverlayNamesAreWordsWithoutSlashOrTomlSuffix) {
    EXPECT_TRUE(NamesOverlay("15.0"));
    EXPECT_TRUE(NamesOverlay("mine"));
    EXPECT_FALSE(NamesOverlay("./15.0"));
    EXPECT_FALSE(NamesOverlay("mine.toml"));
    EXPECT_FALSE(NamesOverlay("/etc/x"));
    // No overlay name reaches outside the overlays folder, even where that folder exists.
    for (const char* name : {"..", "...", "C:15.0", ".hidden", "15.0 "}) {
        const TLoadedCatalogues loaded =
            LoadCatalogues(SourcesFor(ProcessEnvironment(), {name}, false));
        ASSERT_EQ(loaded.Faults.size(), 1u) << name;
        EXPECT_TRUE(loaded.Faults[0].Message.starts_with("no shipped overlay has this name"))
            << name;
    }
}

// The rows of every column as the data files give them, by table.column: the built-in seven
// from catalogue.tsv, the shipped columns from the facts.
std::map<std::string, std::vector<TStatusFlag>> ReferenceRows() {
    std::map<std::string, std::vector<TStatusFlag>> rows;
    for (const TGoldenRow& row : ReadGolden()) {
        const TColumnInfo& column = ColumnAt(row.Column);
        rows[std::string(column.SystemTable) + "." + std::string(column.Column)].push_back(
            {row.Mask, row.Mask, row.Description});
    }
    for (const TFactRow& row : ReadFacts())
        if (row.Part == "new" || row.Part == "code")
            rows[row.Column].push_back({row.Mask, row.Value, row.Description});
    return rows;
}

// A built-in column's rows with the overlay's rows for it, in ascending order of mask.
std::vector<TStatusFlag> WithOverlayRows(std::vector<TStatusFlag> rows, const std::string& name) {
    for (const TFactRow& row : ReadFacts())
        if (row.Part == "overlay" && row.Column == name)
            rows.push_back({row.Mask, row.Value, row.Description});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.Mask < b.Mask; });
    return rows;
}

// "value - description" for each row whose bits under its mask are its value, in row order.
std::vector<std::string> ReferenceDecode(const std::vector<TStatusFlag>& rows, std::int32_t value) {
    std::vector<std::string> lines;
    for (const TStatusFlag& row : rows)
        if ((static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(row.Mask)) ==
            static_cast<std::uint32_t>(row.Value))
            lines.push_back(std::to_string(row.Value) + " - " + row.Description);
    return lines;
}

// What export writes for these columns, read back.
std::vector<TStatusColumn> RoundTrip(const std::vector<TStatusColumn>& columns) {
    const std::string text = CatalogueFileText(columns);
    TCatalogueFileResult result = ParseCatalogueText(text, "export.toml");
    EXPECT_TRUE(result.Ok()) << FaultsText(result.Faults) << text;
    return result.Ok() ? result.File->Columns : std::vector<TStatusColumn>{};
}

TEST(CatalogueExport, WrittenAndReadBackEveryColumnDecodesAsBefore) {
    std::vector<TStatusColumn> columns = BuiltInColumns();
    for (const auto& path : TomlFilesIn(Resources / "catalogues"))
        for (TStatusColumn& column : ReadShipped(path))
            columns.push_back(std::move(column));
    // Text a writer must escape, in a column of its own so it cannot clash with the others.
    columns.push_back({"t",
                       "c",
                       TColumnType::Tinyint,
                       {"k"},
                       "odd\nname.toml",
                       {},
                       "say \"hi\"",
                       {{3, 1, "back\\slash \"quoted\" en – dash"}}});
    // The overlay's columns replace built-in ones, so they go in a file of their own.
    const std::vector<TStatusColumn> overlay = ReadShipped(Resources / "overlays" / "15.0.toml");

    std::mt19937 random(8);
    std::vector<std::int32_t> values{0, -1, -32768, 32768,
                                     std::numeric_limits<std::int32_t>::min()};
    for (int bit = 0; bit < 32; ++bit)
        values.push_back(static_cast<std::int32_t>(std::uint32_t{1} << bit));
    for (int i = 0; i < 200; ++i)
        values.push_back(static_cast<std::int32_t>(random()));

    const std::map<std::string, std::vector<TStatusFlag>> reference = ReferenceRows();
    for (const std::vector<TStatusColumn>* written : {&std::as_const(columns), &overlay}) {
        const std::vector<TStatusColumn> readBack = RoundTrip(*written);
        ASSERT_EQ(readBack.size(), written->size());
        for (std::size_t i = 0; i < written->size(); ++i) {
            const TStatusColumn& before = (*written)[i];
            EXPECT_EQ(readBack[i].QualifiedName(), before.QualifiedName());
            EXPECT_EQ(readBack[i].Type, before.Type);
            EXPECT_EQ(readBack[i].Kind, before.Kind);
            EXPECT_EQ(readBack[i].Keys, before.Keys);
            EXPECT_EQ(readBack[i].Source, before.Source);
            EXPECT_EQ(readBack[i].Flags, before.Flags);
            // What the read-back column prints, against the rows of the data files it came
            // from: a fault anywhere from reading the shipped file to decoding shows here.
            const std::string name = readBack[i].QualifiedName();
            std::vector<TStatusFlag> rows =
                reference.count(name) ? reference.at(name) : std::vector<TStatusFlag>{};
            if (written == &overlay)
                rows = WithOverlayRows(std::move(rows), name);
            if (name == "t.c")
                rows = before.Flags;
            ASSERT_FALSE(rows.empty()) << name;
            for (const std::int32_t value : values)
                EXPECT_EQ(DecodeStatus(readBack[i], value), ReferenceDecode(rows, value))
                    << name << " " << value;
        }
    }
}

} // namespace
} // namespace quillmark::files
