// The shipped catalogue files against the facts they were written from, where the programs find
// them, the order in which catalogues are merged, and export: written out and read back, every
// column decodes as before.
#include "catalogue/BuiltInColumns.h"
#include "catalogue/ColumnTable.h"
#include "catalogue_files/CatalogueFileReader.h"
#include "catalogue_files/CatalogueWriter.h"
#include "decode/ColumnDecode.h"
#include "operations/Encode.h"
#include "operations/SqlNames.h"
#include "operations/SqlPredicate.h"
#include "operations/SqlText.h"
#include "operations/ValueDecode.h"
#include "shipped/ShippedColumns.h"
#include "sources/CatalogueSearch.h"
#include "tests/AseExpressionModel.h"
#include "tests/GoldenCatalogue.h"
#include "tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <utility>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace quillmark::catalogue_files {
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
        row.Mask = mask.empty() ? catalogue::CodeMask : std::stoi(mask);
        row.Value = value.empty() ? row.Mask : std::stoi(value);
        rows.push_back(row);
    }
    return rows;
}

std::string JoinedKeys(const catalogue::TStatusColumn& column) {
    std::string keys;
    for (const std::string& key : column.Keys)
        keys += (keys.empty() ? "" : ",") + key;
    return keys;
}

std::vector<catalogue::TStatusColumn> ReadShipped(const std::filesystem::path& path) {
    TCatalogueFileResult result = ReadCatalogueFile(path, Utf8FromPath(path));
    EXPECT_TRUE(result.Ok()) << FaultsText(result.Faults);
    return result.Ok() ? result.File->Columns : std::vector<catalogue::TStatusColumn>{};
}

