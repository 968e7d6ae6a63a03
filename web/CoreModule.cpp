// The core module: what the page needs for its first result and everything after it but reading
// catalogue files. It holds the columns in use and hands the page what the operations library
// makes of them: the decode, the value of the ticked flags, the SQL. It has no TOML reader
// (LoaderModule.cpp has that), so the page shows its first result without waiting for one.
//
// The page calls the functions at the end of this file (through CoreCalls.js, which gives them
// as a Catalogue class); each answers in JSON, kept by the catalogue until its next answer, or
// {"error": ...} for a call the page should never make. Nothing here throws to the page: the
// module is built without C++ exceptions across its edge, which keeps emscripten's code for them
// out of it.

#include "ColumnDecode.h"
#include "ColumnFields.h"
#include "ColumnObjects.h"
#include "Encode.h"
#include "HexPattern.h"
#include "JsonText.h"
#include "LeftoverBits.h"
#include "PageText.h"
#include "ShippedColumns.h"
#include "SqlPredicate.h"
#include "SqlText.h"
#include "StrToInt.h"
#include "TCatalogueSet.h"
#include "ValueDecode.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmark::web {
namespace {

std::string ErrorJson(std::string_view message) {
    return TJsonObject().AddText("error", message).Take();
}

TJsonObject ValueObject(std::int32_t value) {
    TJsonObject object;
    object.AddNumber("value", value).AddText("pattern", text::HexPattern(value));
    return object;
}

} // namespace

// The columns in use, owned by the page: the built-in seven and the shipped files' columns, as
// the command line loads them by default, then whatever the page adds.
class TWebCatalogue {
public:
    TWebCatalogue() : set_(TCatalogueSet::BuiltIn()) {
        for (TStatusColumn& column : shipped::ShippedCatalogueColumns())
            set_.Add(std::move(column));
    }

    // Keeps the answer for the page to read, until the next one.
    const char* Answer(std::string json) {
        answer_ = std::move(json);
        return answer_.c_str();
    }

    // The columns of the shipped overlay called `name` ("15.0"), as --catalogue 15.0 adds them;
    // false for a name that is no overlay.
    std::string AddOverlay(std::string_view name) {
        std::vector<TStatusColumn> columns = shipped::ShippedOverlayColumns(name);
        for (TStatusColumn& column : columns)
            set_.Add(std::move(column));
        return columns.empty() ? "false" : "true";
    }

    // One column as ColumnFromParts reads it, replacing an earlier one of the same table.column.
    std::string Add(std::span<const TPageText> texts, std::span<const std::int32_t> numbers) {
        TPageColumn read = ColumnFromParts(texts, numbers);
        if (!read.Column)
            return ErrorJson(read.Fault);
        set_.Add(std::move(*read.Column));
        return "null";
    }

    // [{name: "sysdatabases.status", itemText: "sysdatabases - status"}, ...]
    std::string Columns() const {
        std::vector<std::string> items;
        for (const TStatusColumn& column : set_.Columns())
            items.push_back(TJsonObject()
                                .AddText("name", column.QualifiedName())
                                .AddText("itemText", column.ItemText())
                                .Take());
        return JsonArray(items);
    }

    // The table.column of the column that `name` names in any form the command line takes, or ""
    // for none.
    std::string Find(std::string_view name) const {
        const TStatusColumn* column = set_.Find(name);
        return JsonString(column ? column->QualifiedName() : std::string());
    }

    // Every flag of the column in its order: [{line: "mask - description" as decode prints it,
    // field: true for a row of an enumerated field, mask}, ...].
    std::string Flags(std::string_view name) const {
        const TStatusColumn* column = set_.Find(name);
        if (!column)
            return NoColumn(name);
        std::vector<std::string> items;
        for (const TStatusFlag& flag : column->Flags)
            items.push_back(TJsonObject()
                                .AddText("line", DisplayLine(flag))
                                .AddBool("field", operations::IsFieldValue(*column, flag))
                                .AddNumber("mask", flag.Mask)
                                .Take());
        return JsonArray(items);
    }

    // {valid: true, value, pattern, holds: [true/false for every flag in column order], leftover:
    // [line, ...]}, or {valid: false, message: "Please enter valid data: ..."}.
    std::string Decode(std::string_view name, std::string_view text) const {
        const TStatusColumn* column = set_.Find(name);
        if (!column)
            return NoColumn(name);
        const std::optional<std::int32_t> value = TryStrToInt(text);
        if (!value)
            return TJsonObject()
                .AddBool("valid", false)
                .AddText("message", operations::InvalidValueMessage(text))
                .Take();
        std::vector<std::string> holds;
        for (const TStatusFlag& flag : column->Flags)
            holds.emplace_back(FlagMatches(flag, *value) ? "true" : "false");
        std::vector<std::string> leftover;
        for (const std::int32_t bit : operations::DecodeValue(*column, *value).Leftover)
            leftover.push_back(JsonString(LeftoverLine(*column, bit)));
        return ValueObject(*value)
            .AddBool("valid", true)
            .Add("holds", JsonArray(holds))
            .Add("leftover", JsonArray(leftover))
            .Take();
    }

