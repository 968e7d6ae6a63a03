// Reading and checking catalogue files: what a good file gives, and the fault each bad one gets,
// with where it stands.
#include "CatalogueText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmark::files {
namespace {

constexpr std::string_view GoodFile = R"(name = "Servers"
[[column]]
table = "sysservers"
column = "srvstatus"
type = "smallint"
keys = ["srvid", "srvname"]
source = "RM 12.5"
[[column.flag]]
mask = 1
value = 0
description = "timeouts enabled"
[[column.flag]]
mask = "0x1"
description = "timeouts disabled"
[[column.flag]]
mask = "$FFFF8000"
description = "bit 15, sign-extended"
)";

TEST(CatalogueFile, GoodFileGivesItsColumnsWithTheirOrigin) {
    const TCatalogueFileResult result = ParseCatalogueText(GoodFile, "servers.toml");
    ASSERT_TRUE(result.Ok()) << FaultsText(result.Faults);
    ASSERT_EQ(result.File->Columns.size(), 1u);
    const TStatusColumn& column = result.File->Columns[0];
    EXPECT_EQ(result.File->Name, "Servers");
    EXPECT_EQ(column.QualifiedName(), "sysservers.srvstatus");
    EXPECT_EQ(column.Type, TColumnType::Smallint);
    EXPECT_EQ(column.Keys, (std::vector<std::string>{"srvid", "srvname"}));
    EXPECT_EQ(column.Origin, "servers.toml");
    EXPECT_EQ(column.Name, "Servers");
    EXPECT_EQ(column.Source, "RM 12.5");
    EXPECT_EQ(column.Flags, (std::vector<TStatusFlag>{{1, 0, "timeouts enabled"},
                                                      {1, 1, "timeouts disabled"},
                                                      {-32768, -32768, "bit 15, sign-extended"}}));
}

// A column of the given type holding one flag whose lines are `flag`, for the flag-level cases.
std::string OneFlag(std::string_view type, std::string_view flag) {
    return "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"" + std::string(type) +
           "\"\n[[column.flag]]\n" + std::string(flag) + "\n";
}

struct TFaultCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Faults; // FaultText of each, in order
};

// Names the case in a failure message instead of dumping its bytes.
void PrintTo(const TFaultCase& fault, std::ostream* out) {
    *out << fault.Name;
}

class CatalogueFileFaults : public testing::TestWithParam<TFaultCase> {};

TEST_P(CatalogueFileFaults, AreReportedWhereTheyStandAndNothingIsLoaded) {
    const TCatalogueFileResult result = ParseCatalogueText(GetParam().Text, "f.toml");
    EXPECT_FALSE(result.File.has_value());
    std::vector<std::string> faults;
    for (const TFileFault& fault : result.Faults)
        faults.push_back(FaultText(fault));
    EXPECT_EQ(faults, GetParam().Faults);
}