TEST(ShippedCatalogues, HoldTheNewColumnsAsTheFactsGiveThemInTheirOrder) {
    std::vector<catalogue::TStatusColumn> shipped;
    for (const auto& path : sources::TomlFilesIn(Resources / "catalogues"))
        for (catalogue::TStatusColumn& column : ReadShipped(path))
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
    for (const catalogue::TStatusColumn& column : shipped) {
        for (const catalogue::TStatusFlag& flag : column.Flags) {
            ASSERT_LT(next, expected.size()) << "more rows than the facts";
            const TFactRow& fact = expected[next++];
            EXPECT_EQ(column.QualifiedName(), fact.Column);
            EXPECT_EQ(catalogue::ColumnTypeName(column.Type), fact.Type) << fact.Column;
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
    std::map<std::string, catalogue::TStatusColumn> shipped;
    for (const auto& path : sources::TomlFilesIn(Resources / "catalogues"))
        for (catalogue::TStatusColumn& column : ReadShipped(path))
            shipped.emplace(column.QualifiedName(), std::move(column));
    std::size_t codes = 0;
    for (const TFactRow& fact : ReadFacts()) {
        if (fact.Part != "new" && fact.Part != "code")
            continue;
        ASSERT_EQ(shipped.count(fact.Column), 1u) << fact.Column;
        const catalogue::TStatusColumn& column = shipped.at(fact.Column);
        const auto same = [&](const catalogue::TStatusFlag& f) {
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

        const auto byDescription = std::count_if(
            column.Flags.begin(), column.Flags.end(),
            [&](const catalogue::TStatusFlag& f) { return f.Description == fact.Description; });
        const auto byValue =
            std::count_if(column.Flags.begin(), column.Flags.end(),
                          [&](const catalogue::TStatusFlag& f) { return f.Value == fact.Value; });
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
        const std::vector<const catalogue::TStatusFlag*> chosen{&*flag};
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
                           [&](const catalogue::TStatusFlag& f) { return f.Value == unnamed; }))
            ++unnamed;
        EXPECT_EQ(operations::DecodeLines(column, unnamed, false), std::vector<std::string>{})
            << qualified;
        EXPECT_EQ(operations::DecodeLines(column, unnamed, true),
                  std::vector<std::string>{std::to_string(unnamed) + " - (no name for this value)"})
            << qualified;
    }
}

TEST(ShippedOverlays, AreTheBuiltInColumnsPlusTheNewRowsInOrderOfMask) {
    const std::vector<catalogue::TStatusColumn> overlay =
        ReadShipped(Resources / "overlays" / "15.0.toml");
    ASSERT_EQ(overlay.size(), 2u);
    for (const catalogue::TStatusColumn& column : overlay) {
        const auto index = catalogue::BuiltInIndex(column.Table, column.Column);
        ASSERT_TRUE(index.has_value()) << column.QualifiedName();
        const catalogue::TStatusColumn builtIn = catalogue::BuiltInColumn(*index);
        std::vector<catalogue::TStatusFlag> expected = builtIn.Flags;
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
    const auto compiledIn = [](std::vector<catalogue::TStatusColumn> columns,
                               const std::string& file) {
        for (catalogue::TStatusColumn& column : columns) {
            EXPECT_EQ(column.Origin, file + " (compiled in)");
            column.Origin.clear();
        }
        return columns;
    };
    const auto fromFiles = [](const std::vector<std::filesystem::path>& paths) {
        std::vector<catalogue::TStatusColumn> columns;
        for (const auto& path : paths)
            for (catalogue::TStatusColumn& column : ReadShipped(path)) {
                column.Origin.clear();
                columns.push_back(std::move(column));
            }
        return columns;
    };
    EXPECT_EQ(compiledIn(shipped::ShippedCatalogueColumns(), "system-tables.toml"),
              fromFiles(sources::TomlFilesIn(Resources / "catalogues")));
    EXPECT_EQ(compiledIn(shipped::ShippedOverlayColumns("15.0"), "15.0.toml"),
              fromFiles({Resources / "overlays" / "15.0.toml"}));
    EXPECT_EQ(shipped::ShippedOverlayColumns("16.0"), std::vector<catalogue::TStatusColumn>{});

    const sources::TCatalogueSources sources =
        sources::SourcesFor(test::TestEnvironment(), {"15.0"}, false);
    EXPECT_EQ(sources::TomlFilesIn(sources.ShippedCatalogues),
              std::vector<std::filesystem::path>{});
    EXPECT_EQ(sources::ShippedOverlayNames(sources), std::vector<std::string>{"15.0"});
    const sources::TLoadedCatalogues loaded = sources::LoadCatalogues(sources);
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
        const sources::TLoadedCatalogues loaded = sources::LoadCatalogues(
            sources::SourcesFor(environment_, std::move(requested), builtinOnly));
        EXPECT_EQ(FaultsText(loaded.Faults), "");
        const catalogue::TStatusColumn* column = loaded.Set.Find("sysservers.srvstatus");
        return column == nullptr ? "none" : column->Flags.at(0).Description;
    }

    std::filesystem::path root_, shipped_, user_;
    sources::TProcessEnvironment environment_;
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
    const sources::TLoadedCatalogues loaded = sources::LoadCatalogues(sources::SourcesFor(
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
        const sources::TLoadedCatalogues loaded =
            sources::LoadCatalogues(sources::SourcesFor(environment_, {}, false));
        EXPECT_EQ(FaultsText(loaded.Faults), expected);
        // The good file beside it is not lost, and the built-in columns alone still serve.
        EXPECT_NE(loaded.Set.Find("sysservers.srvstatus"), nullptr) << kind;
        EXPECT_EQ(Winner({}, true), "none") << kind;
    }
}

// A name nobody typed says where it came from; a file that cannot be read says why.
TEST_F(CatalogueSearchOrder, FaultsSayWhereANameCameFromAndWhatTheSystemSaid) {
    environment_.CatalogueList = "gone.toml";
    EXPECT_EQ(
        FaultsText(sources::LoadCatalogues(sources::SourcesFor(environment_, {""}, false)).Faults),
        "--catalogue '': an empty value names no catalogue file and no overlay\n"
        "gone.toml: no such file (named in QUILLMARK_CATALOGUE)\n");
#ifndef _WIN32
    environment_.CatalogueList.clear();
    std::filesystem::create_directories(user_);
    std::filesystem::create_symlink("loop.toml", user_ / "loop.toml");
    EXPECT_EQ(
        FaultsText(sources::LoadCatalogues(sources::SourcesFor(environment_, {}, false)).Faults),
        Utf8FromPath(user_ / "loop.toml") +
            ": cannot be opened: Too many levels of symbolic links (in the user catalogue "
            "folder, $XDG_CONFIG_HOME/quillmark/catalogues)\n");
    // A file that opens and then fails, for root too.
    EXPECT_EQ(FaultsText(ReadCatalogueFile("/proc/self/mem", "mem.toml").Faults),
              "mem.toml: cannot be read: Input/output error\n");
#endif
}

#ifndef _WIN32
// What reading each of `names` in `folder` gives, read by a user who is not root: root reads
// every file whatever its mode, so the reads are made in a child process that, when it runs as
// root, first gives root up for the unprivileged user nobody (65534). The child enters the folder
// before that and opens the names relative to it, so only the files' own modes decide, not the
// folders above (a home of mode 0700 holding the build tree).
std::string FaultsReadUnprivileged(const std::filesystem::path& folder,
                                   const std::vector<std::string>& names) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string answer;
        if (chdir(folder.c_str()) != 0)
            answer = "cannot enter the folder";
        else if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 ||
                                    setuid(65534) != 0 || geteuid() == 0))
            answer = std::string("cannot give up root: ") + std::strerror(errno);
        else
            for (const std::string& name : names)
                answer += name + ": " + FaultsText(ReadCatalogueFile(name, name).Faults) + "|";
        const bool written =
            write(pipeEnds[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "the child failed: " + answer;
}
#endif

TEST_F(CatalogueSearchOrder, AFileItsOwnerMayNotReadSaysPermissionDenied) {
#ifdef _WIN32
    GTEST_SKIP() << "no POSIX permission bits";
#else
    const auto locked = Write(root_ / "locked.toml", "locked");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    Write(root_ / "open.toml", "open");
    // The folder is the test's own; its mode lets the unprivileged reader in, nothing more.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all |
                                            std::filesystem::perms::others_exec |
                                            std::filesystem::perms::group_exec);
    const std::string answer = FaultsReadUnprivileged(root_, {"locked.toml", "open.toml"});
    if (answer.starts_with("cannot give up root"))
        GTEST_SKIP() << answer;
    // The file beside it, of the same folder and an ordinary mode, opens: only the mode refuses.
    EXPECT_EQ(answer, "locked.toml: locked.toml: cannot be opened: Permission denied\n|"
                      "open.toml: |");
#endif
}

