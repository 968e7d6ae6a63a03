#include "JsonOutput.h"

#include "ColumnTable.h"
#include "DecodeStatus.h"
#include "Leftover.h"
#include "Support.h"

#include <nlohmann/json.hpp>

namespace quillmark::cli {
namespace {

using TJson = nlohmann::ordered_json;

TJson ColumnObject(int index) {
    const TColumnInfo& info = ColumnAt(index);
    return {{"index", index},
            {"table", info.SystemTable},
            {"column", info.Column},
            {"item", info.ItemText}};
}

TJson FlagObject(std::int32_t mask, std::string_view description) {
    return {{"mask", mask}, {"pattern", Pattern(mask)}, {"description", description}};
}

TJson FlagArray(const TStatusBitTable& entries) {
    TJson flags = TJson::array();
    for (const TMyStatCol& entry : entries)
        flags.push_back(FlagObject(entry.Mask, entry.Description));
    return flags;
}

std::string Dump(const TJson& document, TJsonLayout layout) {
    return document.dump(layout == TJsonLayout::Pretty ? 2 : -1, ' ', false,
                         TJson::error_handler_t::replace);
}

} // namespace

std::string DecodeDocument(const TDecodeJsonRequest& request, TJsonLayout layout) {
    TJson document = TJson::object();
    if (request.LineNumber)
        document["line"] = *request.LineNumber;
    document["column"] = ColumnObject(request.Column);
    document["input"] = request.Input;
    document["value"] = request.Value;
    document["pattern"] = Pattern(request.Value);
    document["flags"] = FlagArray(MatchingFlags(request.Column, request.Value));
    if (request.Leftover) {
        TJson leftover = TJson::array();
        const std::uint32_t bits = LeftoverBits(BuildTable(request.Column), request.Value);
        for (int bit = 0; bit < 32; ++bit)
            if ((bits >> bit) & 1u)
                leftover.push_back(FlagObject(BitValue(bit), NoFlagText));
        document["leftover"] = std::move(leftover);
    }
    return Dump(document, layout);
}

std::string PassedThroughDocument(std::size_t lineNumber, std::string_view input) {
    return Dump({{"line", lineNumber}, {"input", input}, {"passed_through", true}},
                TJsonLayout::OneLine);
}

std::string ColumnsDocument() {
    TJson columns = TJson::array();
    for (int index = 0; index < ColumnCount; ++index) {
        TJson column = ColumnObject(index);
        column["flag_count"] = BuildTable(index).size();
        columns.push_back(std::move(column));
    }
    return Dump({{"columns", std::move(columns)}}, TJsonLayout::Pretty);
}

std::string FlagsDocument(int column) {
    return Dump({{"column", ColumnObject(column)}, {"flags", FlagArray(BuildTable(column))}},
                TJsonLayout::Pretty);
}

} // namespace quillmark::cli
