// decode's --field, --format and --table as the command line and the web page both read them:
// the options they give, and what they refuse before a line is read.
#include "operations/ResultSetArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillmark::operations {
namespace {

// A refusal is returned, not thrown: the sentence stands in Refusal, with the error kind beside
// it.
TEST(ResultSetArguments, OptionsThatCannotGoTogetherAreRefusedWithTheirMessage) {
    // Arguments hold --field, --format and --table in that order, nullopt for an option not given.
    // 2147483648 is one past the largest field number; 'status' is no number, so it is taken as a
    // name and refused because words has no heading.
    const struct {
        TResultSetArguments Arguments;
        std::string_view Message;
    } cases[] = {
        // A bad format is named first, before a bad field.
        {{"0", "xml", false}, "--format takes isql, tsv, csv or words, not 'xml'"},
        {{"0", std::nullopt, false}, "--field needs a field number from 1 to 2147483647, not '0'"},
        {{"-3", "isql", false}, "--field needs a field number from 1 to 2147483647, not '-3'"},
        {{"2147483648", std::nullopt, false},
         "--field needs a field number from 1 to 2147483647, not '2147483648'"},
        {{"status", "words", false},
         "--field NAME names fields of a heading, which --format words has not: give --field N"},
        {{std::nullopt, "words", true},
         "--table names fields of a heading, which --format words has not: give --field N"},
        {{"2", "csv", true}, "--table decodes every field it has: give it or --field, not both"},
    };
    for (const auto& c : cases) {
        const TResultSetChoice choice = ReadResultSetArguments(c.Arguments);
        ASSERT_TRUE(choice.Refusal) << c.Message;
        EXPECT_EQ(*choice.Refusal, c.Message);
        EXPECT_EQ(choice.Kind, TErrorKind::Usage) << c.Message;
    }
}

TEST(ResultSetArguments, TheFieldIsANumberOrAHeadingsNameAndFormatAloneNamesTheColumn) {
    catalogue::TStatusColumn column;
    column.Table = "sysdatabases";
    column.Column = "status";
    // FieldNumber 0 means that no number was given. ' 02' with its tab loses padding and leading
    // zero and gives 2; ' Status2 ' becomes a name without its spaces. With csv and no field the
    // name comes from the column, while words and a format left to detection keep it empty.
    const struct {
        TResultSetArguments Arguments;
        TInputFormat Format;
        std::size_t FieldNumber;
        std::string_view FieldName;
    } cases[] = {
        {{" 02\t", std::nullopt, false}, TInputFormat::Detect, 2, ""},
        {{" Status2 ", "tsv", false}, TInputFormat::Tsv, 0, "Status2"},
        {{std::nullopt, "csv", false}, TInputFormat::Csv, 0, "status"},
        {{std::nullopt, "words", false}, TInputFormat::Words, 0, ""},
        {{std::nullopt, std::nullopt, false}, TInputFormat::Detect, 0, ""},
    };
    for (const auto& c : cases) {
        TResultSetChoice choice = ReadResultSetArguments(c.Arguments);
        // Refusal is read here only when the assertion fails, which is when it holds a message.
        ASSERT_FALSE(choice.Refusal) << *choice.Refusal;
        // DecodeColumn changes the options in place, so choice is not const, and it stores the
        // column's address: the column must outlive them.
        DecodeColumn(choice.Options, column);
        EXPECT_EQ(choice.Options.Column, &column);
        EXPECT_EQ(choice.Options.Format, c.Format) << c.FieldName;
        EXPECT_EQ(choice.Options.FieldNumber, c.FieldNumber) << c.FieldName;
        EXPECT_EQ(choice.Options.FieldName, c.FieldName);
    }
}

} // namespace
} // namespace quillmark::operations
