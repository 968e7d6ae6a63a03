// Every command over columns from catalogue files: the shipped ones, an overlay, a user's own;
// where the files come from; catalogue check and export.
#include "catalogue_files/CatalogueFileReader.h"
#include "operations/JsonOutput.h"
#include "tests/CliRun.h"
#include "text/Utf16.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quillmark::cli {
namespace {

using nlohmann::json;

// The tests below depend on what this file holds: a new column sysremotelogins.status with one
// flag, and a syslogins.status with two flags that takes the place of the shipped one.
const std::string OwnFile = QUILLMARK_TEST_DATA "/catalogues/logins-extra.toml";

TEST(CliCatalogue, DecodesTheShippedColumns) {
    // Values are given in decimal or as hex after $: 4194432 is 4194304 + 128, and $104 is 256 +
    // 4. One value prints a line for each flag; several values print one line each, with the
    // value, a tab and the descriptions. Bits without a name are dropped unless --leftover is
    // given, so 32 in syslogins.status leaves an empty text after its tab.
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Out;
    } cases[] = {
        {{"decode", "sysdatabases.status3", "4194432"},
         "128 - quiesce database\n4194304 - archive database\n"},
        {{"decode", "sysdatabases.status4", "$80000000"},
         "-2147483648 - deallocate first text page\n"},
        {{"decode", "sysservers.srvstatus", "0"}, "0 - timeouts enabled\n"},
        {{"decode", "sysservers.srvstatus", "3"},
         "1 - timeouts disabled\n2 - network password encryption\n"},
        {{"decode", "SysServers - SrvStatus", "$104"},
         "0 - timeouts enabled\n4 - read only\n256 - mutual authentication\n"},
        {{"decode", "syscolumns.status", "255"},
         "8 - null values allowed\n16 - more than one check constraint\n128 - identity column\n"},
        {{"decode", "--leftover", "syscolumns.status", "9"},
         "8 - null values allowed\n1 - (no flag for this bit)\n"},
        {{"decode", "syslogins.status", "1", "6", "32"},
         "1\treserved (before 15.0: password shorter than six characters, or null)\n"
         "6\tlogin locked, password expired\n32\t\n"},
        {{"decode", "--leftover", "sysservers.srvstatus", "0", "32"},
         "0\ttimeouts enabled\n32\ttimeouts enabled, 32 - (no flag for this bit)\n"},
        // The built-in seven print what they always did.
        {{"decode", "2", "12"}, "4 - select into/bulkcopy\n8 - trunc log on chkpt\n"},
    };
    for (const auto& c : cases) {
        const TRunResult r = RunCli(c.Args);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Args[1];
    }
    // With --field 2 the second word of each input line is decoded and the result added after a
    // tab; the heading lines, which have no number there, pass through unchanged. 6 is 4 + 2 with
    // bit 0 clear, and the clear bit adds "timeouts enabled".
    const TRunResult field =
        RunCliPiped({"decode", "--field", "2", "sysservers.srvstatus"},
                    " srvname status\n ------- ------\n SYB_BACKUP 1\n REMOTE 6\n");
    EXPECT_EQ(field.Out, " srvname status\n ------- ------\n SYB_BACKUP 1\ttimeouts disabled\n"
                         " REMOTE 6\ttimeouts enabled, network password encryption, read only\n");
}

TEST(CliCatalogue, TheOverlayIsUsedOnlyWhenAskedForAndKeepsTheIndex) {
    // 3 is bits 1 and 2, which the built-in sysdatabases.status does not name, so the output is
    // empty. The overlay names both, which makes this value show whether the overlay was read.
    EXPECT_EQ(RunCli({"decode", "2", "3"}).Out, "");
    const std::string upgraded = "1 - upgrade started on this database\n"
                                 "2 - upgrade has been successful\n";
    EXPECT_EQ(RunCli({"--catalogue", "15.0", "decode", "2", "3"}).Out, upgraded);
    EXPECT_EQ(RunCli({"--catalogue=15.0", "decode", "sysdatabases.status", "7"}).Out,
              upgraded + "4 - select into/bulkcopy\n");
    // --builtin-only wins over --catalogue, even when both are given.
    EXPECT_EQ(RunCli({"--catalogue", "15.0", "--builtin-only", "decode", "2", "3"}).Out, "");
    EXPECT_EQ(RunCli({"--catalogue", "15.0", "decode", "1", "256"}).Out,
              "256 - computed column object constraint\n");

    const std::string list = RunCli({"--catalogue", "15.0", "list"}).Out;
    // The overlay is merged into the column, not put in its place: the index is still 2, and the
    // ten built-in flags and the two new ones make 12.
    EXPECT_NE(list.find("2\tsysdatabases.status\tsysdatabases - status\t12\tsmallint\t"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find("\t15.0.toml (compiled in)\tflags\n"), std::string::npos) << list;

    // A bare word after --catalogue is looked up among the shipped overlays, and a path needs a
    // slash or .toml to be taken as one. An unknown word must stop the command before it decodes
    // anything, hence the empty output.
    const TRunResult unknown = RunCli({"--catalogue", "16.0", "decode", "2", "3"});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Out, "");
    EXPECT_NE(unknown.Err.find("16.0: no shipped overlay has this name (shipped: 15.0); a "
                               "catalogue file is named with a slash or .toml, as ./16.0.toml"),
              std::string::npos)
        << unknown.Err;
}

TEST(CliCatalogue, AFileOfOnesOwnAddsAndReplacesColumns) {
    // The shipped catalogue has no sysremotelogins.status, so this column can come from the file
    // alone.
    const TRunResult added =
        RunCli({"--catalogue", OwnFile, "decode", "sysremotelogins.status", "1"});
    EXPECT_EQ(added.Status, 0) << added.Err;
    EXPECT_EQ(added.Out, "1 - trusted (our reading)\n");
    // syslogins.status is now the file's, whole: the shipped bit 4 is gone.
    EXPECT_EQ(RunCli({"--catalogue", OwnFile, "decode", "syslogins.status", "38"}).Out,
              "2 - login locked\n32 - authentication mechanism set (our reading)\n");
    EXPECT_EQ(RunCli({"--catalogue", OwnFile, "list", "sysremotelogins.status"}).Out,
              "1\t0x00000001\ttrusted (our reading)\n");

    const json columns = json::parse(RunCli({"--catalogue", OwnFile, "list", "--json"}).Out);
    // The column that the file adds comes after the built-in and shipped ones, so it is the last
    // in the list. The column it replaces is not looked at here.
    const json& last = columns["columns"].back();
    // Only the built-in seven have an index; a column from a file has null and is found by its
    // name.
    EXPECT_EQ(last["index"], nullptr);
    EXPECT_EQ(last["table"], "sysremotelogins");
    EXPECT_EQ(last["type"], "smallint");
    EXPECT_EQ(last["origin"], OwnFile);
    EXPECT_EQ(last["name"], "Logins, as we use them");
    EXPECT_EQ(last["source"], "our own notes");
    EXPECT_EQ(last["keys"], json::array({"remoteserverid", "remoteusername"}));
    EXPECT_EQ(last["flag_count"], 1);
}

