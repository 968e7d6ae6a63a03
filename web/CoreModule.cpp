// The core module: what the page needs for its first result and for every decode after it. It
// holds the columns in use and decodes; it has no TOML reader (LoaderModule.cpp has that), so the
// page shows its first result without waiting for one.

#include "ColumnDecode.h"
#include "ColumnObjects.h"
#include "DecodeStatus.h"
#include "StrToInt.h"
#include "TCatalogueSet.h"

#include <emscripten/bind.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillmark::web {
namespace {

using emscripten::val;

// Each row of an enumerated field (a mask with a row whose value differs from it) is one choice of
// several: the page shows such rows as radio buttons of one group.
bool InField(const TStatusColumn& column, std::int32_t mask) {
    for (const TStatusFlag& flag : column.Flags)
        if (flag.Mask == mask && flag.Value != flag.Mask)
            return true;
    return false;
}

// The set bits that no matching flag explains, lowest first, as display lines.
val LeftoverLines(const TStatusColumn& column, std::int32_t value) {
    std::uint32_t explained = 0;
    for (const TStatusFlag& flag : column.Flags)
        if (FlagMatches(flag, value))
            explained |= static_cast<std::uint32_t>(flag.Mask);
    const std::uint32_t leftover = static_cast<std::uint32_t>(value) & ~explained;
    val lines = val::array();
    for (int bit = 0; bit < 32; ++bit)
        if (leftover & (std::uint32_t{1} << bit))
            lines.call<void>("push", DisplayLine(static_cast<std::int32_t>(std::uint32_t{1} << bit),
                                                 "(no flag for this bit)"));
    return lines;
}

// "0x%08X", the value's 32-bit pattern, without printf: its formatter would be a sixth of the
// module.
std::string Pattern(std::int32_t value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "0x00000000";
    auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = text.size(); bits != 0; bits >>= 4)
        text[--i] = Digits[bits & 0xFu];
    return text;
}

} // namespace

// The columns in use, owned by the page: the built-in seven, then whatever it adds.
class TWebCatalogue {
public:
    TWebCatalogue() : set_(TCatalogueSet::BuiltIn()) {}

    // Columns as ColumnObject gives them, each replacing an earlier one of the same table.column.
    void Add(const val& columns) {
        const auto length = columns["length"].as<unsigned>();
        for (unsigned i = 0; i < length; ++i)
            set_.Add(ColumnFromObject(columns[i]));
    }

    // [{name: "sysdatabases.status", itemText: "sysdatabases - status", type, origin}, ...]
    val Columns() const {
        val array = val::array();
        for (const TStatusColumn& column : set_.Columns()) {
            val item = val::object();
            item.set("name", column.QualifiedName());
            item.set("itemText", column.ItemText());
            item.set("type", std::string(ColumnTypeName(column.Type)));
            item.set("origin", column.IsBuiltIn() ? std::string("built-in") : column.Origin);
            array.call<void>("push", item);
        }
        return array;
    }

    // The table.column of the column that `name` names in any form the command line takes, or ""
    // for none.
    std::string Find(const std::string& name) const {
        const TStatusColumn* column = set_.Find(name);
        return column ? column->QualifiedName() : std::string();
    }

    // {valid: true, value, flags: [{line, holds, field}], leftover: [line, ...]} with every flag
    // of the column in its order, or {valid: false, message} for text that is not a value.
    val Decode(const std::string& name, const std::string& text) const {
        val result = val::object();
        const TStatusColumn* column = set_.Find(name);
        if (!column) {
            result.set("valid", false);
            result.set("message", "unknown column '" + name + "'");
            return result;
        }
        std::int32_t value = 0;
        try {
            value = StrToInt(text);
        } catch (const EConvertError& error) {
            result.set("valid", false);
            result.set("message", std::string(error.what()));
            return result;
        }
        result.set("valid", true);
        result.set("value", value);
        result.set("pattern", Pattern(value));
        val flags = val::array();
        for (const TStatusFlag& flag : column->Flags) {
            val item = val::object();
            item.set("line", DisplayLine(flag));
            item.set("holds", FlagMatches(flag, value));
            item.set("field", InField(*column, flag.Mask));
            item.set("mask", flag.Mask);
            flags.call<void>("push", item);
        }
        result.set("flags", flags);
        result.set("leftover", LeftoverLines(*column, value));
        return result;
    }

private:
    TCatalogueSet set_;
};

} // namespace quillmark::web

EMSCRIPTEN_BINDINGS(quillmark_core) {
    emscripten::class_<quillmark::web::TWebCatalogue>("Catalogue")
        .constructor<>()
        .function("add", &quillmark::web::TWebCatalogue::Add)
        .function("columns", &quillmark::web::TWebCatalogue::Columns)
        .function("find", &quillmark::web::TWebCatalogue::Find)
        .function("decode", &quillmark::web::TWebCatalogue::Decode);
}
