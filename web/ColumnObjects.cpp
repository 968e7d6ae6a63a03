/*
 * Turns the flat texts and numbers that the page sends for one column into a catalogue column, and
 * describes that flat shape to the page as JSON. Both directions expand ColumnShape.def with
 * different macros, so the order in which the page writes and the order in which the parts are
 * read come from one list. ColumnFromParts checks the sizes first, then the type and kind names,
 * and fills the column last; a failure comes back as a fault text in place of a column.
 */
#include "web/ColumnObjects.h"

#include "operations/JsonWriter.h"

namespace quillmark::web {
namespace {

// The texts before the keys, in ColumnShape.def's order.
enum class TColumnText : std::size_t {
// Each text entry becomes an enumerator, while the keys and flags entries expand to nothing. An
// enumerator's value is therefore its text's index in the span, and Count, coming after them, is
// the number of fixed texts.
#define QUILLMARK_COLUMN_TEXT(property, ...) property,
#define QUILLMARK_COLUMN_KEYS(property)
#define QUILLMARK_COLUMN_FLAGS(property, text, mask, value)
#include "web/ColumnShape.def"
#undef QUILLMARK_COLUMN_TEXT
#undef QUILLMARK_COLUMN_KEYS
#undef QUILLMARK_COLUMN_FLAGS
    Count
};

constexpr std::size_t FixedTexts = static_cast<std::size_t>(TColumnText::Count);

// Does no bounds check: ColumnFromParts calls it after making sure that there are at least
// FixedTexts texts.
std::string_view TextAt(std::span<const TPageText> texts, TColumnText part) {
    return TextOf(texts[static_cast<std::size_t>(part)]);
}

} // namespace

// `numbers` holds the key count, then a mask and a value for each flag; `texts` holds the fixed
// texts, the keys, then one description per flag. A column with 2 keys and 3 flags has 7 numbers
// and FixedTexts + 5 texts.
TPageColumn ColumnFromParts(std::span<const TPageText> texts,
                            std::span<const std::int32_t> numbers) {
    // The emptiness test must precede the read of numbers[0], and a negative count must be refused
    // before the cast below would turn it into a huge unsigned one.
    if (texts.size() < FixedTexts || numbers.empty() || numbers[0] < 0)
        return {std::nullopt, "a column without its table, column, type or key count"};
    const auto keyCount = static_cast<std::size_t>(numbers[0]);
    // The division rounds down, so a mask without its value shows up in the next test: 6 numbers
    // give flagCount 2, and 1 + 2 * 2 is 5, not 6.
    const std::size_t flagCount = (numbers.size() - 1) / 2;
    if (numbers.size() != 1 + 2 * flagCount || texts.size() != FixedTexts + keyCount + flagCount)
        return {std::nullopt, "a column whose keys and flags do not match their texts"};
    const std::string_view typeName = TextAt(texts, TColumnText::type);
    const std::optional<catalogue::TColumnType> type = catalogue::ColumnTypeFromName(typeName);
    if (!type)
        return {std::nullopt, "a column of no known type: " + std::string(typeName)};
    const std::string_view kindName = TextAt(texts, TColumnText::kind);
    const std::optional<catalogue::TColumnKind> kind = catalogue::ColumnKindFromName(kindName);
    if (!kind)
        return {std::nullopt, "a column of no known kind: " + std::string(kindName)};
    catalogue::TStatusColumn column;
    column.Kind = *kind;
    column.Table = TextAt(texts, TColumnText::table);
    column.Column = TextAt(texts, TColumnText::column);
    column.Type = *type;
    column.Origin = TextAt(texts, TColumnText::origin);
    column.Name = TextAt(texts, TColumnText::name);
    column.Source = TextAt(texts, TColumnText::source);
    for (std::size_t k = 0; k < keyCount; ++k)
        column.Keys.emplace_back(TextOf(texts[FixedTexts + k]));
    // Flag 1, for example, takes its mask from numbers[3], its value from numbers[4] and its
    // description from the second text after the keys. The size checks above keep these indexes in
    // range.
    for (std::size_t f = 0; f < flagCount; ++f)
        column.Flags.push_back({numbers[1 + 2 * f], numbers[2 + 2 * f],
                                std::string(TextOf(texts[FixedTexts + keyCount + f]))});
    return {std::move(column), {}};
}

// The keys macro closes the "texts" array and the flags macro leaves its own array open for the
// final EndArray. The JSON is well formed only if ColumnShape.def lists its texts first, then one
// keys entry, then one flags entry.
std::string ColumnShapeDocument() {
    operations::TJsonWriter json;
    json.BeginObject().Key("texts").BeginArray();
// __VA_OPT__ writes a second string just for entries with a further argument: `table` alone gives
// ["table"], `kind, flags` gives ["kind", "flags"].
#define QUILLMARK_COLUMN_TEXT(property, ...)                                                       \
    json.BeginArray().String(#property) __VA_OPT__(.String(#__VA_ARGS__)).EndArray();
#define QUILLMARK_COLUMN_KEYS(property) json.EndArray().Member("keys", #property);
#define QUILLMARK_COLUMN_FLAGS(property, text, mask, value)                                        \
    json.Key("flags").BeginArray().String(#property).String(#text).String(#mask).String(#value);
#include "web/ColumnShape.def"
#undef QUILLMARK_COLUMN_TEXT
#undef QUILLMARK_COLUMN_KEYS
#undef QUILLMARK_COLUMN_FLAGS
    return json.EndArray().EndObject().Take();
}

} // namespace quillmark::web
