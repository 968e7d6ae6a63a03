// The core module: what the page needs for its first result and everything after it but reading
// catalogue files. It holds the columns in use and hands the page what the operations library
// makes of them: the decode, the value of the ticked flags, the SQL. It has no TOML reader
// (LoaderModule.cpp has that), so the page shows its first result without waiting for one.

#include "ColumnDecode.h"
#include "ColumnFields.h"
#include "ColumnObjects.h"
#include "Encode.h"
#include "HexPattern.h"
#include "LeftoverBits.h"
#include "ShippedRows.h"
#include "SqlPredicate.h"
#include "SqlText.h"
#include "StrToInt.h"
#include "TCatalogueSet.h"
#include "TOperationError.h"
#include "ValueDecode.h"

#include <emscripten/bind.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillmark::web {
namespace {

using emscripten::val;

val ValueObject(std::int32_t value) {
    val object = val::object();
    object.set("value", value);
    object.set("pattern", text::HexPattern(value));
    return object;
}

val StringArray(const std::vector<std::string>& items) {
    val array = val::array();
    for (const std::string& item : items)
        array.call<void>("push", item);
    return array;
}

} // namespace

// The columns in use, owned by the page: the built-in seven and the shipped files' columns, as
// the command line loads them by default, then whatever the page adds.
class TWebCatalogue {
public:
    TWebCatalogue() : set_(TCatalogueSet::BuiltIn()) {
        for (TStatusColumn& column : ShippedCatalogueColumns())
            set_.Add(std::move(column));
    }

    // The columns of the shipped overlay called `name` ("15.0"), as --catalogue 15.0 adds them;
    // false for a name that is no overlay.
    bool AddOverlay(const std::string& name) {
        std::vector<TStatusColumn> columns = ShippedOverlayColumns(name);
        for (TStatusColumn& column : columns)
            set_.Add(std::move(column));
        return !columns.empty();
    }

    // Columns as ColumnObject gives them, each replacing an earlier one of the same table.column.
    void Add(const val& columns) {
        const auto length = columns["length"].as<unsigned>();
        for (unsigned i = 0; i < length; ++i)
            set_.Add(ColumnFromObject(columns[i]));
    }

    // [{name: "sysdatabases.status", itemText: "sysdatabases - status"}, ...]
    val Columns() const {
        val array = val::array();
        for (const TStatusColumn& column : set_.Columns()) {
            val item = val::object();
            item.set("name", column.QualifiedName());
            item.set("itemText", column.ItemText());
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

    // Every flag of the column in its order: [{line: "mask - description" as decode prints it,
    // field: true for a row of an enumerated field}, ...].
    val Flags(const std::string& name) const {
        const TStatusColumn& column = Column(name);
        val flags = val::array();
        for (const TStatusFlag& flag : column.Flags) {
            val item = val::object();
            item.set("line", DisplayLine(flag));
            item.set("field", operations::IsFieldValue(column, flag));
            item.set("mask", flag.Mask);
            flags.call<void>("push", item);
        }
        return flags;
    }

    // {valid: true, value, pattern, holds: [true/false for every flag in column order], leftover:
    // [line, ...]}, or {valid: false, message: "Please enter valid data: ..."}.
    val Decode(const std::string& name, const std::string& text) const {
        const TStatusColumn& column = Column(name);
        std::optional<std::int32_t> value;
        try {
            value = operations::ReadValue(text);
        } catch (const operations::TOperationError& error) {
            val result = val::object();
            result.set("valid", false);
            result.set("message", std::string(error.what()));
            return result;
        }
        val result = ValueObject(*value);
        result.set("valid", true);
        val holds = val::array();
        for (const TStatusFlag& flag : column.Flags)
            holds.call<void>("push", FlagMatches(flag, *value));
        result.set("holds", holds);
        val leftover = val::array();
        for (const std::int32_t bit : operations::DecodeValue(column, *value).Leftover)
            leftover.call<void>("push", LeftoverLine(bit));
        result.set("leftover", leftover);
        return result;
    }

    // The value that holds exactly the ticked flags (indexes into the column's flags), as encode
    // computes it: {value, pattern}, or {problems: [...]} for flags that contradict each other.
    val Compose(const std::string& name, const val& ticked) const {
        const TStatusColumn& column = Column(name);
        std::vector<operations::TNamedFlag> chosen;
        const auto length = ticked["length"].as<unsigned>();
        for (unsigned i = 0; i < length; ++i) {
            const TStatusFlag& flag = column.Flags.at(ticked[i].as<unsigned>());
            chosen.push_back({flag.Description, &flag});
        }
        const operations::TEncodeResult encoded = operations::EncodeChosenFlags(column, chosen);
        if (!encoded.Value) {
            val result = val::object();
            result.set("problems", StringArray(encoded.Problems));
            return result;
        }
        return ValueObject(*encoded.Value);
    }

    // What `quillmark-cli sql COLUMN VALUE` prints (without its newline); "" for text that is no
    // value.
    std::string Sql(const std::string& name, const std::string& text) const {
        const std::optional<std::int32_t> value = TryStrToInt(text);
        return value
                   ? operations::ValuePredicateSql(Column(name), *value, operations::TSqlMatch::All)
                   : std::string();
    }

    // What `quillmark-cli sql --decode COLUMN` prints.
    std::string SelectSql(const std::string& name) const {
        return operations::DecodeSelectSql(Column(name), std::nullopt);
    }

private:
    // The page only asks for columns that find() named.
    const TStatusColumn& Column(const std::string& name) const {
        const TStatusColumn* column = set_.Find(name);
        if (!column)
            throw std::invalid_argument("no column " + name);
        return *column;
    }

    TCatalogueSet set_;
};

} // namespace quillmark::web

EMSCRIPTEN_BINDINGS(quillmark_core) {
    emscripten::class_<quillmark::web::TWebCatalogue>("Catalogue")
        .constructor<>()
        .function("add", &quillmark::web::TWebCatalogue::Add)
        .function("addOverlay", &quillmark::web::TWebCatalogue::AddOverlay)
        .function("columns", &quillmark::web::TWebCatalogue::Columns)
        .function("find", &quillmark::web::TWebCatalogue::Find)
        .function("flags", &quillmark::web::TWebCatalogue::Flags)
        .function("decode", &quillmark::web::TWebCatalogue::Decode)
        .function("compose", &quillmark::web::TWebCatalogue::Compose)
        .function("sql", &quillmark::web::TWebCatalogue::Sql)
        .function("selectSql", &quillmark::web::TWebCatalogue::SelectSql);
}
