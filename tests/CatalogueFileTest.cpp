// Reading and checking catalogue files: what a good file gives, and the fault each bad one gets,
// with where it stands.
#include "catalogue_files/CatalogueText.h"
#include "catalogue_files/TomlPrecheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmark::catalogue_files {
namespace {

// A file without faults, which later tests rewrite and compare with. Its three flags read
// differently: an explicit value 0, for the bit being clear; a mask with no value, which then
// serves as the value too; and a pattern whose upper bits are set. Keep it plain ASCII, because
// Wide widens it byte by byte; keep multi-line strings out, because
// LineEndsAndCommentsChangeNothing puts a comment before each line end; and keep the line end at
// its close.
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

// Follows one text to its column, field by field. The second argument comes back as the Origin,
// while the file's own name key fills both File->Name and the column's Name.
TEST(CatalogueFile, GoodFileGivesItsColumnsWithTheirOrigin) {
    const TCatalogueFileResult result = ParseCatalogueText(GoodFile, "servers.toml");
    ASSERT_TRUE(result.Ok()) << FaultsText(result.Faults);
    ASSERT_EQ(result.File->Columns.size(), 1u);
    const catalogue::TStatusColumn& column = result.File->Columns[0];
    EXPECT_EQ(result.File->Name, "Servers");
    EXPECT_EQ(column.QualifiedName(), "sysservers.srvstatus");
    EXPECT_EQ(column.Type, catalogue::TColumnType::Smallint);
    EXPECT_EQ(column.Keys, (std::vector<std::string>{"srvid", "srvname"}));
    EXPECT_EQ(column.Origin, "servers.toml");
    EXPECT_EQ(column.Name, "Servers");
    EXPECT_EQ(column.Source, "RM 12.5");
    // Each flag is mask, value, description, in the order of the file. "0x1" without a value gives
    // 1 and 1. "$FFFF8000" is read as a 32-bit pattern in two's complement: 0xFFFF8000 is
    // 4294934528, and less 4294967296 that is -32768, which is how a smallint with only bit 15 set
    // looks once widened to int.
    EXPECT_EQ(column.Flags,
              (std::vector<catalogue::TStatusFlag>{{1, 0, "timeouts enabled"},
                                                   {1, 1, "timeouts disabled"},
                                                   {-32768, -32768, "bit 15, sign-extended"}}));
}

// A code column: each row a whole value, no mask.
TEST(CatalogueFile, ACodeColumnGivesOneRowPerValue) {
    // The value is given once as a number and once as a string, and 0 is a code like any other
    // here, whereas the case mask_zero shows a flag's mask of 0 refused.
    const TCatalogueFileResult result = ParseCatalogueText(R"([[column]]
table = "sysprotects"
column = "protecttype"
kind = "code"
type = "tinyint"
[[column.flag]]
value = 1
description = "granted"
[[column.flag]]
value = "0x0"
description = "granted with grant option"
)",
                                                           "codes.toml");
    ASSERT_TRUE(result.Ok()) << FaultsText(result.Faults);
    // No size check comes before this, so at() is used: an empty list throws and fails the test,
    // where [] would read past the end.
    const catalogue::TStatusColumn& column = result.File->Columns.at(0);
    EXPECT_EQ(column.Kind, catalogue::TColumnKind::Code);
    // The rows hold CodeMask although the text gives no mask, so codes and flags share the one
    // TStatusFlag type. They stay in the order of the file, 1 before 0, not sorted by value.
    EXPECT_EQ(column.Flags, (std::vector<catalogue::TStatusFlag>{
                                {catalogue::CodeMask, 1, "granted"},
                                {catalogue::CodeMask, 0, "granted with grant option"}}));
    // Without kind, a column holds flags.
    EXPECT_EQ(ParseCatalogueText(GoodFile, "servers.toml").File->Columns.at(0).Kind,
              catalogue::TColumnKind::Flags);
}

// A code column of the given type whose rows are `rows`.
std::string Codes(std::string_view type, std::string_view rows) {
    return "[[column]]\ntable = \"t\"\ncolumn = \"c\"\nkind = \"code\"\ntype = \"" +
           std::string(type) + "\"\n" + std::string(rows);
}

// A column of the given type holding one flag whose lines are `flag`, for the flag-level cases.
std::string OneFlag(std::string_view type, std::string_view flag) {
    return "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"" + std::string(type) +
           "\"\n[[column.flag]]\n" + std::string(flag) + "\n";
}

