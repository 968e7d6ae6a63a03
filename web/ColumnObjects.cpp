#include "ColumnObjects.h"

#include <stdexcept>
#include <string>

namespace quillmark::web {
namespace {

using emscripten::val;

val StringArray(const std::vector<std::string>& items) {
    val array = val::array();
    for (const std::string& item : items)
        array.call<void>("push", item);
    return array;
}

std::vector<std::string> StringsFrom(const val& array) {
    std::vector<std::string> items;
    const auto length = array["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
        items.push_back(array[i].as<std::string>());
    return items;
}

} // namespace

val ColumnObject(const TStatusColumn& column) {
    val object = val::object();
    object.set("table", column.Table);
    object.set("column", column.Column);
    object.set("type", std::string(ColumnTypeName(column.Type)));
    object.set("keys", StringArray(column.Keys));
    object.set("origin", column.Origin);
    object.set("name", column.Name);
    object.set("source", column.Source);
    val flags = val::array();
    for (const TStatusFlag& flag : column.Flags) {
        val item = val::object();
        item.set("mask", flag.Mask);
        item.set("value", flag.Value);
        item.set("description", flag.Description);
        flags.call<void>("push", item);
    }
    object.set("flags", flags);
    return object;
}

val ColumnObjects(const std::vector<TStatusColumn>& columns) {
    val array = val::array();
    for (const TStatusColumn& column : columns)
        array.call<void>("push", ColumnObject(column));
    return array;
}

TStatusColumn ColumnFromObject(const val& object) {
    TStatusColumn column;
    column.Table = object["table"].as<std::string>();
    column.Column = object["column"].as<std::string>();
    const auto typeName = object["type"].as<std::string>();
    const auto type = ColumnTypeFromName(typeName);
    if (!type)
        throw std::invalid_argument("a column of no known type: " + typeName);
    column.Type = *type;
    column.Keys = StringsFrom(object["keys"]);
    column.Origin = object["origin"].as<std::string>();
    column.Name = object["name"].as<std::string>();
    column.Source = object["source"].as<std::string>();
    const val flags = object["flags"];
    const auto length = flags["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i) {
        const val flag = flags[i];
        column.Flags.push_back({flag["mask"].as<std::int32_t>(), flag["value"].as<std::int32_t>(),
                                flag["description"].as<std::string>()});
    }
    return column;
}

} // namespace quillmark::web
