// The one JSON writer against nlohmann-json's dump, which the command line's documents were
// written with before, with the escapes nlohmann-json does not make (EscapeInvisibleInJson): byte
// for byte, for both layouts, nested and empty containers, every escape and every kind of bad
// UTF-8, in strings short and long.
#include "operations/JsonWriter.h"
#include "tests/JsonReference.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillmark::operations {
namespace {

using TJson = nlohmann::ordered_json;

std::string Dumped(const TJson& document, TJsonLayout layout) {
    return EscapeInvisibleInJson(document.dump(layout == TJsonLayout::Pretty ? 2 : -1, ' ', false,
                                               TJson::error_handler_t::replace));
}

// Longer than the writer's piece of a string, with every kind of character falling on every
// place of a piece's end.
std::string LongText() {
    const std::string_view kinds[] = {"plain",        "\"",
                                      "\n",           "\x01",
                                      "\x7F",         "caf\xC3\xA9",
                                      "\xE2\x80\x93", "\xF0\x9F\x98\x80",
                                      "\xE2\x80\xAE", "\xF3\xA0\x80\x81",
                                      "\xE2\x82",     "\xFF",
                                      "\xC3"};
    std::string text;
    for (int i = 0; text.size() < 20000; ++i) {
        text += kinds[static_cast<std::size_t>(i) % std::size(kinds)];
        text.append(static_cast<std::size_t>(i % 7), 'x');
    }
    return text;
}

// Writes the document through TJsonWriter, walking nlohmann's tree.
void Write(TJsonWriter& json, const TJson& value) {
    if (value.is_object()) {
        json.BeginObject();
        for (const auto& [key, item] : value.items()) {
            json.Key(key);
            Write(json, item);
        }
        json.EndObject();
    } else if (value.is_array()) {
        json.BeginArray();
        for (const TJson& item : value)
            Write(json, item);
        json.EndArray();
    } else if (value.is_string()) {
        json.String(value.get_ref<const std::string&>());
    } else if (value.is_boolean()) {
        json.Bool(value.get<bool>());
    } else if (value.is_null()) {
        json.Null();
    } else if (value.is_number_unsigned()) {
        json.Unsigned(value.get<std::uint64_t>());
    } else {
        json.Number(value.get<std::int64_t>());
    }
}

// The one-line documents' string routine, which tests eight plain bytes at once, against the
// documents' own: every byte value at every place of an eight-byte word and of the bytes after
// the last whole word, in strings of 1 to 19 bytes.
TEST(JsonWriter, PutJsonStringEscapesEveryByteWhereverItStands) {
    for (std::size_t size = 1; size < 20; ++size)
        for (std::size_t at = 0; at < size; ++at)
            for (int byte = 0; byte < 256; ++byte) {
                std::string text(size, 'a');
                text[at] = static_cast<char>(byte);
                std::string expected;
                AppendJsonString(expected, text);
                std::string written(JsonStringRoom(text), '\0');
                written.resize(
                    static_cast<std::size_t>(PutJsonString(written.data(), text) - written.data()));
                ASSERT_EQ(written, expected) << size << " " << at << " " << byte;
            }
}

TEST(JsonWriter, WritesWhatNlohmannDumpsForEveryLayout) {
    const std::string texts[] = {
        "",
        "plain",
        "quote \" and \\ backslash",
        "\b\f\n\r\t",
        std::string("\0\x01\x1f\x7f", 4),
        "caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x98\x80", // valid two-, three- and four-byte sequences
        "\x80",
        "a\xFF"
        "b",
        "\xC0\xAF",
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF5",
        "\xE2\x82",
        "\xE2\x82"
        "A",
        "\xE2\xE2\x82\xAC",
        "\xF0\x80",
        "x\xF0\x9F\x98",
        "\xC3",
        "\xC3\xC3\xA9",
        "a\x7F"
        "b",
        "next\xC2\x85line",          // a C1 control
        "\xE2\x80\xAEtxt.exe",       // right-to-left override
        "\xE2\x80\xA8 \xE2\x80\xA9", // line and paragraph separators
        "tag \xF3\xA0\x80\x81",      // a tag character: a UTF-16 pair
        LongText()};
    TJson strings = TJson::array();
    for (const std::string& text : texts)
        strings.push_back(text);
    const TJson documents[] = {
        TJson::object(),
        TJson::array(),
        TJson("top"),
        TJson(-2147483648LL),
        {{"line", 18446744073709551615ULL}, {"least", -9223372036854775807LL - 1}},
        {{"line", 3}, {"input", nullptr}, {"error", "why"}},
        {{"a", TJson::object()}, {"b", TJson::array()}, {"c", {1, 2, {{"d", true}}}}, {"e", false}},
        {{"texts", strings}},
    };
    for (const TJson& document : documents)
        for (const TJsonLayout layout : {TJsonLayout::Pretty, TJsonLayout::OneLine}) {
            TJsonWriter json(layout);
            Write(json, document);
            EXPECT_EQ(json.Text(), Dumped(document, layout)) << Dumped(document, layout);
        }
    for (const std::string& text : texts) {
        const std::string expected = Dumped(TJson(text), TJsonLayout::OneLine);
        std::string written;
        AppendJsonString(written, text);
        EXPECT_EQ(written, expected) << written;
        // Written at a cursor with just the room it asks for.
        std::string room(JsonStringRoom(text), '\0');
        room.resize(static_cast<std::size_t>(PutJsonString(room.data(), text) - room.data()));
        EXPECT_EQ(room, expected) << room;
    }
}

} // namespace
} // namespace quillmark::operations