// One bad file and the complete answer expected for it. A new case is one more entry in the list
// of INSTANTIATE_TEST_SUITE_P and needs no code of its own.
struct TFaultCase {
    // Becomes the last part of the test's name through the lambda that ends the list, so
    // GoogleTest needs it to be unique there and made of letters, digits and underscores.
    const char* Name;
    // The file's bytes, which in some cases are deliberately not valid UTF-8.
    std::string Text;
    std::vector<std::string> Faults; // FaultText of each, in order
};

// Names the case in a failure message instead of dumping its bytes.
void PrintTo(const TFaultCase& fault, std::ostream* out) {
    *out << fault.Name;
}

// Adds nothing to GoogleTest's parameterized fixture: it gives the cases one suite name, and
// GetParam() hands the test body its case.
class CatalogueFileFaults : public testing::TestWithParam<TFaultCase> {};

TEST_P(CatalogueFileFaults, AreReportedWhereTheyStandAndNothingIsLoaded) {
    const TCatalogueFileResult result = ParseCatalogueText(GetParam().Text, "f.toml");
    // One fault withholds the whole File, good columns included: in column_twice the first table
    // is valid by itself and is still not given.
    EXPECT_FALSE(result.File.has_value());
    std::vector<std::string> faults;
    for (const TFileFault& fault : result.Faults)
        faults.push_back(FaultText(fault));
    // Whole lists are compared, so a fault too many, one missing or two in the wrong order fails
    // the case just as a wrong text does.
    EXPECT_EQ(faults, GetParam().Faults);
}

const std::string Smallint = "smallint";

// a.a.a... with `parts` parts.
std::string DottedKey(std::size_t parts) {
    // The result has 2 * parts - 1 characters: DottedKey(3) is "a.a.a", 5 long. The size sums of
    // DeepKeysAndHeadersUpToTheSizeLimitAreOneFault rest on that. Zero parts give "a", the same as
    // one.
    std::string key = "a";
    for (std::size_t i = 1; i < parts; ++i)
        key += ".a";
    return key;
}

// The message without its place, which FaultText puts in front. The list of cases therefore writes
// "f.toml:2:3: " + TooDeep, while the nesting tests at the end compare it with Message itself or
// search for it.
const std::string TooDeep = "nested deeper than a catalogue file goes (its tables are [[column]] "
                            "and [[column.flag]], its keys of one part, each holding a value or a "
                            "list of values)";

