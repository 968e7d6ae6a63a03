/*
 * Builds the JSON documents for decoded values, passed-through lines, column lists and flag lists.
 * Small helpers make the column and flag objects, so these look the same in every document, and
 * Dump turns the result into text. Keys come out in the order they are added, because TJson is the
 * ordered kind; moving a line here changes the output.
 */
#include "JsonOutput.h"

#include "ColumnDecode.h"
#include "Leftover.h"
#include "Support.h"

#include <nlohmann/json.hpp>

namespace quillmark::cli {
namespace {

using TJson = nlohmann::ordered_json;

// The index is null for a column that ColumnIndexOf finds no index for; the key itself is still
// written.
TJson ColumnObject(const TStatusColumn& column) {
    const auto index = ColumnIndexOf(column);
    return {{"index", index ? TJson(*index) : TJson(nullptr)},
            {"table", column.Table},
            {"column", column.Column},
            {"item", column.ItemText()},
            {"type", ColumnTypeName(column.Type)},
            {"origin", OriginText(column)}};
}

// "value" appears only when it differs from the mask: mask 4 with value 4 omits it, mask 1 with
// value 0 writes 0.
TJson FlagObject(std::int32_t mask, std::int32_t value, std::string_view description) {
    TJson flag = {{"mask", mask}, {"pattern", Pattern(mask)}};
    if (value != mask)
        flag["value"] = value;
    flag["description"] = description;
    return flag;
}

TJson FlagArray(const std::vector<TStatusFlag>& flags) {
    TJson array = TJson::array();
    for (const TStatusFlag& flag : flags)
        array.push_back(FlagObject(flag.Mask, flag.Value, flag.Description));
    return array;
}

// An indent of -1 puts the document on one line. Bytes that are not valid UTF-8 become the
// replacement character; the default handler would throw, and the input text may hold such bytes.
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
    // When asked for, "leftover" is written even if empty. For 1048577 with only bit 0 explained,
    // it holds one entry of mask 1048576.
    if (request.Leftover) {
        TJson leftover = TJson::array();
        const std::uint32_t bits = LeftoverBits(request.Column.Flags, request.Value);
        for (int bit = 0; bit < 32; ++bit)
            if ((bits >> bit) & 1u)
                leftover.push_back(FlagObject(BitValue(bit), BitValue(bit), NoFlagText));
        document["leftover"] = std::move(leftover);
    }
    return Dump(document, layout);
}

std::string PassedThroughDocument(std::size_t lineNumber, std::string_view input) {
    return Dump({{"line", lineNumber}, {"input", input}, {"passed_through", true}},
                TJsonLayout::OneLine);
}

std::string ColumnsDocument(const TCatalogueSet& catalogue) {
    TJson columns = TJson::array();
    for (const TStatusColumn& column : catalogue.Columns()) {
        TJson object = ColumnObject(column);
        // An empty name or source is left out, while keys and flag_count are written for every
        // column.
        if (!column.Name.empty())
            object["name"] = column.Name;
        if (!column.Source.empty())
            object["source"] = column.Source;
        object["keys"] = column.Keys;
        object["flag_count"] = column.Flags.size();
        columns.push_back(std::move(object));
    }
    return Dump({{"columns", std::move(columns)}}, TJsonLayout::Pretty);
}

std::string FlagsDocument(const TStatusColumn& column) {
    return Dump({{"column", ColumnObject(column)}, {"flags", FlagArray(column.Flags)}},
                TJsonLayout::Pretty);
}

} // namespace quillmark::cli
