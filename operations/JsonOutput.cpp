#include "JsonOutput.h"

#include "ColumnDecode.h"
#include "ColumnLookup.h"
#include "HexPattern.h"
#include "JsonEscapes.h"
#include "LeftoverBits.h"

#include <nlohmann/json.hpp>

namespace quillmark::operations {
namespace {

using TJson = nlohmann::ordered_json;

TJson ColumnObject(const TStatusColumn& column) {
    const auto index = ColumnIndexOf(column);
    return {{"index", index ? TJson(*index) : TJson(nullptr)},
            {"table", column.Table},
            {"column", column.Column},
            {"item", column.ItemText()},
            {"type", ColumnTypeName(column.Type)},
            {"origin", OriginText(column)},
            {"name", column.Name.empty() ? TJson(nullptr) : TJson(column.Name)},
            {"source", column.Source.empty() ? TJson(nullptr) : TJson(column.Source)},
            {"keys", column.Keys},
            {"kind", ColumnKindName(column.Kind)}};
}

TJson FlagObject(std::int32_t mask, std::int32_t value, std::string_view description) {
    TJson flag = {{"mask", mask}, {"pattern", text::HexPattern(mask)}};
    if (value != mask)
        flag["value"] = value;
    flag["description"] = description;
    return flag;
}

// A code has no mask of its own (it is the whole value): {"value", "pattern", "description"}.
TJson CodeObject(std::int32_t value, std::string_view description) {
    return {{"value", value}, {"pattern", text::HexPattern(value)}, {"description", description}};
}

TJson FlagArray(const TStatusColumn& column, const std::vector<TStatusFlag>& flags) {
    TJson array = TJson::array();
    for (const TStatusFlag& flag : flags)
        array.push_back(column.IsCode() ? CodeObject(flag.Value, flag.Description)
                                        : FlagObject(flag.Mask, flag.Value, flag.Description));
    return array;
}

std::string Dump(const TJson& document, TJsonLayout layout) {
    return EscapeInvisibleInJson(document.dump(layout == TJsonLayout::Pretty ? 2 : -1, ' ', false,
                                               TJson::error_handler_t::replace));
}

} // namespace

std::string DecodeDocument(const TDecodeJsonRequest& request, TJsonLayout layout) {
    TJson document = TJson::object();
    if (request.LineNumber)
        document["line"] = *request.LineNumber;
    document["column"] = ColumnObject(request.Column);
    document["input"] = request.Input;
    document["value"] = request.Value;
    document["pattern"] = text::HexPattern(request.Value);
    document["flags"] = FlagArray(request.Column, MatchingFlags(request.Column, request.Value));
    if (request.Leftover) {
        TJson leftover = TJson::array();
        for (const std::int32_t left : LeftoverValues(request.Column, request.Value))
            leftover.push_back(request.Column.IsCode() ? CodeObject(left, NoNameText)
                                                       : FlagObject(left, left, NoFlagText));
        document["leftover"] = std::move(leftover);
    }
    return Dump(document, layout);
}

std::string OneLineColumn(const TStatusColumn& column) {
    return Dump(ColumnObject(column), TJsonLayout::OneLine);
}

std::string OneLineFlag(std::int32_t mask, std::int32_t value, std::string_view description) {
    return Dump(FlagObject(mask, value, description), TJsonLayout::OneLine);
}

std::string OneLineCode(std::int32_t value, std::string_view description) {
    return Dump(CodeObject(value, description), TJsonLayout::OneLine);
}

std::string ColumnsDocument(const TCatalogueSet& catalogue) {
    TJson columns = TJson::array();
    for (const TStatusColumn& column : catalogue.Columns()) {
        TJson object = ColumnObject(column);
        object["flag_count"] = column.Flags.size();
        columns.push_back(std::move(object));
    }
    return Dump({{"columns", std::move(columns)}}, TJsonLayout::Pretty);
}

std::string FlagsDocument(const TStatusColumn& column) {
    return Dump({{"column", ColumnObject(column)}, {"flags", FlagArray(column, column.Flags)}},
                TJsonLayout::Pretty);
}

} // namespace quillmark::operations