// A place is line:column, both from 1. A bad value is reported where it starts, a missing key at
// the header of its table (5:1 in mask_missing), an unknown key at the key. Columns count
// characters, not bytes: in not_utf8_in_a_comment_after_other_text the bad byte follows 14
// characters that take 16 bytes, and stands at column 15. Faults are listed by place: in
// unknown_column_and_flag_keys the missing description (6:1) precedes the unknown key (8:1).
// Syntax faults repeat toml++'s wording, so another release of it can change these texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueFileFaults,
    testing::Values(
        TFaultCase{"syntax",
                   "[[column]\n",
                   {"f.toml:1:10: TOML syntax: Error while parsing table header: expected ']', "
                    "saw '\\n'"}},
        // Characters of the blocks where toml++ 3.3 reached its unreachable point while testing
        // for white space (U+00A1-U+0499, U+2C5E-U+3057, U+FB26-U+FEFE): a plain fault, which
        // the sanitizer build proves is no longer undefined behaviour.
        TFaultCase{"outside_ascii_outside_strings",
                   "name = \"\u00e9\"  # \u00e9\n\u047b = 1\n",
                   {"f.toml:2:1: TOML syntax: Error while parsing root table: expected keys, "
                    "tables, whitespace or comments, saw '\u047b'"}},
        TFaultCase{"outside_ascii_after_a_value",
                   "name = \"n\" \u3001\n",
                   {"f.toml:1:12: TOML syntax: Error while parsing key-value pair: expected a "
                    "comment or whitespace, saw '\u3001'"}},
        TFaultCase{"outside_ascii_in_a_header",
                   "[\u2c60]\n",
                   {"f.toml:1:2: TOML syntax: Error while parsing key: expected bare key starting "
                    "character or string delimiter, saw '\u2c60'"}},
        TFaultCase{"outside_ascii_after_a_backslash",
                   "name = \"\"\"a\\\ufe70\"\"\"\n",
                   {"f.toml:1:13: TOML syntax: Error while parsing string: unknown escape sequence "
                    "'\\\ufe70'"}},
        // toml++ 3.3 assumed that a header holds a key and that an array's next value starts
        // where it asked for one: an abort with assertions, undefined behaviour with clang.
        TFaultCase{"no_key_in_a_header",
                   "[=]\n",
                   {"f.toml:1:2: TOML syntax: Error while parsing key: expected bare key starting "
                    "character or string delimiter, saw '='"}},
        TFaultCase{
            "no_value_in_an_array",
            "x = [}\n",
            {"f.toml:1:6: TOML syntax: Error while parsing value: could not determine value type"}},
        // Columns count characters of the file as written, escapes or not.
        TFaultCase{"column_after_text_outside_ascii",
                   OneFlag("int", "mask = 1\ndescription = \"\u00e9\u00e9\u00e9\" mask = 2"),
                   {"f.toml:7:21: TOML syntax: Error while parsing key-value pair: expected a "
                    "comment or whitespace, saw 'm'"}},
        TFaultCase{"control_in_comment",
                   std::string("# a\x01") + "b\n",
                   {"f.toml:1:4: TOML syntax: Error while parsing comment: control characters "
                    "other than TAB (U+0009) are explicitly prohibited in comments"}},
        // A quote left open: where it opens, not where the line or the file ends.
        TFaultCase{"unclosed_basic_string",
                   OneFlag("int", "mask = 1\ndescription = \"timeouts \\\" enabled"),
                   {"f.toml:7:15: TOML syntax: the string that starts here has no closing \" on "
                    "its line"}},
        TFaultCase{"unclosed_literal_string",
                   OneFlag("int", "mask = 1\ndescription = 'caf\u00e9 \\\r\n"),
                   {"f.toml:7:15: TOML syntax: the string that starts here has no closing ' on "
                    "its line"}},
        TFaultCase{"unclosed_quoted_key",
                   "name = \"n\"\n\"column = 1\n",
                   {"f.toml:2:1: TOML syntax: the string that starts here has no closing \" on "
                    "its line"}},
        TFaultCase{"unclosed_multi_line_basic_string",
                   "name = \"\"\"a\nb\\\"\"\"\n\n",
                   {"f.toml:1:8: TOML syntax: the string that starts here has no closing \"\"\" "
                    "before the end of the file"}},
        TFaultCase{"unclosed_multi_line_literal_string",
                   "name = '''a\n''b\n",
                   {"f.toml:1:8: TOML syntax: the string that starts here has no closing ''' "
                    "before the end of the file"}},
        // Past the nesting a catalogue file could need, before the parser recurses over it.
        TFaultCase{"deep_dotted_key",
                   "name = \"n\"\n  " + DottedKey(MaxTomlNesting + 1) + " = 1\n",
                   {"f.toml:2:3: " + TooDeep}},
        TFaultCase{"deep_table_header",
                   "[[" + DottedKey(MaxTomlNesting + 1) + "]]\n",
                   {"f.toml:1:1: " + TooDeep}},
        TFaultCase{"deep_key_under_a_header",
                   "[[column.flag]]\n\"q\". a = 1\n",
                   {"f.toml:2:1: " + TooDeep}},
        TFaultCase{"deep_inline_tables", "[a]\nx = { b = 1 }\n", {"f.toml:2:7: " + TooDeep}},
        TFaultCase{"table_in_a_list", "a = [ { b = 1 } ]\n", {"f.toml:1:7: " + TooDeep}},
        TFaultCase{"deep_inline_table_under_a_header",
                   "[[column.flag]]\nmask = 1\nm = {}\n",
                   {"f.toml:3:5: " + TooDeep}},
        TFaultCase{"deep_arrays",
                   "a = " + std::string(MaxTomlNesting + 1, '[') + "\n",
                   {"f.toml:1:6: " + TooDeep}},
        TFaultCase{"list_under_a_header_in_a_list",
                   "[[column]]\nkeys = [\"id\",\n  [\"uid\"]]\n",
                   {"f.toml:3:3: " + TooDeep}},
        // The one table of the second level is column.flag, in any quoting.
        TFaultCase{"second_level_table_outside_column",
                   "[[\"column\".flag]]\n[ 'column' . x ]\n[k0.a]\n",
                   {"f.toml:3:1: " + TooDeep}},
        TFaultCase{"third_level_table", "[[column.flag.x]]\n", {"f.toml:1:1: " + TooDeep}},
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
                    "kind, type, keys, source and [[column.flag]])",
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
        // A file saved in another encoding: where, what to do, and what the byte would be in
        // Windows-1252, which Notepad saves as "ANSI".
        TFaultCase{"not_utf8",
                   OneFlag("int", "mask = 1\ndescription = \"caf\xE9\""),
                   {"f.toml:7:19: the file is not UTF-8: save it as UTF-8 (byte 0xE9 is \"\u00e9\" "
                    "(U+00E9) in Windows-1252, which Notepad calls ANSI)"}},
        TFaultCase{"not_utf8_in_a_comment_after_other_text",
                   "name = \"\u00e9\u00e9\" # \x96 en dash\n",
                   {"f.toml:1:15: the file is not UTF-8: save it as UTF-8 (byte 0x96 is \"\u2013\" "
                    "(U+2013) in Windows-1252, which Notepad calls ANSI)"}},
        TFaultCase{"not_utf8_invisible_in_windows_1252",
                   "name = \"a\xA0"
                   "b\"\n",
                   {"f.toml:1:10: the file is not UTF-8: save it as UTF-8 (byte 0xA0 is U+00A0 in "
                    "Windows-1252, which Notepad calls ANSI)"}},
        TFaultCase{"not_utf8_no_windows_1252_character",
                   "\n\n  \x81",
                   {"f.toml:3:3: the file is not UTF-8: save it as UTF-8 (byte 0x81)"}},
        TFaultCase{"not_utf8_surrogate_encoded",
                   "name = \"\xED\xA0\x80\"\n",
                   {"f.toml:1:9: the file is not UTF-8: save it as UTF-8 (byte 0xED is \"\u00ed\" "
                    "(U+00ED) in Windows-1252, which Notepad calls ANSI)"}},
        // What could make a terminal show a description other than it is.
        TFaultCase{"bidi_override_in_description",
                   OneFlag("int", "mask = 1\ndescription = \"abc\u202Edef\""),
                   {"f.toml:7:15: description holds U+202E, a bidirectional control character, "
                    "which can make a terminal show the text around it in another order"}},
        TFaultCase{"bidi_mark_in_name_and_isolate_in_source",
                   "name = 'a\u200Fb'\n[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"int\"\n"
                   "source = \"\\u2066x\"\n[[column.flag]]\nmask = 1\ndescription = \"d\"\n",
                   {"f.toml:1:8: name holds U+200F, a bidirectional control character, which can "
                    "make a terminal show the text around it in another order",
                    "f.toml:6:10: source holds U+2066, a bidirectional control character, which "
                    "can make a terminal show the text around it in another order"}},
        TFaultCase{"line_separator_in_description",
                   OneFlag("int", "mask = 1\ndescription = '''a\u2028b'''"),
                   {"f.toml:7:15: description holds U+2028, a line separator: it must be one line "
                    "of plain text"}},
        TFaultCase{"paragraph_separator_in_description",
                   OneFlag("int", "mask = 1\ndescription = \"a\\u2029b\""),
                   {"f.toml:7:15: description holds U+2029, a paragraph separator: it must be one "
                    "line of plain text"}},
        TFaultCase{"table_not_identifier",
                   "[[column]]\ntable = \"sysservers; drop table x\"\ncolumn = \"c\"\ntype = "
                   "\"int\"\nkeys = [\"id\", \"id\", \"a b\"]\n[[column.flag]]\nmask = 1\n"
                   "description = \"d\"\n",
                   {"f.toml:2:9: table must be a plain identifier (a letter or _, then letters, "
                    "digits, _, @, # or $, at most 255 bytes), not 'sysservers; drop table x'",
                    "f.toml:5:15: key 'id' is given twice",
                    "f.toml:5:21: a key must be a plain identifier (a letter or _, then letters, "
                    "digits, _, @, # or $, at most 255 bytes), not 'a b'"}},
        TFaultCase{"code_with_a_mask",
                   Codes("int", "[[column.flag]]\nmask = 1\nvalue = 1\ndescription = \"d\"\n"),
                   {"f.toml:7:8: a code has no mask: the whole value of a code column is its code "
                    "(give value and description only)"}},
        TFaultCase{"two_codes_with_one_value",
                   Codes("int", "[[column.flag]]\nvalue = 3\ndescription = \"a\"\n"
                                "[[column.flag]]\nvalue = \"0x3\"\ndescription = \"b\"\n"),
                   {"f.toml:9:1: a second code with value 3 (the first is at line 6)"}},
        // A row with another fault still holds its value.
        TFaultCase{"a_faulty_code_and_a_second_of_its_value",
                   Codes("int", "[[column.flag]]\nmask = 1\nvalue = 3\ndescription = \"a\"\n"
                                "[[column.flag]]\nvalue = 3\ndescription = \"b\"\n"),
                   {"f.toml:7:8: a code has no mask: the whole value of a code column is its code "
                    "(give value and description only)",
                    "f.toml:10:1: a second code with value 3 (the first is at line 6)"}},
        TFaultCase{"code_outside_its_type",
                   Codes("tinyint", "[[column.flag]]\nvalue = 256\ndescription = \"a\"\n"
                                    "[[column.flag]]\nvalue = -1\ndescription = \"b\"\n"),
                   {"f.toml:7:9: value 256 does not fit the tinyint column: a tinyint holds 0 to "
                    "255",
                    "f.toml:10:9: value -1 does not fit the tinyint column: a tinyint holds 0 to "
                    "255"}},
        TFaultCase{"code_without_value",
                   Codes("smallint", "[[column.flag]]\ndescription = \"a\"\n"),
                   {"f.toml:6:1: missing value (the code)"}},
        TFaultCase{"unknown_kind",
                   "[[column]]\ntable = \"t\"\ncolumn = \"c\"\nkind = \"enum\"\ntype = "
                   "\"int\"\n[[column.flag]]\nmask = 1\ndescription = \"d\"\n",
                   {"f.toml:4:8: kind must be \"flags\" (the default: bits, any number of them "
                    "set) or \"code\" (the whole value one code), not 'enum'"}},
        TFaultCase{"empty_flag_list",
                   "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"int\"\nflag = []\n",
                   {"f.toml:5:8: flag must be a list of [[column.flag]] tables, at least one"}}),
    [](const testing::TestParamInfo<TFaultCase>& info) { return std::string(info.param.Name); });