const std::string Smallint = "smallint";

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueFileFaults,
    testing::Values(
        TFaultCase{"syntax",
                   "[[column]\n",
                   {"f.toml:1:10: TOML syntax: Error while parsing table header: expected ']', "
                    "saw '\\n'"}},
        // The parser misbehaves on some of these; valid TOML never has them there.
        TFaultCase{"outside_ascii_outside_strings",
                   "name = \"\u00e9\"  # \u00e9\n\u047b = 1\n",
                   {"f.toml:2:1: TOML syntax: a character outside ASCII may stand only in a "
                    "string or a comment"}},
        TFaultCase{"outside_ascii_in_literal_string",
                   OneFlag("int", "mask = 1\ndescription = 'caf\u00e9'"),
                   {"f.toml:7:19: a character outside ASCII in a 'literal string': write this "
                    "text as a \"basic string\""}},
        // Columns count characters of the file as written, escapes or not.
        TFaultCase{"column_after_text_outside_ascii",
                   OneFlag("int", "mask = 1\ndescription = \"\u00e9\u00e9\u00e9\" mask = 2"),
                   {"f.toml:7:21: TOML syntax: Error while parsing key-value pair: expected a "
                    "comment or whitespace, saw 'm'"}},
        TFaultCase{"control_in_comment",
                   std::string("# a\x01") + "b\n",
                   {"f.toml:1:4: TOML syntax: a control character in a comment"}},
        TFaultCase{"no_column",
                   "name = \"x\"\n",
                   {"f.toml:1:1: no [[column]] table: the file describes no column"}},
        TFaultCase{"unknown_top_key",
                   "nmae = \"x\"\n" + OneFlag("int", "mask = 1\ndescription = \"d\""),
                   {"f.toml:1:1: unknown key 'nmae' at the top of the file (a catalogue file "
                    "holds name and [[column]] tables)"}},
        TFaultCase{"unknown_column_and_flag_keys",
                   "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"int\"\nkey = [\"a\"]\n"
                   "[[column.flag]]\nmask = 1\ndescripton = \"d\"\n",
                   {"f.toml:5:1: unknown key 'key' in [[column]] (a column holds table, column, "
                    "type, keys, source and [[column.flag]])",
                    "f.toml:6:1: missing description (the flag's meaning, one line)",
                    "f.toml:8:1: unknown key 'descripton' in [[column.flag]] (a flag holds mask, "
                    "value and description)"}},
        TFaultCase{"missing_everything",
                   "[[column]]\nsource = \"s\"\n",
                   {"f.toml:1:1: missing table (the system table, such as sysservers)",
                    "f.toml:1:1: missing column (the status column, such as srvstatus)",
                    "f.toml:1:1: missing type (tinyint, smallint or int)",
                    "f.toml:1:1: missing the flag list ([[column.flag]] tables)"}},
        TFaultCase{"bad_type",
                   OneFlag("bigint", "mask = 1\ndescription = \"d\""),
                   {"f.toml:4:8: type must be tinyint, smallint or int, not 'bigint'"}},
        TFaultCase{"mask_zero",
                   OneFlag("int", "mask = 0\ndescription = \"d\""),
                   {"f.toml:6:8: mask 0 has no bits; a flag needs at least one"}},
        TFaultCase{"mask_missing",
                   OneFlag("int", "description = \"d\""),
                   {"f.toml:5:1: missing mask (the flag's bits)"}},
        TFaultCase{"tinyint_bit_8",
                   OneFlag("tinyint", "mask = 256\ndescription = \"d\""),
                   {"f.toml:6:8: mask 256 does not fit the tinyint column: a tinyint holds 0 to "
                    "255"}},
        TFaultCase{"smallint_bit_15_positive",
                   OneFlag(Smallint, "mask = 32768\ndescription = \"d\""),
                   {"f.toml:6:8: mask 32768 does not fit the smallint column: a smallint shows "
                    "-32768 to 32767, its bit 15 sign-extended as -32768 (\"$FFFF8000\")"}},
        TFaultCase{"mask_beyond_32_bits",
                   OneFlag("int", "mask = 0xFFFF8000\ndescription = \"d\""),
                   {"f.toml:6:8: mask 4294934528 is outside the 32-bit range -2147483648 to "
                    "2147483647; write a pattern as a string, such as \"$FFFF8000\""}},
        TFaultCase{"mask_not_a_number",
                   OneFlag("int", "mask = \"12x\"\ndescription = \"d\""),
                   {"f.toml:6:8: mask '12x' is not a number (decimal, or hexadecimal after $ or "
                    "0x, at most eight digits)"}},
        TFaultCase{"mask_wrong_kind",
                   OneFlag("int", "mask = 1.5\ndescription = \"d\""),
                   {"f.toml:6:8: mask must be an integer or a string such as \"0x80\""}},
        TFaultCase{"value_outside_mask",
                   OneFlag("int", "mask = 1\nvalue = 3\ndescription = \"d\""),
                   {"f.toml:7:9: value 3 has bits outside its mask 1"}},
        TFaultCase{"duplicate_row",
                   OneFlag("int", "mask = 2\ndescription = \"a\"\n[[column.flag]]\nmask = "
                                  "\"0x2\"\nvalue = 2\ndescription = \"b\""),
                   {"f.toml:8:1: a second flag with mask 2 and value 2 (the first is at line 5)"}},
        TFaultCase{"column_twice",
                   OneFlag("int", "mask = 1\ndescription = \"a\"") +
                       OneFlag("int", "mask = 1\ndescription = \"a\""),
                   {"f.toml:8:1: t.c is described twice in this file (first at line 1)"}},
        TFaultCase{"empty_description",
                   OneFlag("int", "mask = 1\ndescription = \"\""),
                   {"f.toml:7:15: description is empty"}},
        TFaultCase{"long_description",
                   OneFlag("int", "mask = 1\ndescription = \"" + std::string(201, 'x') + "\""),
                   {"f.toml:7:15: description is 201 bytes long, more than 200"}},
        TFaultCase{"control_in_description",
                   OneFlag("int", "mask = 1\ndescription = \"a\\u001b[31mred\""),
                   {"f.toml:7:15: description holds the control character U+001B: it must be "
                    "one line of plain text"}},
        TFaultCase{"c1_control_in_description",
                   OneFlag("int", "mask = 1\ndescription = \"a\\u0085b\""),
                   {"f.toml:7:15: description holds the control character U+0085: it must be "
                    "one line of plain text"}},
        TFaultCase{"not_utf8",
                   OneFlag("int", "mask = 1\ndescription = \"caf\xE9\""),
                   {"f.toml:7:19: TOML syntax: not valid UTF-8"}},
        TFaultCase{"table_not_identifier",
                   "[[column]]\ntable = \"sysservers; drop table x\"\ncolumn = \"c\"\ntype = "
                   "\"int\"\nkeys = [\"id\", \"id\", \"a b\"]\n[[column.flag]]\nmask = 1\n"
                   "description = \"d\"\n",
                   {"f.toml:2:9: table must be a plain identifier (a letter or _, then letters, "
                    "digits, _, @, # or $, at most 255 bytes), not 'sysservers; drop table x'",
                    "f.toml:5:15: key 'id' is given twice",
                    "f.toml:5:21: a key must be a plain identifier (a letter or _, then letters, "
                    "digits, _, @, # or $, at most 255 bytes), not 'a b'"}},
        TFaultCase{"empty_flag_list",
                   "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"int\"\nflag = []\n",
                   {"f.toml:5:8: flag must be a list of [[column.flag]] tables, at least one"}}),
    [](const testing::TestParamInfo<TFaultCase>& info) { return std::string(info.param.Name); });

