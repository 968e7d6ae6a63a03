// A file name may hold anything a folder entry can: an escape sequence, a right-to-left
// override, a line end. Wherever a command prints one (a fault, list's origin, export's comment,
// JSON's "origin", a summary, a folder's fault, an input file it cannot open), it is escaped as
// every message escapes outside text: nothing of it reaches the terminal raw, and it never splits
// a line.
#include "catalogue_files/CatalogueFileReader.h"
#include "tests/CliRun.h"
#include "text/MessageQuote.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace quillmark::cli {
namespace {

using nlohmann::json;

// The byte that starts a terminal control sequence, such as the colour change in OddName.
constexpr std::string_view Escape = "\x1B";
// U+202E in UTF-8. It makes a terminal show the text after it from right to left, so a name can
// look like another one.
constexpr std::string_view RightToLeftOverride = "\xE2\x80\xAE";

// Windows allows no control character in a file name; U+202E it takes.
#ifdef _WIN32
constexpr std::string_view OddName = "odd\xE2\x80\xAE"
                                     "lmth";
#else
// One name carries all three hazards, so each command that prints it is tried against them
// together. It has no slash, which lets it serve as a single folder name and also as an overlay
// name.
constexpr std::string_view OddName = "odd\x1B[31m\xE2\x80\xAE"
                                     "lmth\nnext";
#endif

// A complete file with one column and one flag. It describes a column that is also shipped, so
// loading it replaces a row and adds none.
constexpr std::string_view GoodFile = "[[column]]\ntable = \"sysservers\"\ncolumn = \"srvstatus\"\n"
                                      "type = \"smallint\"\n[[column.flag]]\nmask = 1\n"
                                      "description = \"from the odd folder\"\n";
// It stops after the table, without the column name, type and flag that GoodFile has, and check
// reports three "missing" faults for it.
constexpr std::string_view BadFile = "[[column]]\ntable = \"sysservers\"\n";

// Line ends are not looked for here, because normal output is full of them; the tests find a split
// line by counting lines. Callers pass a what that is already escaped, as it is printed when a
// check fails.
void ExpectNothingRaw(const TRunResult& r, std::string_view what) {
    for (const std::string* stream : {&r.Out, &r.Err}) {
        EXPECT_EQ(stream->find(Escape), std::string::npos) << what << ":\n" << *stream;
        EXPECT_EQ(stream->find(RightToLeftOverride), std::string::npos) << what << ":\n" << *stream;
    }
}

// The odd name belongs to the folder and the files have plain names, so every path below the
// folder carries it.
class CliFileNames : public testing::Test {
protected:
    void SetUp() override {
        // The random number keeps tests that run at the same time out of each other's folders,
        // which TearDown deletes whole.
        root_ = std::filesystem::temp_directory_path() /
                ("quillmark-names-" + std::to_string(std::random_device{}()));
        folder_ = root_ / catalogue_files::PathFromUtf8(OddName);
        std::filesystem::create_directories(folder_);
        // Write puts its file in folder_, so the folder must be set and created before this.
        good_ = Write("good.toml", GoodFile);
        bad_ = Write("bad.toml", BadFile);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string Write(std::string_view name, std::string_view text) {
        const std::filesystem::path path = folder_ / catalogue_files::PathFromUtf8(name);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before any command reads it. Binary mode keeps the line ends as given on Windows.
        std::ofstream(path, std::ios::binary) << text;
        return catalogue_files::Utf8FromPath(path);
    }

    // Tests go through this instead of RunCli, so that each run is also checked for raw bytes. The
    // arguments are views: a path passed in must be held in a string that outlives the call, as
    // good_ and bad_ are.
    TRunResult Run(std::vector<std::string_view> args) {
        const TRunResult r = RunCli(args);
        std::string what;
        for (const std::string_view arg : args)
            what += text::EscapeForMessage(arg) + " ";
        ExpectNothingRaw(r, what);
        return r;
    }

    std::filesystem::path root_, folder_;
    std::string good_, bad_;
};

TEST_F(CliFileNames, ListKeepsOneLineOfSevenFieldsPerColumn) {
    // The file replaces a shipped column: as many rows as without it.
    const TRunResult shipped = Run({"list"});
    const TRunResult r = Run({"--catalogue", good_, "list"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> lines = Lines(r.Out);
    // A raw line end in the origin would split its row and make this count one higher.
    EXPECT_EQ(lines.size(), Lines(shipped.Out).size());
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;
    // The tabs on both sides make this match a whole field, not part of a longer name or of a
    // path.
    const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\tsysservers.srvstatus\t") != std::string::npos;
    });
    ASSERT_NE(row, lines.end());
    EXPECT_TRUE(row->ends_with("\t" + text::EscapeForMessage(good_) + "\tflags")) << *row;
}

TEST_F(CliFileNames, JsonEscapesTheOriginAndReadsBackToTheName) {
    const std::vector<std::vector<std::string_view>> commands{
        {"--catalogue", good_, "list", "--json"},
        {"--catalogue", good_, "list", "--json", "sysservers.srvstatus"},
        {"--catalogue", good_, "decode", "--json", "sysservers.srvstatus", "1"},
    };
    for (const auto& args : commands) {
        const TRunResult r = Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        // The override must appear as the six ASCII characters of a JSON escape, not as its three
        // bytes.
        EXPECT_NE(r.Out.find("\\u202e"), std::string::npos) << r.Out;
        const json document = json::parse(r.Out);
        // The commands answer with either a single "column" or a "columns" array. A missing key
        // yields null or an empty array, so the same code finds the column in both shapes.
        json column = document.value("column", json());
        for (const json& listed : document.value("columns", json::array()))
            if (listed["table"] == "sysservers" && listed["column"] == "srvstatus")
                column = listed;
        // Parsing undoes the escapes, so the comparison is with the real path and not its escaped
        // form.
        EXPECT_EQ(column["origin"], good_);
    }
    // One document a line: the name's line end stays inside its string.
    const TRunResult stream = RunCli(
        {"--catalogue", good_, "decode", "--json", "sysservers.srvstatus", "-"}, "1\n0\n", true);
    ExpectNothingRaw(stream, "decode --json -");
    const std::vector<std::string> lines = Lines(stream.Out);
    ASSERT_EQ(lines.size(), 2u) << stream.Out;
    for (const std::string& line : lines)
        EXPECT_EQ(json::parse(line)["column"]["origin"], good_);
}

TEST_F(CliFileNames, ExportsCommentIsEscapedAndTheExportReadsBack) {
    const TRunResult exported =
        Run({"--catalogue", good_, "catalogue", "export", "sysservers.srvstatus"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    // A TOML comment ends at the line end, so an unescaped name would spill its second half into
    // the file as content. Checking the exported copy below would then fail.
    EXPECT_NE(exported.Out.find("\n# from " + text::EscapeForMessage(good_) + "\n[[column]]\n"),
              std::string::npos)
        << exported.Out;
    const std::string copy = Write("copy.toml", exported.Out);
    const TRunResult check = Run({"catalogue", "check", copy});
    EXPECT_EQ(check.Status, 0) << check.Err;
}

TEST_F(CliFileNames, CheckAndEveryFaultNameTheFileEscaped) {
    const std::string good = text::EscapeForMessage(good_);
    const std::string bad = text::EscapeForMessage(bad_);
    const TRunResult summary = Run({"catalogue", "check", good_});
    EXPECT_EQ(summary.Out, good + ": 1 column, 1 flag (sysservers.srvstatus)\n");

    const TRunResult checked = Run({"catalogue", "check", bad_});
    EXPECT_EQ(checked.Status, 2);
    const std::vector<std::string> faults = Lines(checked.Err);
    // One line for each fault: a name that broke its line would raise the count.
    ASSERT_EQ(faults.size(), 3u) << checked.Err;
    for (const std::string& fault : faults)
        EXPECT_TRUE(fault.starts_with(bad + ":1:1: missing ")) << fault;

    const TRunResult loaded = Run({"--catalogue", bad_, "decode", "2", "1"});
    EXPECT_EQ(loaded.Status, 2);
    // Loading the same file for another command prints one line more than the three faults of
    // check.
    EXPECT_EQ(Lines(loaded.Err).size(), 4u) << loaded.Err;
    EXPECT_TRUE(loaded.Err.starts_with(bad + ":1:1: ")) << loaded.Err;

    const std::string gone = catalogue_files::Utf8FromPath(folder_ / "gone.toml");
    EXPECT_TRUE(Run({"--catalogue", gone, "decode", "2", "1"})
                    .Err.starts_with(text::EscapeForMessage(gone) + ": no such file\n"));
    // A word with no slash names an overlay, and is quoted in the fault about it.
    const TRunResult overlay = Run({"--catalogue", OddName, "decode", "2", "1"});
    EXPECT_TRUE(overlay.Err.starts_with(text::EscapeForMessage(OddName) +
                                        ": no shipped overlay has this name"))
        << overlay.Err;
    // An input file that cannot be opened ends with 3, unlike a catalogue fault, which ends with
    // 2.
    const TRunResult input = Run({"decode", "--input", gone, "2"});
    EXPECT_EQ(input.Status, 3);
    EXPECT_EQ(input.Err, "quillmark-cli: cannot open " + text::QuoteForMessage(gone) +
                             ": No such file or directory\n");
}

TEST_F(CliFileNames, TheFaultsOfAFolderNameIt) {
    // Pointing the configuration folder into the odd folder puts the odd name into the path of the
    // user catalogue folder, which is searched without any --catalogue option.
    sources::TProcessEnvironment environment = TestEnvironment();
#ifdef _WIN32
    environment.AppData = catalogue_files::Utf8FromPath(folder_);
    const std::filesystem::path user = folder_ / "Quillmark" / "catalogues";
#else
    environment.XdgConfigHome = catalogue_files::Utf8FromPath(folder_);
    const std::filesystem::path user = folder_ / "quillmark" / "catalogues";
#endif
    // This makes entry.toml itself a folder: its name fits a catalogue file but it cannot be read
    // as one.
    std::filesystem::create_directories(user / "entry.toml");
    const TRunResult entry = RunCliIn(environment, {"decode", "2", "1"});
    ExpectNothingRaw(entry, "a folder named entry.toml");
    EXPECT_EQ(entry.Status, 2);
    EXPECT_TRUE(entry.Err.starts_with(
        text::EscapeForMessage(catalogue_files::Utf8FromPath(user / "entry.toml")) +
        ": is a folder, not a regular file (in the user catalogue "
        "folder, "))
        << entry.Err;
    EXPECT_EQ(Lines(entry.Err).size(), 2u) << entry.Err;

    // The folder has to go first, since a file of the same name cannot be created while it exists.
    std::filesystem::remove_all(user);
    std::ofstream(user, std::ios::binary) << "not a folder\n";
    const TRunResult folder = RunCliIn(environment, {"decode", "2", "1"});
    ExpectNothingRaw(folder, "a file where the folder should be");
    EXPECT_TRUE(folder.Err.starts_with(
        text::EscapeForMessage(catalogue_files::Utf8FromPath(user.lexically_normal())) +
        ": the catalogue folder cannot be read: "))
        << folder.Err;
    EXPECT_EQ(Lines(folder.Err).size(), 2u) << folder.Err;
}

} // namespace
} // namespace quillmark::cli