TEST(CatalogueFile, LineEndsAndCommentsChangeNothing) {
    std::string crlf;
    // Each line end becomes two spaces, a comment and CRLF. The comment ends in a lone double
    // quote and a lone apostrophe on purpose: taken for the start of a string, either would be
    // reported as having no closing quote.
    for (const char c : GoodFile)
        crlf += c == '\n' ? std::string("  # a comment, \u00e9 \"'\r\n") : std::string(1, c);
    const TCatalogueFileResult plain = ParseCatalogueText(GoodFile, "servers.toml");
    const TCatalogueFileResult commented = ParseCatalogueText(crlf, "servers.toml");
    ASSERT_TRUE(commented.Ok()) << FaultsText(commented.Faults);
    // Comparing with the parse of the untouched text, rather than with a written list, lets
    // GoodFile change without a change here.
    EXPECT_EQ(commented.File->Columns, plain.File->Columns);
}

TEST(CatalogueFile, AByteOrderMarkAtTheStartIsNoPartOfTheFile) {
    const std::string bom = "\xEF\xBB\xBF";
    const TCatalogueFileResult plain = ParseCatalogueText(GoodFile, "servers.toml");
    const TCatalogueFileResult marked =
        ParseCatalogueText(bom + std::string(GoodFile), "servers.toml");
    ASSERT_TRUE(marked.Ok()) << FaultsText(marked.Faults);
    // Equal columns show that the mark neither joined the first key, name, nor left a trace in
    // what was read.
    EXPECT_EQ(marked.File->Columns, plain.File->Columns);

    // Columns count from the first character after the mark, as an editor shows them.
    const TCatalogueFileResult typo = ParseCatalogueText(bom + "nme = \"x\"\n", "typo.toml");
    ASSERT_FALSE(typo.Ok());
    // The 13 characters kept are the file's name and the place, so the wording of the message does
    // not matter here. Were the mark counted as a character, the key would stand at 1:2.
    EXPECT_EQ(FaultText(typo.Faults.front()).substr(0, 13), "typo.toml:1:1");

    // Only at the very start: one further on is no white space TOML knows.
    const TCatalogueFileResult inside =
        ParseCatalogueText(std::string(GoodFile) + bom, "late.toml");
    // GoodFile ends in a line end, so the mark stands alone on a line after the last flag, and
    // nothing but the mark can be what is refused.
    EXPECT_FALSE(inside.Ok());
}