    // The value that holds exactly the ticked flags (indexes into the column's flags), as encode
    // computes it: {value, pattern}, or {problems: [...]} for flags that contradict each other.
    std::string Compose(std::string_view name, std::span<const std::int32_t> ticked) const {
        const TStatusColumn* column = set_.Find(name);
        if (!column)
            return NoColumn(name);
        std::vector<operations::TNamedFlag> chosen;
        for (const std::int32_t index : ticked) {
            if (index < 0 || static_cast<std::size_t>(index) >= column->Flags.size())
                return ErrorJson("no flag " + IntToStr(index) + " in " + column->QualifiedName());
            const TStatusFlag& flag = column->Flags[static_cast<std::size_t>(index)];
            chosen.push_back({flag.Description, &flag});
        }
        const operations::TEncodeResult encoded = operations::EncodeChosenFlags(*column, chosen);
        if (!encoded.Value) {
            std::vector<std::string> problems;
            for (const std::string& problem : encoded.Problems)
                problems.push_back(JsonString(problem));
            return TJsonObject().Add("problems", JsonArray(problems)).Take();
        }
        return ValueObject(*encoded.Value).Take();
    }

    // What `quillmark-cli sql COLUMN VALUE` prints (without its newline); "" for text that is no
    // value.
    std::string Sql(std::string_view name, std::string_view text) const {
        const TStatusColumn* column = set_.Find(name);
        if (!column)
            return NoColumn(name);
        const std::optional<std::int32_t> value = TryStrToInt(text);
        return JsonString(
            value ? operations::ValuePredicateSql(*column, *value, operations::TSqlMatch::All)
                  : std::string());
    }

    // What `quillmark-cli sql --decode COLUMN` prints.
    std::string SelectSql(std::string_view name) const {
        const TStatusColumn* column = set_.Find(name);
        if (!column)
            return NoColumn(name);
        return JsonString(operations::DecodeSelectSql(*column, std::nullopt));
    }

private:
    // The page only asks for columns that find() named.
    static std::string NoColumn(std::string_view name) {
        return ErrorJson("no column " + std::string(name));
    }

    TCatalogueSet set_;
    std::string answer_;
};

} // namespace quillmark::web

using quillmark::web::TextOf;
using quillmark::web::TPageText;
using quillmark::web::TWebCatalogue;

// The page owns each catalogue from Create to Destroy.
extern "C" {

EMSCRIPTEN_KEEPALIVE TWebCatalogue* QuillmarkCatalogueCreate() {
    return std::make_unique<TWebCatalogue>().release();
}

EMSCRIPTEN_KEEPALIVE void QuillmarkCatalogueDestroy(TWebCatalogue* catalogue) {
    const std::unique_ptr<TWebCatalogue> owned(catalogue);
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueAddOverlay(TWebCatalogue* catalogue,
                                                              const char* name, std::size_t size) {
    return catalogue->Answer(catalogue->AddOverlay(TextOf(name, size)));
}

EMSCRIPTEN_KEEPALIVE const char*
QuillmarkCatalogueAdd(TWebCatalogue* catalogue, const TPageText* texts, std::size_t textCount,
                      const std::int32_t* numbers, std::size_t numberCount) {
    return catalogue->Answer(catalogue->Add({texts, textCount}, {numbers, numberCount}));
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueColumns(TWebCatalogue* catalogue) {
    return catalogue->Answer(catalogue->Columns());
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueFind(TWebCatalogue* catalogue, const char* name,
                                                        std::size_t size) {
    return catalogue->Answer(catalogue->Find(TextOf(name, size)));
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueFlags(TWebCatalogue* catalogue, const char* name,
                                                         std::size_t size) {
    return catalogue->Answer(catalogue->Flags(TextOf(name, size)));
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueDecode(TWebCatalogue* catalogue,
                                                          const char* name, std::size_t nameSize,
                                                          const char* text, std::size_t textSize) {
    return catalogue->Answer(catalogue->Decode(TextOf(name, nameSize), TextOf(text, textSize)));
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueCompose(TWebCatalogue* catalogue,
                                                           const char* name, std::size_t nameSize,
                                                           const std::int32_t* ticked,
                                                           std::size_t tickedCount) {
    return catalogue->Answer(catalogue->Compose(TextOf(name, nameSize), {ticked, tickedCount}));
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueSql(TWebCatalogue* catalogue, const char* name,
                                                       std::size_t nameSize, const char* text,
                                                       std::size_t textSize) {
    return catalogue->Answer(catalogue->Sql(TextOf(name, nameSize), TextOf(text, textSize)));
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCatalogueSelectSql(TWebCatalogue* catalogue,
                                                             const char* name, std::size_t size) {
    return catalogue->Answer(catalogue->SelectSql(TextOf(name, size)));
}

} // extern "C"