// Columns of a folder that cannot be listed would vanish without a word; only --builtin-only
// goes on without them.
TEST_F(CatalogueSearchOrder, AFolderThatCannotBeReadIsAFault) {
    std::filesystem::create_directories(user_.parent_path());
    std::ofstream(user_, std::ios::binary) << "not a folder\n";
    const std::vector<TFileFault> faults =
        sources::LoadCatalogues(sources::SourcesFor(environment_, {}, false)).Faults;
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].File, Utf8FromPath(user_.lexically_normal()));
    EXPECT_TRUE(faults[0].Message.starts_with("the catalogue folder cannot be read: "))
        << faults[0].Message;
#ifndef _WIN32
    EXPECT_EQ(faults[0].Message, "the catalogue folder cannot be read: Not a directory (the user "
                                 "catalogue folder, $XDG_CONFIG_HOME/quillmark/catalogues)");
    std::filesystem::remove(user_);
    std::filesystem::create_directory_symlink(user_.filename(), user_);
    EXPECT_EQ(
        FaultsText(sources::LoadCatalogues(sources::SourcesFor(environment_, {}, false)).Faults),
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
    EXPECT_EQ(sources::TomlFilesIn(user_), std::vector<std::filesystem::path>{user_ / "mine.toml"});
}

TEST(CatalogueSearch, OverlayNamesAreWordsWithoutSlashOrTomlSuffix) {
    EXPECT_TRUE(sources::NamesOverlay("15.0"));
    EXPECT_TRUE(sources::NamesOverlay("mine"));
    EXPECT_FALSE(sources::NamesOverlay("./15.0"));
    EXPECT_FALSE(sources::NamesOverlay("mine.toml"));
    EXPECT_FALSE(sources::NamesOverlay("/etc/x"));
    // No overlay name reaches outside the overlays folder, even where that folder exists.
    for (const char* name : {"..", "...", "C:15.0", ".hidden", "15.0 "}) {
        const sources::TLoadedCatalogues loaded =
            sources::LoadCatalogues(sources::SourcesFor(test::TestEnvironment(), {name}, false));
        ASSERT_EQ(loaded.Faults.size(), 1u) << name;
        EXPECT_TRUE(loaded.Faults[0].Message.starts_with("no shipped overlay has this name"))
            << name;
    }
}

// The rows of every column as the data files give them, by table.column: the built-in seven
// from catalogue.tsv, the shipped columns from the facts.
std::map<std::string, std::vector<catalogue::TStatusFlag>> ReferenceRows() {
    std::map<std::string, std::vector<catalogue::TStatusFlag>> rows;
    for (const TGoldenRow& row : ReadGolden()) {
        const catalogue::TColumnInfo& column = catalogue::ColumnAt(row.Column);
        rows[std::string(column.SystemTable) + "." + std::string(column.Column)].push_back(
            {row.Mask, row.Mask, row.Description});
    }
    for (const TFactRow& row : ReadFacts())
        if (row.Part == "new" || row.Part == "code")
            rows[row.Column].push_back({row.Mask, row.Value, row.Description});
    return rows;
}