TEST(CatalogueFile, EveryFaultOfAFileIsReportedAtOnceUpToALimit) {
    std::string text = "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"int\"\n";
    for (int i = 0; i < 80; ++i)
        text += "[[column.flag]]\nmask = 0\ndescription = \"d\"\n";
    const TCatalogueFileResult result = ParseCatalogueText(text, "many.toml");
    // The one above the limit is the closing entry that counts the faults left out.
    ASSERT_EQ(result.Faults.size(), MaxFaultsShown + 1);
    EXPECT_EQ(FaultText(result.Faults.front()),
              "many.toml:6:8: mask 0 has no bits; a flag needs at least one");
    // 80 faults less the 50 shown leave 30. The rows are identical, yet the sum has no room for a
    // "second flag" fault: a row with mask 0 is reported for its mask alone. The entry belongs to
    // the whole file and so has no line and column.
    EXPECT_EQ(FaultText(result.Faults.back()), "many.toml: 30 more faults not shown");
}

// Past the limit faults are counted, not kept, yet the ones shown are still the first in the
// file: a table's keys are checked in name order, so "aa" below is found before "zz" above it.
TEST(CatalogueFile, TheFaultsShownAreTheFirstInTheFileWhateverOrderTheyAreFoundIn) {
    std::string text;
    // An empty table lacks table, column, type and flag list. Twelve of them give 48 faults, which
    // take the indices 0 to 47 and leave two places under the limit of 50 for the table that
    // follows.
    for (int i = 0; i < 12; ++i)
        text += "[[column]]\n"; // four faults each, on lines 1 to 12
    text += "[[column]]\ntable = \"t\"\ncolumn = \"c\"\ntype = \"bogus\"\nzz = 1\naa = 1\n"
            "[[column.flag]]\nmask = 1\ndescription = \"d\"\n"
            "[[column]]\n";
    const TCatalogueFileResult result = ParseCatalogueText(text, "order.toml");
    ASSERT_EQ(result.Faults.size(), MaxFaultsShown + 1);
    // The last of the first 48. The four faults of an empty table share one place, and the flag
    // list comes last among them, as in the case missing_everything.
    EXPECT_EQ(FaultText(result.Faults[47]), "order.toml:12:1: missing the flag list "
                                            "([[column.flag]] tables)");
    EXPECT_EQ(FaultText(result.Faults[48]),
              "order.toml:16:8: type must be tinyint, smallint or int, not 'bogus'");
    // Takes the last place although aa was found earlier, so a fault already kept has to give way
    // to one that stands before it in the file. The 33 characters end after 'zz', before the list
    // of known keys.
    EXPECT_EQ(FaultText(result.Faults[49]).substr(0, 33), "order.toml:17:1: unknown key 'zz'");
    EXPECT_EQ(FaultText(result.Faults[50]), "order.toml: 5 more faults not shown");

    // A hundred thousand of them in a file at the size limit: the same 51 lines.
    std::string tables;
    // "[[column]]\n" is 11 bytes, and 1048576 / 11 is 95325 in whole numbers. The text is thus
    // 1048575 bytes long, one under the limit, so it is parsed and not refused for its size.
    for (std::size_t i = 0; i < MaxCatalogueFileBytes / 11; ++i)
        tables += "[[column]]\n";
    const TCatalogueFileResult many = ParseCatalogueText(tables, "empty.toml");
    ASSERT_EQ(many.Faults.size(), MaxFaultsShown + 1);
    // Four faults for each of 95325 tables are 381300, and less the 50 shown that leaves 381250.
    // The count has to go on past the limit even though the faults are no longer kept.
    EXPECT_EQ(FaultText(many.Faults.back()),
              "empty.toml: " + std::to_string(MaxCatalogueFileBytes / 11 * 4 - MaxFaultsShown) +
                  " more faults not shown");
}