TEST(CatalogueFile, LineEndsAndCommentsChangeNothing) {
    std::string crlf;
    for (const char c : GoodFile)
        crlf += c == '\n' ? std::string("  # a comment, \u00e9 \"'\r\n") : std::string(1, c);
    const TCatalogueFileResult plain = ParseCatalogueText(GoodFile, "servers.toml");
    const TCatalogueFileResult commented = ParseCatalogueText(crlf, "servers.toml");
    ASSERT_TRUE(commented.Ok()) << FaultsText(commented.Faults);
    EXPECT_EQ(commented.File->Columns, plain.File->Columns);
}

TEST(CatalogueFile, AByteOrderMarkAtTheStartIsNoPartOfTheFile) {
    const std::string bom = "\xEF\xBB\xBF";
    const TCatalogueFileResult plain = ParseCatalogueText(GoodFile, "servers.toml");
    const TCatalogueFileResult marked =
        ParseCatalogueText(bom + std::string(GoodFile), "servers.toml");
    ASSERT_TRUE(marked.Ok()) << FaultsText(marked.Faults);
    EXPECT_EQ(marked.File->Columns, plain.File->Columns);

    // Columns count from the first character after the mark, as an editor shows them.
    const TCatalogueFileResult typo = ParseCatalogueText(bom + "nme = \"x\"\n", "typo.toml");
    ASSERT_FALSE(typo.Ok());
    EXPECT_EQ(FaultText(typo.Faults.front()).substr(0, 13), "typo.toml:1:1");

    // Only at the very start: one further on is no white space TOML knows.
    const TCatalogueFileResult inside =
        ParseCatalogueText(std::string(GoodFile) + bom, "late.toml");
    EXPECT_FALSE(inside.Ok());
}

