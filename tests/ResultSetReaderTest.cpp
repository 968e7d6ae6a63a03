// The readers under decode's result sets: CSV records as RFC 4180 has them, isql's dash lines,
// short numbers read at once, and which shape the first lines of an input are.
#include "operations/CsvRecord.h"
#include "operations/DetectFormat.h"
#include "operations/InputLines.h"
#include "operations/IsqlLayout.h"
#include "operations/ShortNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quillmark::operations {
namespace {

TEST(CsvRecord, ReadsEveryCaseOfRfc4180) {
    using TState = TCsvRecord::TState;
    const struct {
        std::vector<std::string> Lines;
        std::vector<std::string_view> Values;
    } cases[] = {
        {{"aaa,bbb,ccc"}, {"aaa", "bbb", "ccc"}},
        {{"\"aaa\",\"bbb\",\"ccc\""}, {"aaa", "bbb", "ccc"}},
        // A doubled quote inside quotes is one quote.
        {{"\"aaa\",\"b\"\"bb\",\"ccc\""}, {"aaa", "b\"bb", "ccc"}},
        // Commas and line breaks inside quotes belong to the field.
        {{"\"a, b\",12"}, {"a, b", "12"}},
        {{"\"aaa\",\"b", "bb\",\"ccc\""}, {"aaa", "b\nbb", "ccc"}},
        {{"\"", "", "\""}, {"\n\n"}},
        // Empty fields, quoted or not, and a comma at the end.
        {{",,"}, {"", "", ""}},
        {{"\"\",x,"}, {"", "x", ""}},
        {{""}, {""}},
        // A quote inside a field that does not start with one is kept, as spreadsheets keep it.
        {{"ab\"c,d"}, {"ab\"c", "d"}},
        // Spaces are part of a field.
        {{" a , \"b\""}, {" a ", " \"b\""}},
        // A doubled quote or a quote left open after fields read where they stand.
        {{"a,\"b\"\"c\",d"}, {"a", "b\"c", "d"}},
        {{"\"a,b\",x,\"c", "d\""}, {"a,b", "x", "c\nd"}},
        {{"\"\""}, {""}},
        {{"\"a\",\"\",c\"d,"}, {"a", "", "c\"d", ""}},
    };
    for (const auto& c : cases) {
        TCsvRecord record;
        for (std::size_t i = 0; i < c.Lines.size(); ++i)
            EXPECT_EQ(record.Add(c.Lines[i]),
                      i + 1 == c.Lines.size() ? TState::Complete : TState::Open)
                << c.Lines[0];
        EXPECT_EQ(record.Values(), c.Values) << c.Lines[0];
        // Each field's place holds it as it came.
        ASSERT_EQ(record.Places().size(), c.Values.size());
        std::string joined;
        for (std::size_t i = 0; i < c.Values.size(); ++i) {
            const TPlace place = record.Places()[i];
            joined += (i > 0 ? "," : "") +
                      std::string(record.Text().substr(place.Begin, place.End - place.Begin));
        }
        EXPECT_EQ(joined, record.Text());
    }
}

TEST(CsvRecord, TextAfterAClosingQuoteAndAnUnclosedQuoteAreFaults) {
    TCsvRecord record;
    EXPECT_EQ(record.Add("a,\"b\"c,d"), TCsvRecord::TState::Fault);
    EXPECT_EQ(record.Fault(), "field 2 has text after its closing quote");
    record.Clear();
    EXPECT_EQ(record.Add("a,\"b"), TCsvRecord::TState::Open);
    EXPECT_EQ(record.Add("c"), TCsvRecord::TState::Open);
    record.EndOfInput();
    EXPECT_EQ(record.Fault(), "the quote that opens field 2 on line 1 of the record is not closed "
                              "at the end of the input");
    // A record with its LF must fit in MaxLineLength, however it is read.
    for (const std::string& start : {std::string("a,"), std::string("\"a\",")}) {
        record.Clear();
        const std::string line = start + std::string(MaxLineLength - 1 - start.size(), 'x');
        EXPECT_EQ(record.Add(line), TCsvRecord::TState::Complete) << start;
        ASSERT_EQ(record.Values().size(), 2u) << start;
        EXPECT_EQ(record.Values()[1].size(), line.size() - start.size()) << start;
        record.Clear();
        EXPECT_EQ(record.Add(line + "x"), TCsvRecord::TState::Fault) << start;
        EXPECT_EQ(record.Fault(),
                  "the record is longer than 1 MiB (a quote that is never closed?)");
    }
}

TEST(CsvRecord, AFieldIsQuotedOnlyWhenItMustBe) {
    const struct {
        std::string Text, Field;
    } cases[] = {
        {"trunc log on chkpt", "trunc log on chkpt"},
        {"select into/bulkcopy, trunc log on chkpt",
         "\"select into/bulkcopy, trunc log on chkpt\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendCsvField(c.Text, out);
        EXPECT_EQ(out, c.Field);
        TCsvRecord record;
        std::size_t line = 0;
        for (std::size_t begin = 0;; ++line) {
            const std::size_t end = out.find('\n', begin);
            record.Add(std::string_view(out).substr(begin, end - begin));
            if (end == std::string::npos)
                break;
            begin = end + 1;
        }
        EXPECT_EQ(record.Values(), std::vector<std::string_view>{c.Text}) << "reads back";
    }
}

TEST(IsqlLayout, ADashLineGivesThePlacesAndTheSeparator) {
    const auto dashes = ReadDashLine(" ---- ------  ");
    ASSERT_TRUE(dashes);
    EXPECT_EQ(dashes->Separator, ' ');
    ASSERT_EQ(dashes->Places.size(), 2u);
    EXPECT_EQ(dashes->Places[1].Begin, 6u);
    EXPECT_EQ(dashes->Places[1].End, 12u);
    const auto piped = ReadDashLine("|----|---|");
    ASSERT_TRUE(piped);
    EXPECT_EQ(piped->Separator, '|');
    EXPECT_EQ(piped->Places.size(), 2u);
    for (const char* line :
         {"", "   ", " -- x --", "1-2", "-- | --- ,", " (-1 rows)", "\t-\xC3\xA9"})
        EXPECT_FALSE(ReadDashLine(line)) << line;
}

TEST(IsqlLayout, ARowIsCutAtItsPlacesAndAByteBetweenThemIsAMisfit) {
    const std::vector<std::string> heading{" name     status"};
    const std::vector<TDashLine> dashes{*ReadDashLine(" -------- ------")};
    std::string fault;
    const TIsqlLayout layout(heading, dashes, fault);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(layout.Names(), (std::vector<std::string>{"name", "status"}));
    const struct {
        std::string Line;
        bool Fits;
        std::vector<std::string_view> Values;
    } cases[] = {
        {" my db        12", true, {"my db", "12"}},
        {" my db", true, {"my db", ""}},
        // A value one byte past its place, as a copy aligned by hand has it, is read whole.
        {" master       -32768", true, {"master", "-32768"}},
        {" a long name  12", false, {"a long n", "12"}},
        {" db           12 x", false, {"db", "12"}},
        // Padding or the separator in the gaps and after the last place: the places as they are.
        {" my db   \t    12", true, {"my db", "12"}},
        {" my db        12  \t", true, {"my db", "12"}},
        {"\tmy db        12", true, {"my db", "12"}},
        // A byte in a gap, or a value over the edge of the line.
        {"xmy db        12", true, {"xmy db", "12"}},
        {" my db   x    12", false, {}},
        {" my db        12 x", false, {}},
        {" my db        12x", true, {"my db", "12x"}},
        {" my db       -12", true, {"my db", "-12"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> values;
        EXPECT_EQ(layout.Cut(0, c.Line, values, fault), c.Fits) << c.Line;
        for (std::string_view& value : values)
            value = IsqlValue(value);
        if (c.Fits) {
            EXPECT_EQ(values, c.Values) << c.Line;
        }
    }
    EXPECT_TRUE(IsRowCountLine("(4 rows affected)"));
    EXPECT_TRUE(IsRowCountLine("(1 row affected)"));
    EXPECT_FALSE(IsRowCountLine("(4 rows)"));
}

// Whether a field is [-]digits between its padding, at most eight bytes in all: what
// ReadShortNumber reads, by a rule of its own.
bool IsShortNumber(std::string_view field) {
    const std::string_view text = decode::WithoutPadding(field);
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return field.size() <= 8 && !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ReadShortNumber against the long way, WithoutPadding and TryStrToInt, on every field of up to
// five bytes made of bytes around each edge of its tests, and on longer ones at random.
TEST(ShortNumber, ReadsAsTheLongWayAndOnlyShortDecimalNumbers) {
    const std::string bytes = {' ', '\t', '-',    '+',    '0',    '1',    '9',    '/',   ':',
                               'x', '\0', '\x80', '\xB0', '\xA0', '\xAD', '\x89', '\xB9'};
    const auto check = [](std::string_view field) {
        const std::optional<TShortNumber> read = ReadShortNumber(field);
        ASSERT_EQ(read.has_value(), IsShortNumber(field)) << testing::PrintToString(field);
        if (read) {
            EXPECT_EQ(read->Text, decode::WithoutPadding(field)) << testing::PrintToString(field);
            EXPECT_EQ(read->Value, decode::TryStrToInt(read->Text))
                << testing::PrintToString(field);
            // The text is the field's own bytes, not a copy.
            EXPECT_GE(read->Text.data(), field.data());
        }
    };
    std::string field;
    const auto every = [&](auto& self, std::size_t length) -> void {
        check(field);
        if (length == 0)
            return;
        for (const char c : bytes) {
            field.push_back(c);
            self(self, length - 1);
            field.pop_back();
        }
    };
    every(every, 5);
    std::mt19937 random(20270103);
    const std::string likely = "  \t--0123456789";
    for (int i = 0; i < 200000; ++i) {
        field.assign(std::uniform_int_distribution<std::size_t>(6, 10)(random), ' ');
        for (char& c : field)
            c = random() % 8 == 0 ? bytes[random() % bytes.size()]
                                  : likely[random() % likely.size()];
        check(field);
    }
    // The shapes of the rows' values, read at once: the ends of what eight bytes hold.
    const struct {
        std::string_view Field;
        std::int32_t Value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"     4", 4},
        {"-32768", -32768},
        {"\t13316 \t", 13316},
        {"12345678", 12345678},
        {"-9999999", -9999999},
        {"00000007", 7},
        {"   99999", 99999},
        {"-1      ", -1},
    };
    for (const auto& c : cases) {
        const std::optional<TShortNumber> read = ReadShortNumber(c.Field);
        ASSERT_TRUE(read) << c.Field;
        EXPECT_EQ(read->Value, c.Value) << c.Field;
    }
}

TEST(DetectFormat, TheFirstLinesTellTheShape) {
    const struct {
        std::vector<std::string> Lines;
        TDetection Detection;
    } cases[] = {
        {{"12", "4"}, TDetection::Words},
        {{" name status", " master 12"}, TDetection::Words},
        {{" name status", " ---- ------", " master 4"}, TDetection::Words}, // not at the places
        {{" name   status", " ------ ------", " master      4"}, TDetection::Isql},
        {{"", "Changed database context.", " name   status", " ------ ------", ""},
         TDetection::Isql},
        {{"name\tstatus", "db\t12"}, TDetection::Tsv},
        {{"db\t12"}, TDetection::Words}, // bcp -c: no header
        {{"name,status", "db,12"}, TDetection::Csv},
        {{"\"db name\",status"}, TDetection::Csv},
        {{"Hello, world"}, TDetection::Words},
        {{"12,4"}, TDetection::Words},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectFormat(c.Lines, true), c.Detection) << c.Lines[0];
    // A heading waits for its dash lines and the row after them.
    EXPECT_EQ(DetectFormat(std::vector<std::string>{" name   status"}, false),
              TDetection::Undecided);
    EXPECT_EQ(DetectFormat(std::vector<std::string>{" name   status", " ------ ------"}, false),
              TDetection::Undecided);
}

} // namespace
} // namespace quillmark::operations