// A built-in column's rows with the overlay's rows for it, in ascending order of mask.
std::vector<catalogue::TStatusFlag> WithOverlayRows(std::vector<catalogue::TStatusFlag> rows,
                                                    const std::string& name) {
    for (const TFactRow& row : ReadFacts())
        if (row.Part == "overlay" && row.Column == name)
            rows.push_back({row.Mask, row.Value, row.Description});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.Mask < b.Mask; });
    return rows;
}

// "value - description" for each row whose bits under its mask are its value, in row order.
std::vector<std::string> ReferenceDecode(const std::vector<catalogue::TStatusFlag>& rows,
                                         std::int32_t value) {
    std::vector<std::string> lines;
    for (const catalogue::TStatusFlag& row : rows)
        if ((static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(row.Mask)) ==
            static_cast<std::uint32_t>(row.Value))
            lines.push_back(std::to_string(row.Value) + " - " + row.Description);
    return lines;
}

// What export writes for these columns, read back.
std::vector<catalogue::TStatusColumn>
RoundTrip(const std::vector<catalogue::TStatusColumn>& columns) {
    const std::string text = CatalogueFileText(columns);
    TCatalogueFileResult result = ParseCatalogueText(text, "export.toml");
    EXPECT_TRUE(result.Ok()) << FaultsText(result.Faults) << text;
    return result.Ok() ? result.File->Columns : std::vector<catalogue::TStatusColumn>{};
}

TEST(CatalogueExport, WrittenAndReadBackEveryColumnDecodesAsBefore) {
    std::vector<catalogue::TStatusColumn> columns = catalogue::BuiltInColumns();
    for (const auto& path : sources::TomlFilesIn(Resources / "catalogues"))
        for (catalogue::TStatusColumn& column : ReadShipped(path))
            columns.push_back(std::move(column));
    // Text a writer must escape, in a column of its own so it cannot clash with the others.
    columns.push_back({"t",
                       "c",
                       catalogue::TColumnType::Tinyint,
                       {"k"},
                       "odd\nname.toml",
                       {},
                       "say \"hi\"",
                       {{3, 1, "back\\slash \"quoted\" en – dash"}}});
    // The overlay's columns replace built-in ones, so they go in a file of their own.
    const std::vector<catalogue::TStatusColumn> overlay =
        ReadShipped(Resources / "overlays" / "15.0.toml");

    std::mt19937 random(8);
    std::vector<std::int32_t> values{0, -1, -32768, 32768,
                                     std::numeric_limits<std::int32_t>::min()};
    for (int bit = 0; bit < 32; ++bit)
        values.push_back(static_cast<std::int32_t>(std::uint32_t{1} << bit));
    for (int i = 0; i < 200; ++i)
        values.push_back(static_cast<std::int32_t>(random()));

    const std::map<std::string, std::vector<catalogue::TStatusFlag>> reference = ReferenceRows();
    for (const std::vector<catalogue::TStatusColumn>* written :
         {&std::as_const(columns), &overlay}) {
        const std::vector<catalogue::TStatusColumn> readBack = RoundTrip(*written);
        ASSERT_EQ(readBack.size(), written->size());
        for (std::size_t i = 0; i < written->size(); ++i) {
            const catalogue::TStatusColumn& before = (*written)[i];
            EXPECT_EQ(readBack[i].QualifiedName(), before.QualifiedName());
            EXPECT_EQ(readBack[i].Type, before.Type);
            EXPECT_EQ(readBack[i].Kind, before.Kind);
            EXPECT_EQ(readBack[i].Keys, before.Keys);
            EXPECT_EQ(readBack[i].Source, before.Source);
            EXPECT_EQ(readBack[i].Flags, before.Flags);
            // What the read-back column prints, against the rows of the data files it came
            // from: a fault anywhere from reading the shipped file to decoding shows here.
            const std::string name = readBack[i].QualifiedName();
            std::vector<catalogue::TStatusFlag> rows =
                reference.count(name) ? reference.at(name) : std::vector<catalogue::TStatusFlag>{};
            if (written == &overlay)
                rows = WithOverlayRows(std::move(rows), name);
            if (name == "t.c")
                rows = before.Flags;
            ASSERT_FALSE(rows.empty()) << name;
            for (const std::int32_t value : values)
                EXPECT_EQ(decode::DecodeStatus(readBack[i], value), ReferenceDecode(rows, value))
                    << name << " " << value;
        }
    }
}

} // namespace
} // namespace quillmark::catalogue_files