TEST(CatalogueFile, EveryFaultOfAFileIsReportedAtOnceUpToALimit) {
    std::string text = "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"int\"\n";
    for (int i = 0; i < 80; ++i)
        text += "[[column.flag]]\nmask = 0\ndescription = \"d\"\n";
    const TCatalogueFileResult result = ParseCatalogueText(text, "many.toml");
    ASSERT_EQ(result.Faults.size(), MaxFaultsShown + 1);
    EXPECT_EQ(FaultText(result.Faults.front()),
              "many.toml:6:8: mask 0 has no bits; a flag needs at least one");
    EXPECT_EQ(FaultText(result.Faults.back()), "many.toml: 30 more faults not shown");
}

TEST(CatalogueFile, HugeOrDeepInputIsRefusedWithoutCrashing) {
    const std::string huge(MaxCatalogueFileBytes + 1, '#');
    const TCatalogueFileResult big = ParseCatalogueText(huge, "big.toml");
    ASSERT_EQ(big.Faults.size(), 1u);
    EXPECT_EQ(FaultText(big.Faults[0]),
              "big.toml: is 1048577 bytes, more than the 1048576 a catalogue file may have");

    const std::string deep = "a = " + std::string(100000, '[') + std::string(100000, ']') + "\n";
    const TCatalogueFileResult nested = ParseCatalogueText(deep, "deep.toml");
    EXPECT_FALSE(nested.Ok());
}

// A fault quotes what the file held as every message quotes outside text: a key, a type or a
// file name with a direction override or a zero-width space never reaches the terminal raw.
TEST(CatalogueFile, FaultsQuoteTheFilesTextAsEveryMessageDoes) {
    struct TQuotedCase {
        std::string Text;
        std::string_view Shown;
    };
    const std::string column = "[[column]]\ntable = \"t\"\ncolumn = \"c\"\n";
    const std::string flag = "[[column.flag]]\nmask = 1\ndescription = \"d\"\n";
    const std::vector<TQuotedCase> cases{
        {column +
             "type = \"int\"\n\"a\xE2\x80\xAE"
             "b\" = 1\n" +
             flag,
         "unknown key 'a\\u202Eb'"},
        {column + "type = \"in\xE2\x80\x8Bt\"\n" + flag, "not 'in\\u200Bt'"},
        {column + "type = \"int\"\nkeys = [\"k\xE2\x81\xA6\"]\n" + flag, "not 'k\\u2066'"},
    };
    for (const TQuotedCase& c : cases) {
        const TCatalogueFileResult result = ParseCatalogueText(c.Text, "ours\xE2\x80\x8F.toml");
        ASSERT_FALSE(result.Ok()) << c.Shown;
        const std::string text = FaultsText(result.Faults);
        EXPECT_NE(text.find(c.Shown), std::string::npos) << text;
        EXPECT_TRUE(text.starts_with("ours\\u200F.toml:")) << text;
        EXPECT_EQ(text.find("\xE2\x80"), std::string::npos) << text;
        EXPECT_EQ(text.find("\xE2\x81"), std::string::npos) << text;
    }
}

} // namespace
} // namespace quillmark::files