TEST(CliCatalogue, JsonNamesTheOriginAndAValueThatDiffersFromItsMask) {
    const TRunResult r = RunCli({"decode", "--json", "sysservers.srvstatus", "2"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const json document = json::parse(r.Out);
    EXPECT_EQ(document["column"]["index"], nullptr);
    EXPECT_EQ(document["column"]["type"], "smallint");
    EXPECT_EQ(document["column"]["origin"], "system-tables.toml (compiled in)");
    // 2 leaves bit 0 clear, and a clear bit 0 is itself a named value of the field with mask 1.
    // That entry carries "value": 0, while the plain flag 2 has no "value" because its value is
    // its mask.
    EXPECT_EQ(document["flags"], json::array({{{"mask", 1},
                                               {"pattern", "0x00000001"},
                                               {"value", 0},
                                               {"description", "timeouts enabled"}},
                                              {{"mask", 2},
                                               {"pattern", "0x00000002"},
                                               {"description", "network password encryption"}}}));
    // The list follows the same rule: a fourth tab-separated part gives the value where it differs
    // from the mask. Both rows have mask 1, and without that part their numbers would look the
    // same.
    const std::string list = RunCli({"list", "sysservers.srvstatus"}).Out;
    EXPECT_TRUE(list.starts_with("1\t0x00000001\ttimeouts enabled\t0\n"
                                 "1\t0x00000001\ttimeouts disabled\n"))
        << list;
}

TEST(CliCatalogue, EncodeSetsAFieldByOneOfItsValues) {
    // A flag is chosen by a part of its description or by its number, and the chosen values are
    // joined: "next-key", "demand" and "blocking" give 11 + 512 + 256 = 779. "timeouts enabled" is
    // the value 0 of its field and adds no bits, so with "read only" the result is 4. Two values
    // under one mask cannot both hold and are refused, as is a word that fits two flags; both
    // errors list the rows concerned.
    const struct {
        std::vector<std::string_view> Args;
        int Status;
        std::string_view Out, Err;
    } cases[] = {
        {{"encode", "sysservers.srvstatus", "timeouts enabled", "read only"}, 0, "4\n", ""},
        {{"encode", "sysservers.srvstatus", "timeouts disabled", "read only"}, 0, "5\n", ""},
        {{"encode", "sysservers.srvstatus", "0"}, 0, "0\n", ""},
        {{"encode", "sysservers.srvstatus", "1", "2"}, 0, "3\n", ""},
        {{"encode", "--hex", "sysdatabases.status4", "deallocate"}, 0, "0x80000000\n", ""},
        {{"encode", "sysservers.srvstatus", "timeouts enabled", "timeouts disabled"},
         2,
         "",
         "quillmark-cli: encode: 'timeouts enabled' and 'timeouts disabled' set the same field "
         "of sysservers.srvstatus (mask 0x00000001); give one value of it:\n"
         "  0 (0x00000000 under mask 0x00000001) timeouts enabled\n"
         "  1 (0x00000001) timeouts disabled\n"},
        {{"encode", "syslocks.type", "shared page lock", "blocking another process"},
         0,
         "262\n",
         ""},
        {{"encode", "syslocks.type", "next-key", "demand", "blocking"}, 0, "779\n", ""},
        {{"encode", "sysloginroles.status", "role off by default at login"}, 0, "0\n", ""},
        {{"encode", "sysloginroles.status", "role on"}, 0, "1\n", ""},
        // Two lock kinds are two values of the one low-byte field.
        {{"encode", "syslocks.type", "shared page lock", "demand lock", "exclusive row lock"},
         2,
         "",
         "quillmark-cli: encode: 'shared page lock' and 'exclusive row lock' set the same field "
         "of syslocks.type (mask 0x000000FF); give one value of it:\n"
         "  6 (0x00000006 under mask 0x000000FF) shared page lock\n"
         "  8 (0x00000008 under mask 0x000000FF) exclusive row lock\n"},
        {{"encode", "sysloginroles.status", "role on", "role off"},
         2,
         "",
         "quillmark-cli: encode: 'role on' and 'role off' set the same field of "
         "sysloginroles.status (mask 0x00000001); give one value of it:\n"
         "  1 (0x00000001) role on by default at login\n"
         "  0 (0x00000000 under mask 0x00000001) role off by default at login\n"},
        {{"encode", "sysservers.srvstatus", "timeouts"},
         2,
         "",
         "quillmark-cli: encode: 'timeouts' fits 2 flags of sysservers.srvstatus; give more of "
         "the description or the mask:\n"
         "  0 (0x00000000 under mask 0x00000001) timeouts enabled\n"
         "  1 (0x00000001) timeouts disabled\n"},
    };
    for (const auto& c : cases) {
        // The error text is compared whole, so the column, the mask and the order of the listed
        // rows are all fixed here. Status is 2 for a request that cannot be met, and then nothing
        // goes to the standard output.
        const TRunResult r = RunCli(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args[2];
        EXPECT_EQ(r.Out, c.Out) << c.Args[2];
        EXPECT_EQ(r.Err, c.Err) << c.Args[2];
    }
}

TEST(CliCatalogue, TheShippedFieldsAndFlagsDecodeAsTheManualsSay) {
    // The cases mix three kinds of row. A flag is one bit of its own; a field is several bits read
    // as one number, as the low byte of syslocks.type, where 262 is 256 + 6; a code is the whole
    // value, so an event of 112 is one name and not the sum of its bits. The userstat pair shows
    // that bit 15 of a smallint counts in its sign-extended form: -32768 has a name and 32768 has
    // none.
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Out;
    } cases[] = {
        {{"syslocks.type", "262"}, "6 - shared page lock\n256 - blocking another process\n"},
        {{"syslocks.type", "779"},
         "11 - shared next-key lock\n256 - blocking another process\n512 - demand lock\n"},
        {{"syslocks.type", "1"}, "1 - exclusive table lock\n"},
        // No lock kind is 0 or above 11; what is left of the low byte is the field's value, which
        // has no name, shown once.
        {{"syslocks.type", "0"}, ""},
        {{"--leftover", "syslocks.type", "268"},
         "256 - blocking another process\n12 - (no name for this value)\n"},
        {{"sysusages.segmap", "3"}, "1 - system segment\n2 - default segment\n"},
        {{"sysusages.segmap", "7"}, "1 - system segment\n2 - default segment\n4 - log segment\n"},
        // A database's own segments have no names here.
        {{"--leftover", "sysusages.segmap", "12"}, "4 - log segment\n8 - (no flag for this bit)\n"},
        {{"sysloginroles.status", "0"}, "0 - role off by default at login\n"},
        {{"sysloginroles.status", "3"}, "1 - role on by default at login\n"},
        {{"sysobjects.userstat", "-32768"}, "-32768 - report procedure\n"},
        {{"sysobjects.userstat", "32768"}, ""},
        {{"sysservers.srvstatus2", "3"},
         "1 - fully qualified table names supported\n2 - reserved\n"},
        {{"sysencryptkeys.type", "0x50"}, "16 - key copy\n64 - recovery key copy\n"},
        // An audit event is one number; one the manual's table did not give names nothing.
        {{"sysaudits_01.event", "112"},
         "112 - login locked after the configured number of failed logins (login_locked)\n"},
        {{"sysaudits_08.event", "$49"},
         "73 - auditing enabled with sp_configure auditing (always audited)\n"},
        {{"sysaudits_04.event", "5"}, ""},
        {{"--leftover", "sysaudits_04.event", "5"}, "5 - (no name for this value)\n"},
        {{"--leftover", "sysaudits_02.event", "113"}, "113 - (no name for this value)\n"},
        {{"sysauditoptions.val", "3"}, "3 - on\n"},
        // Role 3 is in neither manual's list.
        {{"sysloginroles.srid", "15"}, "15 - webservices_role\n"},
        {{"--leftover", "sysloginroles.srid", "3"}, "3 - (no name for this value)\n"},
        {{"syslogins.lockreason", "2"},
         "2 - locked by the server: failed login attempts reached max failed logins\n"},
    };
    for (const auto& c : cases) {
        // The command goes in front of the case's own words, so an option such as --leftover comes
        // after "decode" and before the column.
        std::vector<std::string_view> args{"decode"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRunResult r = RunCli(args);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Args[0] << " " << c.Args.back();
    }
    // The built-in seven, then the shipped columns.
    const std::string list = RunCli({"list"}).Out;
    // The list has one line for each column: the seven built-in ones and 51 shipped ones. A column
    // added to the shipped files changes this number, and with it the 2058 in the last test.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 58) << list;
    EXPECT_NE(list.find("\tsyslocks.type\tsyslocks - type\t13\tsmallint\t"), std::string::npos);
}

TEST(CliCatalogue, SqlReadsTheMasterOnlyTablesFromMasterAndOrdersByTheKeys) {
    // The cases look at the end of the query alone, where the table and the sort order stand.
    // Tables kept in master or sybsecurity are read from there by default, and --database puts
    // another name in place of that one. Other tables get no database name unless the option gives
    // it.
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Ending;
    } cases[] = {
        {{"syslocks.type"}, "\nfrom master..syslocks\norder by spid, dbid, id\n"},
        {{"sysusages.segmap"}, "\nfrom master..sysusages\norder by dbid, lstart\n"},
        {{"sysloginroles.status"}, "\nfrom master..sysloginroles\norder by suid, srid\n"},
        {{"sysservers.srvstatus2"}, "\nfrom master..sysservers\norder by srvid, srvname\n"},
        {{"systhresholds.status"},
         "\nfrom systhresholds\norder by segment, free_space, proc_name\n"},
        {{"--database", "pubs2", "sysreferences.status"},
         "\nfrom pubs2..sysreferences\norder by constrid, tableid\n"},
        {{"syscomments.status"}, "\nfrom syscomments\norder by id, number, colid\n"},
        {{"sysencryptkeys.status"}, "\nfrom sysencryptkeys\norder by id, uid\n"},
        {{"sysencryptkeys.type"}, "\nfrom sysencryptkeys\norder by id, uid\n"},
        // sysobjects rows come by name; a shipped column adds the rest of its keys.
        {{"sysobjects.userstat"}, "\nfrom sysobjects\norder by name, id, type\n"},
        {{"sysobjects.sysstat2"}, "\nfrom sysobjects\norder by name\n"},
        {{"sysdatabases.status3"}, "\nfrom master..sysdatabases\norder by dbid, name\n"},
        // The codes: the transactions from master, the audit trail from sybsecurity.
        {{"systransactions.state"}, "\nfrom master..systransactions\norder by xactkey\n"},
        {{"--database", "mirror", "systransactions.state"},
         "\nfrom mirror..systransactions\norder by xactkey\n"},
        {{"syscoordinations.state"},
         "\nfrom master..syscoordinations\norder by xactkey, participant, owner\n"},
        {{"sysservers.srvclass"}, "\nfrom master..sysservers\norder by srvid, srvname\n"},
        {{"sysdevices.cntrltype"}, "\nfrom master..sysdevices\norder by name\n"},
        {{"sysaudits_01.eventmod"},
         "\nfrom sybsecurity..sysaudits_01\norder by eventtime, spid, sequence\n"},
        {{"sysaudits_08.eventmod"},
         "\nfrom sybsecurity..sysaudits_08\norder by eventtime, spid, sequence\n"},
        {{"--database", "audit2", "sysaudits_03.eventmod"},
         "\nfrom audit2..sysaudits_03\norder by eventtime, spid, sequence\n"},
        {{"sysaudits_01.event"},
         "\nfrom sybsecurity..sysaudits_01\norder by eventtime, spid, sequence\n"},
        {{"sysauditoptions.val"}, "\nfrom sybsecurity..sysauditoptions\norder by num, name\n"},
        {{"sysloginroles.srid"}, "\nfrom master..sysloginroles\norder by suid, srid\n"},
        {{"syslogins.lockreason"}, "\nfrom master..syslogins\norder by suid, name\n"},
        {{"sysprotects.action"},
         "\nfrom sysprotects\norder by id, action, grantor, uid, protecttype\n"},
        {{"sysdatabases.durability"}, "\nfrom master..sysdatabases\norder by dbid, name\n"},
    };
    // The endings start with a line break, so "from" must open its own line, and ends_with makes
    // sure that nothing follows the order by.
    for (const auto& c : cases) {
        std::vector<std::string_view> args{"sql", "--decode"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRunResult r = RunCli(args);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_TRUE(r.Out.ends_with(c.Ending)) << r.Out;
    }
    // The key columns come first in the select list and the decoded column after them, so a result
    // row can be traced to its source row.
    const std::string locks = RunCli({"sql", "--decode", "syslocks.type"}).Out;
    EXPECT_TRUE(locks.starts_with("select spid, dbid, id, type,\n")) << locks;
    // A field is compared as a whole under its mask. Testing the bits of 6 alone would not do: 7 &
    // 6 is also 6, so lock kind 7 would be named as kind 6 too.
    EXPECT_NE(locks.find("case when type & 255 = 6 then ', shared page lock' else char(31) end"),
              std::string::npos)
        << locks;
    // A flag of one bit is tested against its own mask, which is the same form with the value
    // equal to the mask.
    EXPECT_NE(locks.find("case when type & 256 = 256 then ', blocking another process'"),
              std::string::npos);
}

TEST(CliCatalogue, SqlUsesTheFilesKeysAndTestsAFieldByItsValue) {
    // Bit 0 is a field: 6 holds "timeouts enabled", its clear bit 0, which the test asks for too.
    EXPECT_EQ(RunCli({"sql", "sysservers.srvstatus", "6"}).Out, "srvstatus & 7 = 6\n");
    const TRunResult r = RunCli({"sql", "--decode", "sysservers.srvstatus"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(r.Out.starts_with("select srvid, srvname, srvstatus,\n")) << r.Out;
    // The two values of bit 0 give two separate tests, = 0 and = 1, and exactly one of them holds
    // for any number.
    EXPECT_NE(r.Out.find("case when srvstatus & 1 = 0 then ', timeouts enabled' else char(31)"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("case when srvstatus & 1 = 1 then ', timeouts disabled'"),
              std::string::npos);
    EXPECT_TRUE(r.Out.ends_with("\nfrom master..sysservers\norder by srvid, srvname\n")) << r.Out;
    EXPECT_TRUE(RunCli({"sql", "--decode", "syscolumns.status2"})
                    .Out.ends_with("\nfrom syscolumns\norder by id, colid, name\n"));
    // The lowest int is written as a subtraction because 2147483648, read before its minus sign,
    // is past the largest int. The brackets keep the subtraction together beside & and =.
    EXPECT_NE(RunCli({"sql", "--decode", "sysdatabases.status4"})
                  .Out.find("status4 & (-2147483647-1) = (-2147483647-1)"),
              std::string::npos);
}

// A scratch folder for files of the test's own making.
class CliCatalogueFiles : public testing::Test {
protected:
    // The random number in the name keeps runs at the same time out of each other's files.
    // GoogleTest makes a new fixture object for each test, so no file passes from one test to the
    // next.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("quillmark-cli-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Returns the full path in UTF-8, ready to be an argument. The name may hold folders, which
    // are made first, and a file already there is overwritten. Binary mode keeps the bytes as
    // given, without changed line ends on Windows, and the unnamed stream is closed at the end of
    // its statement, so a command can read the file at once.
    std::string Write(std::string_view name, std::string_view text) {
        const std::filesystem::path path = root_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return catalogue_files::Utf8FromPath(path);
    }

    // NAME/quillmark (on Windows NAME/Quillmark), the folder that holds the catalogue folder in
    // settings folder NAME.
    static std::string SettingsPart(std::string_view name) {
#ifdef _WIN32
        return std::string(name) + "/Quillmark";
#else
        return std::string(name) + "/quillmark";
#endif
    }

    // Set in SetUp and removed with all its contents in TearDown; the paths that Write returns are
    // of no use after that.
    std::filesystem::path root_;
};

constexpr std::string_view BadFile = "[[column]]\n"
                                     "table = \"sysservers\"\n"
                                     "column = \"srvstatus\"\n"
                                     "type = \"smallint\"\n"
                                     "[[column.flag]]\n"
                                     "mask = 32768\n"
                                     "description = \"\"\n";

TEST(CliCatalogue, TheFileThatTheWindowMustNotReadIsReadByTheCommandLine) {
    // The window's cases run again with this file in its way (window.qt.with_catalogues): it
    // must be a file the command line takes, replacing the built-in column.
    const TRunResult r =
        RunCli({"--catalogue", QUILLMARK_TEST_DATA "/catalogues/replaces-builtin.toml", "decode",
                "2", "-1"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // -1 has all its bits set and would print each flag of the column. A single line therefore
    // shows that the ten built-in flags are gone, while the index 2 still leads to the column.
    EXPECT_EQ(r.Out, "1 - read from a catalogue file\n");
}

TEST_F(CliCatalogueFiles, AFaultyFileStopsTheCommandWithEveryFault) {
    const std::string bad = Write("bad.toml", BadFile);
    // The reader goes on after the first fault, so that one run shows all there is to mend.
    const TRunResult r = RunCli({"--catalogue", bad, "decode", "sysservers.srvstatus", "1"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    // The faults come in file order, each with path, line and column, and a single line from the
    // command closes them. That line names the command that was run, here decode, in its advice
    // about --builtin-only.
    EXPECT_EQ(r.Err, bad +
                         ":6:8: mask 32768 does not fit the smallint column: a smallint shows "
                         "-32768 to 32767, its bit 15 sign-extended as -32768 (\"$FFFF8000\")\n" +
                         bad +
                         ":7:15: description is empty\n"
                         "quillmark-cli: decode: the catalogue files above are not used until "
                         "they are mended; 'quillmark-cli --builtin-only decode ...' uses the "
                         "built-in columns alone\n");
    // Commands that read no catalogue still run, and --builtin-only reads no file at all.
    EXPECT_EQ(RunCli({"--catalogue", bad, "help", "decode"}).Status, 0);
    EXPECT_EQ(RunCli({"--catalogue", bad, "decode", "--help"}).Status, 0);
    EXPECT_EQ(RunCli({"--catalogue", bad, "--builtin-only", "decode", "2", "4"}).Out,
              "4 - select into/bulkcopy\n");
}

TEST_F(CliCatalogueFiles, CheckSummarisesGoodFilesAndListsTheFaultsOfBadOnes) {
    const std::string bad = Write("bad.toml", BadFile);
    // The summary goes to the standard output and counts what the file itself holds: 1 flag in the
    // added column and 2 in the replacing one.
    const TRunResult good = RunCli({"catalogue", "check", OwnFile});
    EXPECT_EQ(good.Status, 0);
    EXPECT_EQ(good.Out,
              OwnFile + ": 2 columns, 3 flags (sysremotelogins.status, syslogins.status)\n");
    EXPECT_EQ(good.Err, "");

    // Whatever else is loaded, check reads only the files it is given.
    sources::TProcessEnvironment environment = TestEnvironment();
    // The faulty file is also put in the environment's list, where it would stop a command such as
    // decode. Here the good file must still get its summary.
    environment.CatalogueList = bad;
    const TRunResult both = RunCliIn(environment, {"catalogue", "check", bad, OwnFile});
    // One bad file makes the status 2 but does not hide the result of the good one: summaries and
    // faults go to different streams.
    EXPECT_EQ(both.Status, 2);
    EXPECT_EQ(both.Out,
              OwnFile + ": 2 columns, 3 flags (sysremotelogins.status, syslogins.status)\n");
    EXPECT_NE(both.Err.find(bad + ":6:8: mask 32768"), std::string::npos) << both.Err;
    EXPECT_NE(both.Err.find(bad + ":7:15: description is empty\n"), std::string::npos);

    const TRunResult missing =
        RunCli({"catalogue", "check", catalogue_files::Utf8FromPath(root_ / "no")});
    // A path that does not exist is reported without line and column, since no text was read.
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Err, catalogue_files::Utf8FromPath(root_ / "no") + ": no such file\n");
    // No file to check and an unknown word after "catalogue" are both errors in the command line,
    // with the same status 2.
    EXPECT_EQ(RunCli({"catalogue", "check"}).Status, 2);
    EXPECT_EQ(RunCli({"catalogue", "frob"}).Status, 2);
}

TEST_F(CliCatalogueFiles, TheUsersFolderAndTheVariableAreReadInTheirOrder) {
    sources::TProcessEnvironment environment = TestEnvironment();
#ifdef _WIN32
    environment.AppData = catalogue_files::Utf8FromPath(root_);
    const std::string user = "Quillmark/catalogues/mine.toml";
    const char separator = ';';
#else
    environment.XdgConfigHome = catalogue_files::Utf8FromPath(root_);
    const std::string user = "quillmark/catalogues/mine.toml";
    const char separator = ':';
#endif
    // Makes a catalogue file that describes the same bit of the same column each time and differs
    // only in the text, so the decoded text tells which file won. Each replaces the column whole.
    const auto file = [](std::string_view description) {
        return "[[column]]\ntable = \"sysservers\"\ncolumn = \"srvstatus\"\ntype = \"smallint\"\n"
               "[[column.flag]]\nmask = 1\ndescription = \"" +
               std::string(description) + "\"\n";
    };
    // The sources are added one at a time and stay in place, so each new result also shows that
    // the later source wins over the earlier ones.
    Write(user, file("from the user's folder"));
    EXPECT_EQ(RunCliIn(environment, {"decode", "sysservers.srvstatus", "1"}).Out,
              "1 - from the user's folder\n");
    // Files in the variable are read from left to right and the last one wins, so the result is
    // "b" and not "from the variable".
    environment.CatalogueList =
        Write("a.toml", file("from the variable")) + separator + Write("b.toml", file("b"));
    EXPECT_EQ(RunCliIn(environment, {"decode", "sysservers.srvstatus", "1"}).Out, "1 - b\n");
    // The option is read after the variable and the user's folder, both still set here, and so has
    // the last word.
    EXPECT_EQ(RunCliIn(environment, {"--catalogue", Write("c.toml", file("from the option")),
                                     "decode", "sysservers.srvstatus", "1"})
                  .Out,
              "1 - from the option\n");
}

TEST_F(CliCatalogueFiles, ExportedAndLoadedBackEveryColumnDecodesAsBefore) {
    // Three starting points: the shipped columns alone, with an overlay merged into them, and with
    // a file that replaces one column and adds another. The export must carry the merged result in
    // each.
    for (const std::vector<std::string_view>& options :
         {std::vector<std::string_view>{}, {"--catalogue", "15.0"}, {"--catalogue", OwnFile}}) {
        std::vector<std::string_view> exportArgs = options;
        exportArgs.insert(exportArgs.end(), {"catalogue", "export"});
        const TRunResult exported = RunCli(exportArgs);
        ASSERT_EQ(exported.Status, 0) << exported.Err;
        // The same name is used in each round, and Write overwrites the file, so a round reads its
        // own export.
        const std::string file = Write("export.toml", exported.Out);
        ASSERT_EQ(RunCli({"catalogue", "check", file}).Status, 0) << exported.Out;

        std::vector<std::string_view> listArgs = options;
        listArgs.push_back("list");
        std::istringstream list(RunCli(listArgs).Out);
        std::vector<std::string> values;
        // The fixed seed gives the same values on each run, so a failure can be repeated.
        std::mt19937 random(8);
        // One value for each of the 32 bits. The shift is done unsigned and then cast, so bit 31
        // is written as -2147483648, the form in which an int column shows it.
        for (int bit = 0; bit < 32; ++bit)
            values.push_back(std::to_string(static_cast<std::int32_t>(std::uint32_t{1} << bit)));
        for (int i = 0; i < 64; ++i)
            values.push_back(std::to_string(static_cast<std::int32_t>(random())));
        // The edges: 0 for fields that name their clear state, -1 for all bits at once, and the
        // two forms of bit 15. With the 32 single bits and the 64 random values, each column is
        // tried on 100 values.
        values.insert(values.end(), {"0", "-1", "-32768", "32768"});

        std::string line;
        int columns = 0;
        while (std::getline(list, line)) {
            // Cuts out the second tab-separated part, the qualified name. In
            // "2\tsysdatabases.status\t..." the tabs are at 1 and 21, so the part starts at 2 and
            // is 21 - 1 - 1 = 19 characters long.
            const std::string name = line.substr(
                line.find('\t') + 1, line.find('\t', line.find('\t') + 1) - line.find('\t') - 1);
            std::vector<std::string_view> before = options;
            // With --leftover the unnamed bits are compared too, so a flag lost in the export
            // shows on both counts. The arguments are views into name, file and values, which must
            // outlive the two runs.
            before.insert(before.end(), {"decode", "--leftover", name});
            // Nothing but the exported file beside the built-in columns: no shipped files.
            std::vector<std::string_view> after{"--catalogue", file, "decode", "--leftover", name};
            before.insert(before.end(), values.begin(), values.end());
            after.insert(after.end(), values.begin(), values.end());
            const TRunResult expected = RunCli(before);
            ASSERT_EQ(expected.Status, 0) << expected.Err;
            const TRunResult readBack = RunCliIn(sources::TProcessEnvironment{}, after);
            EXPECT_EQ(readBack.Status, 0) << readBack.Err;
            // Compared inside EXPECT_TRUE, so that a failure prints the column's name and not two
            // outputs of a hundred lines.
            EXPECT_TRUE(readBack.Out == expected.Out) << name << " decodes otherwise";
            ++columns;
        }
        // Guards against an empty list, with which the loop would compare nothing and the test
        // would still pass.
        EXPECT_GE(columns, 16);
    }
    // Naming columns exports those alone, each once.
    const TRunResult some =
        RunCli({"catalogue", "export", "sysservers.srvstatus", "3", "sysdatabases.status2"});
    EXPECT_EQ(some.Status, 0);
    const std::string file = Write("some.toml", some.Out);
    // 3 is the index of sysdatabases.status2, so that column is asked for twice and must be
    // written once. Its 12 flags and the 9 of sysservers.srvstatus make the 21.
    EXPECT_EQ(RunCli({"catalogue", "check", file}).Out,
              file + ": 2 columns, 21 flags (sysservers.srvstatus, sysdatabases.status2)\n");
    // An unknown column is an error rather than an empty export.
    EXPECT_EQ(RunCli({"catalogue", "export", "nosuch.column"}).Status, 2);
}

// Windows PowerShell 5.1's "catalogue export > mine.toml" writes UTF-16 LE with a byte-order
// mark and CR LF line ends: that file loads as the one cmd.exe writes.
TEST_F(CliCatalogueFiles, AnExportAsWindowsPowerShellRedirectsItLoads) {
    const TRunResult exported = RunCli({"catalogue", "export"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    std::string crlf;
    // Puts a carriage return before each line feed while the text is still UTF-8; the change to
    // two-byte units comes after.
    for (const char c : exported.Out)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // FF FE is the byte-order mark U+FEFF written low byte first, which tells the reader the order
    // of all the units that follow.
    std::string bytes = "\xFF\xFE";
    // Writes the low byte first, then the high one: a line feed, U+000A, becomes 0A 00.
    for (const char16_t unit : text::Utf8ToUtf16(crlf))
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    const std::string utf8 = Write("cmd.toml", exported.Out);
    const std::string utf16 = Write("powershell.toml", bytes);
    const TRunResult check = RunCli({"catalogue", "check", utf16});
    ASSERT_EQ(check.Status, 0) << check.Err;
    // Each summary starts with its file's path, and the two paths differ, so both are cut off
    // before the counts and column names are compared.
    EXPECT_EQ(check.Out.substr(utf16.size()),
              RunCli({"catalogue", "check", utf8}).Out.substr(utf8.size()));
    const TRunResult decoded =
        RunCliIn(sources::TProcessEnvironment{},
                 {"--catalogue", utf16, "decode", "sysdevices.status", "-1"});
    // -1 sets all the bits, so the comparison covers the flags of this column together, read once
    // from the UTF-16 file and once without it.
    EXPECT_EQ(decoded.Out, RunCli({"decode", "sysdevices.status", "-1"}).Out);
}

// One rule for the user's settings folder ($XDG_CONFIG_HOME, %APPDATA%): settings that lead to no
// folder, for any reason, are as if not set, quietly (a 300-byte name stopped every command with
// exit status 2, a file was passed over); a catalogue folder in real settings that exists but
// cannot be listed, or holds a NAME.toml that is no regular file, is a fault, exit status 2.
TEST_F(CliCatalogueFiles, SettingsThatLeadToNoFolderAreAsIfNotSet) {
    const std::filesystem::path file = Write("a-file", "not a folder\n");
    // Common file systems allow 255 bytes in one name, so looking up this one ends in an error of
    // its own and not in a plain "not found".
    const std::string longName(300, 'x');
    // Settings is a function so that a case makes its files when its turn comes. Status 0 stands
    // for settings passed over in silence, 2 for a fault that stops the command.
    const struct {
        std::string_view Case;
        std::function<std::filesystem::path()> Settings;
        int Status;
    } cases[] = {
        {"nothing there", [&] { return root_ / "missing"; }, 0},
        {"a file", [&] { return std::filesystem::path(file); }, 0},
        {"a folder under a file", [&] { return std::filesystem::path(file) / "sub"; }, 0},
        {"a name of 300 bytes", [&] { return root_ / longName; }, 0},
        {"a folder under a name of 300 bytes", [&] { return root_ / longName / "sub"; }, 0},
#ifndef _WIN32
        {"a named pipe",
         [&] {
             // Opening a pipe for reading waits until something opens it for writing, and nothing
             // does here. A command that tried to read it would hang instead of failing.
             const std::filesystem::path pipe = root_ / "pipe";
             // EXPECT_EQ and not ASSERT_EQ: the latter returns without a value, which does not
             // compile in a function that returns a path.
             EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
             return pipe;
         },
         0},
#endif
        {"a catalogue folder that is a file",
         [&] {
             // The settings folder is real here, since Write makes the folders above the file. The
             // fault lies one step further in, where a file has the name of the catalogue folder.
             Write(SettingsPart("file-folder") + "/catalogues", "not a folder\n");
             return root_ / "file-folder";
         },
         2},
        {"a catalogue folder holding a folder named x.toml",
         [&] {
             // create_directories makes the last part a folder as well, so the catalogue folder
             // can be listed but its x.toml cannot be read as a file.
             std::filesystem::create_directories(root_ / SettingsPart("entry") / "catalogues" /
                                                 "x.toml");
             return root_ / "entry";
         },
         2},
    };
    // What the command prints without the settings that the cases add. Settings that are passed
    // over must give the same text, so the shipped columns are still in use.
    const TRunResult plain = RunCli({"decode", "sysservers.srvstatus", "-1"});
    for (const auto& c : cases) {
        sources::TProcessEnvironment environment = TestEnvironment();
#ifdef _WIN32
        environment.AppData = catalogue_files::Utf8FromPath(c.Settings());
#else
        environment.XdgConfigHome = catalogue_files::Utf8FromPath(c.Settings());
#endif
        const TRunResult r = RunCliIn(environment, {"decode", "sysservers.srvstatus", "-1"});
        EXPECT_EQ(r.Status, c.Status) << c.Case << "\n" << r.Err;
        // Passing over must be silent: the output is unchanged and the error stream empty. A fault
        // does the opposite, with no decoded text and a message that says which folder is meant.
        if (c.Status == 0) {
            EXPECT_EQ(r.Out, plain.Out) << c.Case;
            EXPECT_EQ(r.Err, "") << c.Case;
        } else {
            EXPECT_EQ(r.Out, "") << c.Case;
            EXPECT_NE(r.Err.find("user catalogue folder, "), std::string::npos) << r.Err;
        }
    }
}

// A field's value that no row names is left over once, as that value, in every form decode
// writes and in what the page shows: the lock kind 12 of syslocks.type was "4 - (no flag for this
// bit)" and "8 - ...", bits of a field read as flags.
TEST_F(CliCatalogueFiles, AFieldsValueWithoutANameIsLeftOverOnce) {
    // Mask 15 is a field of four bits with names for the values 1 and 2 alone, and 256 is a plain
    // flag. Values of the low four bits from 3 to 15 therefore have no name, and bit 9 belongs to
    // nothing.
    const std::string file = Write("fields.toml", "[[column]]\ntable = \"t\"\ncolumn = \"s\"\n"
                                                  "type = \"int\"\n"
                                                  "[[column.flag]]\nmask = 15\nvalue = 1\n"
                                                  "description = \"kind one\"\n"
                                                  "[[column.flag]]\nmask = 15\nvalue = 2\n"
                                                  "description = \"kind two\"\n"
                                                  "[[column.flag]]\nmask = 256\n"
                                                  "description = \"flag\"\n");
    const sources::TProcessEnvironment alone;
    // Runs a command with the file as its one extra catalogue, in an environment where nothing is
    // set. The arguments are taken by value, so the option can be put in front without touching
    // the caller's list.
    const auto run = [&](std::vector<std::string_view> args, std::string input = {}) {
        args.insert(args.begin(), {"--catalogue", file});
        return RunCliIn(alone, args, std::move(input), true);
    };
    // 780: the flag, 12 in the field, and bit 9.
    EXPECT_EQ(run({"decode", "--leftover", "t.s", "780"}).Out,
              "256 - flag\n12 - (no name for this value)\n512 - (no flag for this bit)\n");
    // The form with one line for each value. The named flag comes first, then the field's unnamed
    // value, then the loose bit, in the order of the longer form above.
    const std::string line =
        "780\tflag, 12 - (no name for this value), 512 - (no flag for this bit)\n";
    // Two values are enough to switch to the one-line form, and an equal value given twice is
    // printed twice. Values read from the input use that form even when there is just one.
    EXPECT_EQ(run({"decode", "--leftover", "t.s", "780", "780"}).Out, line + line);
    EXPECT_EQ(run({"decode", "--leftover", "t.s", "-"}, "780\n").Out, line);
    // A named value explains the field, and a field whose bits are all clear sets none to explain.
    EXPECT_EQ(run({"decode", "--leftover", "t.s", "258"}).Out, "2 - kind two\n256 - flag\n");
    EXPECT_EQ(run({"decode", "--leftover", "t.s", "256"}).Out, "256 - flag\n");

    // The field's entry gives the mask 15 beside the value 12, since the value alone would not
    // show which bits were read. The loose bit has no "value": there it equals the mask.
    const nlohmann::json expected = nlohmann::json::parse(
        R"json([{"mask": 15, "pattern": "0x0000000F", "value": 12,
             "description": "(no name for this value)"},
            {"mask": 512, "pattern": "0x00000200", "description": "(no flag for this bit)"}])json");
    // at() throws if "leftover" is missing, so a missing part fails the test rather than being
    // compared as null.
    EXPECT_EQ(nlohmann::json::parse(run({"decode", "--json", "--leftover", "t.s", "780"}).Out)
                  .at("leftover"),
              expected);
    EXPECT_EQ(
        nlohmann::json::parse(run({"decode", "--json", "--leftover", "t.s", "-"}, "780\n").Out)
            .at("leftover"),
        expected);

    const catalogue_files::TCatalogueFileResult read =
        catalogue_files::ReadCatalogueFile(file, "fields.toml");
    // An assertion, because the next statement reaches into read.File, which is usable only if the
    // file was read without faults.
    ASSERT_TRUE(read.Ok());
    // The page's document holds the same two leftovers as finished lines of text, not as objects
    // with mask and value.
    EXPECT_EQ(nlohmann::json::parse(operations::ValueViewDocument(read.File->Columns.at(0), "780"))
                  .at("leftover"),
              nlohmann::json({"12 - (no name for this value)", "512 - (no flag for this bit)"}));
}

// A flag or code that fits many rows, or none, names ten of them and counts the rest, as lists of
// columns do: one column of 18,784 codes printed 18,785 lines.
TEST_F(CliCatalogueFiles, LongListsOfFlagsAndCodesNameTenAndCountTheRest) {
    // A column of kind "code" has rows with a value and no mask, since a row stands for the whole
    // number. The descriptions "code 0" to "code 1999" all contain the word "code", which gives
    // the case that fits 2000 rows.
    std::string text = "[[column]]\ntable = \"tcodes\"\ncolumn = \"action\"\nkind = \"code\"\n"
                       "type = \"int\"\n";
    for (int i = 0; i < 2000; ++i)
        text += "[[column.flag]]\nvalue = " + std::to_string(i) + "\ndescription = \"code " +
                std::to_string(i) + "\"\n";
    const std::string file = Write("codes.toml", text);
    const sources::TProcessEnvironment alone;
    // The list must be cut in the same way for a word that fits nothing, a word that fits too much
    // and a number that is no code, and for columns from a file, shipped or built in. In the sql
    // case the complaint is about 5000: "code 1" is taken, although "code 10" contains it too.
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Column;
        std::string_view Heading;
    } cases[] = {
        {{"--catalogue", file, "encode", "tcodes.action", "nomatch"},
         "tcodes.action",
         "no code of tcodes.action matches 'nomatch'; its codes are:"},
        {{"--catalogue", file, "encode", "tcodes.action", "code"},
         "tcodes.action",
         "'code' fits 2000 codes of tcodes.action; give more of the description or the value:"},
        {{"--catalogue", file, "sql", "--any", "tcodes.action", "code 1", "5000"},
         "tcodes.action",
         "'5000' is not a code of tcodes.action; its codes are:"},
        {{"encode", "sysprotects.action", "nomatch"},
         "sysprotects.action",
         "no code of sysprotects.action matches 'nomatch'; its codes are:"},
        {{"encode", "sysdatabases.status2", "nomatch"},
         "sysdatabases.status2",
         "no flag of sysdatabases.status2 matches 'nomatch'; its flags are:"},
    };
    for (const auto& c : cases) {
        // The cases with the file run in the empty environment, so the file is the one thing
        // added. The others run like the rest of the tests.
        const bool withFile = c.Args.front() == "--catalogue";
        const TRunResult r = withFile ? RunCliIn(alone, c.Args) : RunCli(c.Args);
        EXPECT_EQ(r.Status, 2) << r.Err;
        const std::vector<std::string> lines = Lines(r.Err);
        // Twelve lines are the heading, ten rows and the line with the count. An assertion, since
        // the checks below use the first and last line.
        ASSERT_EQ(lines.size(), 12u) << r.Err;
        EXPECT_TRUE(lines.front().ends_with(c.Heading)) << lines.front();
        // Every row but the ten listed is counted, as `list` shows them.
        const TRunResult listed = withFile
                                      ? RunCliIn(alone, {"--catalogue", file, "list", c.Column})
                                      : RunCli({"list", c.Column});
        // The count is worked out from what list prints and not fixed here: 2000 codes leave 1990,
        // and the 12 flags of sysdatabases.status2 leave 2.
        EXPECT_EQ(lines.back(), "  and " + std::to_string(Lines(listed.Out).size() - 10) +
                                    " more (see quillmark-cli list " + std::string(c.Column) + ")");
    }
    // Ten rows or fewer are all named, with nothing counted.
    const TRunResult ten = RunCli({"encode", "sysdatabases.status", "nomatch"});
    // sysdatabases.status has exactly ten flags, the largest number that needs no count: the
    // heading and ten rows make eleven lines.
    EXPECT_EQ(Lines(ten.Err).size(), 11u) << ten.Err;
    EXPECT_EQ(ten.Err.find(" more (see"), std::string::npos) << ten.Err;
}

// With 2,000 tables of one column name, a message names ten candidates and counts the rest,
// as does a suggestion for a mistyped one: one line of 28 kB was no help.
TEST_F(CliCatalogueFiles, LongListsOfCandidatesNameTenAndCountTheRest) {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        char table[16];
        // Four digits with leading zeros give all the names the same length, from t0000 to t1999.
        // The mistyped name below relies on that, as it has one digit too few.
        std::snprintf(table, sizeof table, "t%04d", i);
        text += "[[column]]\ntable = \"" + std::string(table) +
                "\"\ncolumn = \"status\"\ntype = \"int\"\n"
                "[[column.flag]]\nmask = 1\ndescription = \"d\"\n";
    }
    const std::string file = Write("many.toml", text);
    // Nothing but the built-in and the compiled-in shipped columns beside the file: no files of
    // the user's.
    const sources::TProcessEnvironment alone;
    // "status" without a table fits 4 built-in, 9 shipped and 2000 columns of the file, 2013 in
    // all. Ten are named, so 2003 are left to count; sysreferences.status is the tenth, the sixth
    // of the shipped ones.
    const TRunResult bare = RunCliIn(alone, {"--catalogue", file, "decode", "status", "1"});
    EXPECT_EQ(bare.Status, 2);
    // The four built-in columns named status come first.
    EXPECT_NE(bare.Err.find(": name its table too: sysconstraints.status, sysdatabases.status, "
                            "sysdevices.status, sysindexes.status, "),
              std::string::npos)
        << bare.Err;
    // Then the nine shipped ones, then the file's.
    EXPECT_NE(bare.Err.find(", sysreferences.status and 2003 more (see quillmark-cli list)\n"),
              std::string::npos)
        << bare.Err;
    // A limit on the whole message, so that it stays short however many columns fit.
    EXPECT_LT(bare.Err.size(), 400u) << bare.Err;

    // 29 tables are one insertion away from t000: t0000 to t0009, t0010 to t0090, t0100 to
    // t0900, t1000.
    const TRunResult typo = RunCliIn(alone, {"--catalogue", file, "decode", "t000.status", "1"});
    EXPECT_EQ(typo.Status, 2);
    // The suggestions start at t0000 and the tenth is t0009, so they come in the order of the
    // file.
    EXPECT_NE(typo.Err.find("; did you mean 't0000.status', "), std::string::npos) << typo.Err;
    // Of the 29 near names, 10 + 9 + 9 + 1, ten are shown and 19 counted. The 2058 columns are the
    // 2000 of the file and the 58 that list shows without it.
    EXPECT_NE(
        typo.Err.find("'t0009.status' and 19 more (see quillmark-cli list)? (see 'quillmark-cli "
                      "list' for the 2058 columns)\n"),
        std::string::npos)
        << typo.Err;
}

} // namespace
} // namespace quillmark::cli
