#include "TStatusColumn.h"

#include <array>
#include <utility>

namespace quillmark {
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
    return "int";
}

std::optional<TColumnType> ColumnTypeFromName(std::string_view name) {
    for (const auto& [type, known] : TypeNames)
        if (known == name)
            return type;
    return std::nullopt;
}

bool FitsColumnType(TColumnType type, std::int32_t value) {
    switch (type) {
    case TColumnType::Tinyint:
        return value >= 0 && value <= 255;
    case TColumnType::Smallint:
        return value >= -32768 && value <= 32767;
    case TColumnType::Int:
        return true;
    }
    return false;
}

std::string TStatusColumn::QualifiedName() const {
    return Table + "." + Column;
}

std::string TStatusColumn::ItemText() const {
    return Table + " - " + Column;
}

} // namespace quillmark
