/*
 * Translates column kinds and types to and from their catalogue words, checks values against a
 * type's range, and composes a column's display names. The lookups from a word compare exactly, so
 * "INT" gives empty. BoundsOf supplies the limits to both FitsColumnType and ColumnTypeRange.
 */
#include "catalogue/TStatusColumn.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace quillmark::catalogue {
namespace {

constexpr std::array<std::pair<TColumnType, std::string_view>, 3> TypeNames{{
    {TColumnType::Tinyint, "tinyint"},
    {TColumnType::Smallint, "smallint"},
    {TColumnType::Int, "int"},
}};

constexpr std::array<std::pair<TColumnKind, std::string_view>, 2> KindNames{{
    {TColumnKind::Flags, "flags"},
    {TColumnKind::Code, "code"},
}};

} // namespace

// Spells the words itself instead of reading KindNames, so a new kind must be added in both
// places.
std::string_view ColumnKindName(TColumnKind kind) {
    return kind == TColumnKind::Code ? "code" : "flags";
}

std::optional<TColumnKind> ColumnKindFromName(std::string_view name) {
    for (const auto& [kind, known] : KindNames)
        if (known == name)
            return kind;
    return std::nullopt;
}

std::string_view ColumnTypeName(TColumnType type) {
    for (const auto& [known, name] : TypeNames)
        if (known == type)
            return name;
    // Reached only by a value that is none of the enumerators, since TypeNames lists all three.
    return "int";
}

std::optional<TColumnType> ColumnTypeFromName(std::string_view name) {
    for (const auto& [type, known] : TypeNames)
        if (known == name)
            return type;
    return std::nullopt;
}

namespace {

// The values a type holds as the server shows them (a smallint widens sign-extended), the one
// place the check and the messages take them from.
struct TTypeBounds {
    std::int32_t Low;
    std::int32_t High;
};

constexpr TTypeBounds BoundsOf(TColumnType type) {
    switch (type) {
    case TColumnType::Tinyint:
        return {0, 255};
    case TColumnType::Smallint:
        return {-32768, 32767};
    case TColumnType::Int:
        break;
    }
    return {INT32_MIN, INT32_MAX};
}

} // namespace

bool FitsColumnType(TColumnType type, std::int32_t value) {
    // A smallint with only bit 15 set must arrive as -32768; the unsigned reading, 32768, is above
    // High and refused.
    const TTypeBounds bounds = BoundsOf(type);
    return value >= bounds.Low && value <= bounds.High;
}

std::string ColumnTypeRange(TColumnType type) {
    if (type == TColumnType::Int)
        return "any 32-bit value";
    const TTypeBounds bounds = BoundsOf(type);
    return std::to_string(bounds.Low) + " to " + std::to_string(bounds.High);
}

std::string TStatusColumn::QualifiedName() const {
    return Table + "." + Column;
}

std::string TStatusColumn::ItemText() const {
    // The namespace is needed: inside the class, plain ItemText finds this member, which takes no
    // arguments.
    return catalogue::ItemText(Table, Column);
}

std::string ItemText(std::string_view table, std::string_view column) {
    std::string text;
    // The 3 is the length of " - ": "sysservers" and "srvstatus" reserve 10 + 3 + 9 = 22, so the
    // appends do not grow the string.
    text.reserve(table.size() + 3 + column.size());
    return text.append(table).append(" - ").append(column);
}

} // namespace quillmark::catalogue