TEST(CatalogueFile, HugeOrDeepInputIsRefusedWithoutCrashing) {
    // The filling is one long TOML comment, so nothing but the length is at fault. That there is a
    // single fault, and not the one for a file without [[column]], shows that the size is checked
    // first.
    const std::string huge(MaxCatalogueFileBytes + 1, '#');
    const TCatalogueFileResult big = ParseCatalogueText(huge, "big.toml");
    ASSERT_EQ(big.Faults.size(), 1u);
    // The numbers are written out, so changing MaxCatalogueFileBytes means changing this text as
    // well.
    EXPECT_EQ(FaultText(big.Faults[0]),
              "big.toml: is 1048577 bytes, more than the 1048576 a catalogue file may have");

    // The brackets are balanced and the text, some 200000 bytes, is well under the size limit, so
    // only its depth can stop it before a recursive parser runs out of stack.
    const std::string deep = "a = " + std::string(100000, '[') + std::string(100000, ']') + "\n";
    const TCatalogueFileResult nested = ParseCatalogueText(deep, "deep.toml");
    // Which fault it gets is left to the case deep_arrays; what counts here is that the call
    // returns at all.
    EXPECT_FALSE(nested.Ok());
}

// A fault quotes what the file held as every message quotes outside text: a key, a type or a
// file name with a direction override or a zero-width space never reaches the terminal raw.
TEST(CatalogueFile, FaultsQuoteTheFilesTextAsEveryMessageDoes) {
    // Text is a whole file with one odd character in it, Shown the part of the message where that
    // character must appear as an escape.
    struct TQuotedCase {
        std::string Text;
        std::string_view Shown;
    };
    // The column is left open after three lines so that a case can add its own type and keys
    // before the flag, which would otherwise start a new table and take them.
    const std::string column = "[[column]]\ntable = \"t\"\ncolumn = \"c\"\n";
    const std::string flag = "[[column.flag]]\nmask = 1\ndescription = \"d\"\n";
    // The first text is cut in two after \xAE because a hexadecimal escape in C++ takes in each
    // hexadecimal digit that follows, and the b would be one. The list of bad files splits some of
    // its strings for the same reason.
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
        // The file's name holds such a character too, U+200F, since a name also comes from outside
        // and stands at the head of each fault.
        const TCatalogueFileResult result = ParseCatalogueText(c.Text, "ours\xE2\x80\x8F.toml");
        ASSERT_FALSE(result.Ok()) << c.Shown;
        const std::string text = FaultsText(result.Faults);
        EXPECT_NE(text.find(c.Shown), std::string::npos) << text;
        EXPECT_TRUE(text.starts_with("ours\\u200F.toml:")) << text;
        // In UTF-8, U+202E, U+200B and U+200F start with the bytes E2 80 and U+2066 with E2 81, so
        // these two searches find any of the four left raw anywhere in the message.
        EXPECT_EQ(text.find("\xE2\x80"), std::string::npos) << text;
        EXPECT_EQ(text.find("\xE2\x81"), std::string::npos) << text;
    }
}

