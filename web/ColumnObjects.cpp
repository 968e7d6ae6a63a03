#include "web/ColumnObjects.h"

namespace quillmark::web {
namespace {

// The texts before the keys: table, column, type, origin, name, source, kind.
constexpr std::size_t FixedTexts = 7;

} // namespace

TPageColumn ColumnFromParts(std::span<const TPageText> texts,
                            std::span<const std::int32_t> numbers) {
    if (texts.size() < FixedTexts || numbers.empty() || numbers[0] < 0)
        return {std::nullopt, "a column without its table, column, type or key count"};
    const auto keyCount = static_cast<std::size_t>(numbers[0]);
    const std::size_t flagCount = (numbers.size() - 1) / 2;
    if (numbers.size() != 1 + 2 * flagCount || texts.size() != FixedTexts + keyCount + flagCount)
        return {std::nullopt, "a column whose keys and flags do not match their texts"};
    const std::string_view typeName = TextOf(texts[2]);
    const std::optional<catalogue::TColumnType> type = catalogue::ColumnTypeFromName(typeName);
    if (!type)
        return {std::nullopt, "a column of no known type: " + std::string(typeName)};
    const std::string_view kindName = TextOf(texts[6]);
    const std::optional<catalogue::TColumnKind> kind = catalogue::ColumnKindFromName(kindName);
    if (!kind)
        return {std::nullopt, "a column of no known kind: " + std::string(kindName)};
    catalogue::TStatusColumn column;
    column.Kind = *kind;
    column.Table = TextOf(texts[0]);
    column.Column = TextOf(texts[1]);
    column.Type = *type;
    column.Origin = TextOf(texts[3]);
    column.Name = TextOf(texts[4]);
    column.Source = TextOf(texts[5]);
    for (std::size_t k = 0; k < keyCount; ++k)
        column.Keys.emplace_back(TextOf(texts[FixedTexts + k]));
    for (std::size_t f = 0; f < flagCount; ++f)
        column.Flags.push_back({numbers[1 + 2 * f], numbers[2 + 2 * f],
                                std::string(TextOf(texts[FixedTexts + keyCount + f]))});
    return {std::move(column), {}};
}

} // namespace quillmark::web