// Text outside ASCII is TOML's own: read as written in every kind of string, the characters on
// which toml++ 3.3 misbehaved among them.
TEST(CatalogueFile, TextOutsideAsciiIsReadInEveryKindOfString) {
    // The first two characters outside ASCII come from the first of the blocks named above the
    // case outside_ascii_outside_strings, U+2C60 and U+3001 from the second, U+FE70 from the
    // third. U+1F600 adds one that takes four bytes in UTF-8.
    const std::string text = "caf\u00e9 \u047b\u2c60\u3001\ufe70 \U0001F600";
    // The four kinds of TOML string, and the two multi-line kinds again with a line end right
    // after the opening quotes. TOML drops that line end, so the same text is expected back; if it
    // were kept, the description would no longer be one line.
    const std::vector<std::string> strings{"\"" + text + "\"",           "'" + text + "'",
                                           "\"\"\"" + text + "\"\"\"",   "'''" + text + "'''",
                                           "\"\"\"\n" + text + "\"\"\"", "'''\n" + text + "'''"};
    for (const std::string& written : strings) {
        const TCatalogueFileResult result =
            ParseCatalogueText(OneFlag("int", "mask = 1\ndescription = " + written), "s.toml");
        ASSERT_TRUE(result.Ok()) << written << "\n" << FaultsText(result.Faults);
        EXPECT_EQ(result.File->Columns[0].Flags[0].Description, text) << written;
    }
}

// The bytes PowerShell 5.1's ">" writes (UTF-16 LE with its mark), or the big-endian form.
std::string Utf16(std::u32string_view text, bool littleEndian) {
    // Neither mark holds a zero byte, so making a string from the plain literal loses nothing.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    // Writes one 16-bit unit in the chosen byte order: 'a' is 61 00 in little-endian and 00 61 in
    // big-endian. The pair is added as a string of two characters, which keeps the zero byte that
    // a C string would end at.
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    };
    for (const char32_t c : text) {
        // Past U+FFFF a character becomes a surrogate pair. For U+1F600 the rest after 0x10000 is
        // 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            // Surrogates given singly are written as they are, not refused, which is how the test
            // below makes a broken file.
            unit(c);
        }
    }
    return bytes;
}

std::u32string Wide(std::string_view ascii) {
    // Each byte becomes one character, which is right for ASCII only: a character of several UTF-8
    // bytes would come out as several wrong ones.
    return std::u32string(ascii.begin(), ascii.end());
}

TEST(CatalogueFile, Utf16FilesAreReadAndTheirFaultsCountCharacters) {
    const TCatalogueFileResult plain = ParseCatalogueText(GoodFile, "servers.toml");
    // Both orders must give the same columns and the same places, so each check runs once for
    // either, and the trace names the one that failed.
    for (const bool littleEndian : {true, false}) {
        SCOPED_TRACE(littleEndian ? "UTF-16 LE" : "UTF-16 BE");
        const TCatalogueFileResult wide =
            ParseCatalogueText(Utf16(Wide(GoodFile), littleEndian), "servers.toml");
        ASSERT_TRUE(wide.Ok()) << FaultsText(wide.Faults);
        EXPECT_EQ(wide.File->Columns, plain.File->Columns);

        // A character past U+FFFF is two UTF-16 units and one character on the screen.
        const std::u32string typo = U"name = \"\U0001F600\u00e9\" nme = 1\r\n";
        const TCatalogueFileResult fault =
            ParseCatalogueText(Utf16(U"\n" + typo, littleEndian), "w.toml");
        ASSERT_EQ(fault.Faults.size(), 1u);
        EXPECT_EQ(FaultText(fault.Faults[0]),
                  "w.toml:2:13: TOML syntax: Error while parsing key-value pair: expected a "
                  "comment or whitespace, saw 'n'");

        std::string odd = Utf16(U"name = \"x\"\n", littleEndian);
        // A single byte after whole units, half of a character. The text before it ends in a line
        // end, so the fault stands at 2:1.
        odd += 'a';
        // FaultsText ends the fault with a line end, which FaultText does not, so this also checks
        // that there is no second fault.
        EXPECT_EQ(FaultsText(ParseCatalogueText(odd, "w.toml").Faults),
                  "w.toml:2:1: the file is UTF-16 but ends in half a character (an odd number of "
                  "bytes): save it as UTF-8\n");
        const std::u32string lone{U'a', U'\n', U'b', 0xDC00, U'c'};
        EXPECT_EQ(FaultsText(ParseCatalogueText(Utf16(lone, littleEndian), "w.toml").Faults),
                  "w.toml:2:2: the file is UTF-16 with a broken character (a lone surrogate "
                  "DC00): save it as UTF-8\n");
    }
}

// 300,000 parts of a dotted key crashed the Linux program and 20,000 the Windows one: ten times
// that, and the most that fits under the size limit, are one fault at the key, on both.
TEST(CatalogueFile, DeepKeysAndHeadersUpToTheSizeLimitAreOneFault) {
    // (1048576 - 12) / 2 is 524282 parts, a key of 1048563 characters. The longest frame below, "x
    // = {" and " = 1}\n", adds 11, which makes 1048574 bytes and stays under the limit.
    const std::size_t mostParts = (MaxCatalogueFileBytes - 12) / 2;
    for (const std::size_t parts : {std::size_t{200000}, mostParts}) {
        const std::string key = DottedKey(parts);
        // The four places a key can stand: before a value, in a table header, in the header of a
        // list of tables, and inside an inline table.
        for (const std::string& text :
             {key + " = 1\n", "[" + key + "]\n", "[[" + key + "]]\n", "x = {" + key + " = 1}\n"}) {
            // Guards the test itself: a longer text would be refused for its size, and nothing
            // would be learned about nesting.
            ASSERT_LE(text.size(), MaxCatalogueFileBytes);
            const TCatalogueFileResult result = ParseCatalogueText(text, "deep.toml");
            // Only the number of parts is printed on failure, as the key may be a megabyte long.
            ASSERT_EQ(result.Faults.size(), 1u) << parts;
            EXPECT_EQ(result.Faults[0].Message, TooDeep) << parts;
        }
    }
}

// The limit leaves every file the parser can take safely to the parser: the deepest keys,
// headers, lists and inline tables it lets through get the usual faults of an unknown key.
TEST(CatalogueFile, NestingUpToTheLimitReachesTheParser) {
    // These stay just inside what the list of bad files shows refused: a = {b = 1} goes through,
    // while b = 1 in an inline table under [a] is refused at 2:7. Each uses the unknown key a
    // somewhere, so that one message can be looked for in all of them.
    for (const std::string text :
         {"a = 1\n", "[a]\nb = [1]\n", "[[a]]\nb = {}\n", "a = {b = 1}\n", "[[column]]\na = {}\n",
          "[[column]]\na = [1]\n", "[[column]]\n[[column.flag]]\na = 1\n"}) {
        const std::string faults = FaultsText(ParseCatalogueText(text, "limit.toml").Faults);
        // The faults are searched, not compared whole, because a table such as [[column]] here
        // also lacks its required keys and is reported for that.
        EXPECT_EQ(faults.find(TooDeep), std::string::npos) << faults;
        // The absence of TooDeep proves little alone, since a syntax fault would lack it too. An
        // unknown key can be reported only once the text has been parsed into tables.
        EXPECT_NE(faults.find("unknown key 'a'"), std::string::npos) << faults;
    }
}

} // namespace
} // namespace quillmark::catalogue_files
