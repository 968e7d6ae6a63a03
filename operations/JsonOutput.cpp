/*
 * Builds whole JSON documents as strings, each with a TJsonWriter of its own, so no state is
 * shared between calls. Small helpers write the column, flag and code objects, and the public
 * functions put them together, which keeps those objects alike from document to document. The
 * OneLine functions give out the same objects singly, for TJsonLineWriter to paste into its lines.
 * Keys are written in call order: a Key must be followed by its value, and each Begin needs its
 * End before Take.
 */
#include "operations/JsonOutput.h"

#include "decode/ColumnDecode.h"
#include "decode/LeftoverBits.h"
#include "decode/StrToInt.h"
#include "operations/ColumnFields.h"
#include "operations/ColumnLookup.h"
#include "operations/ValueDecode.h"
#include "text/HexPattern.h"

namespace quillmark::operations {
namespace {

// For texts where empty means not given. LoadedFileDocument does not use it and keeps "" as it is.
void NullOrText(TJsonWriter& json, std::string_view key, std::string_view text) {
    json.Key(key);
    if (text.empty())
        json.Null();
    else
        json.String(text);
}

// Writes only the array, so the caller must have written its key; no texts give [].
void StringArray(TJsonWriter& json, std::span<const std::string> texts) {
    json.BeginArray();
    for (const std::string& text : texts)
        json.String(text);
    json.EndArray();
}

// The column's members, in an object already begun.
void ColumnMembers(TJsonWriter& json, const catalogue::TStatusColumn& column) {
    // Only the index can be missing here; the key is written either way, so that the object has
    // the same members for a column from a file.
    json.Key("index");
    if (const auto index = catalogue::ColumnIndexOf(column))
        json.Number(static_cast<std::int64_t>(*index));
    else
        json.Null();
    json.Member("table", column.Table)
        .Member("column", column.Column)
        .Member("item", column.ItemText())
        .Member("type", catalogue::ColumnTypeName(column.Type))
        .Member("origin", OriginText(column));
    NullOrText(json, "name", column.Name);
    NullOrText(json, "source", column.Source);
    json.Key("keys");
    StringArray(json, column.Keys);
    json.Member("kind", catalogue::ColumnKindName(column.Kind));
}

// Kept apart from ColumnMembers so that ColumnsDocument can add a member before the object ends.
void ColumnObject(TJsonWriter& json, const catalogue::TStatusColumn& column) {
    json.BeginObject();
    ColumnMembers(json, column);
    json.EndObject();
}

void FlagObject(TJsonWriter& json, std::int32_t mask, std::int32_t value,
                std::string_view description) {
    json.BeginObject().Member("mask", mask).Member("pattern", text::HexPattern(mask));
    // Mask 1 with value 1 gets no "value"; mask 48 with value 16 gets "value": 16, and with value
    // 0 it gets "value": 0, as the comparison is with the mask and not with zero.
    if (value != mask)
        json.Member("value", value);
    json.Member("description", description).EndObject();
}

// A code has no mask of its own (it is the whole value): {"value", "pattern", "description"}.
void CodeObject(TJsonWriter& json, std::int32_t value, std::string_view description) {
    json.BeginObject()
        .Member("value", value)
        .Member("pattern", text::HexPattern(value))
        .Member("description", description)
        .EndObject();
}

// Writes the flags in the order given, be it the matching ones of a value or the column's whole
// list. The column, not the flag, decides the object's form.
void FlagArray(TJsonWriter& json, const catalogue::TStatusColumn& column,
               const std::vector<catalogue::TStatusFlag>& flags) {
    json.BeginArray();
    for (const catalogue::TStatusFlag& flag : flags)
        if (column.IsCode())
            CodeObject(json, flag.Value, flag.Description);
        else
            FlagObject(json, flag.Mask, flag.Value, flag.Description);
    json.EndArray();
}

} // namespace

// TJsonLineWriter builds the one-line form of this document from its own literals, so a member
// added, renamed or moved here must be changed in its Body and Decoded as well.
std::string DecodeDocument(const TDecodeJsonRequest& request, TJsonLayout layout) {
    TJsonWriter json(layout);
    json.BeginObject();
    if (request.LineNumber)
        json.Member("line", *request.LineNumber);
    json.Key("column");
    ColumnObject(json, request.Column);
    // The chain ends on the key "flags", whose value is the array FlagArray writes next.
    json.Member("input", request.Input)
        .Member("value", request.Value)
        .Member("pattern", text::HexPattern(request.Value))
        .Key("flags");
    FlagArray(json, request.Column, decode::MatchingFlags(request.Column, request.Value));
    if (request.Leftover) {
        // Once asked for, the array is written even when nothing is left over, so a reader can
        // tell [] from a document without the check.
        json.Key("leftover").BeginArray();
        for (const decode::TLeftover& left : decode::Leftovers(request.Column, request.Value))
            if (request.Column.IsCode())
                CodeObject(json, left.Value, decode::LeftoverText(left));
            else
                FlagObject(json, left.Mask, left.Value, decode::LeftoverText(left));
        json.EndArray();
    }
    return json.EndObject().Take();
}

// TJsonLineWriter puts the key "column": before this text and copies it into its lines unchanged.
std::string OneLineColumn(const catalogue::TStatusColumn& column) {
    TJsonWriter json;
    ColumnObject(json, column);
    return json.Take();
}

// Also used for leftover bits, where mask and value are the same: bit 20 gives mask 1048576, its
// pattern and the description, without "value".
std::string OneLineFlag(std::int32_t mask, std::int32_t value, std::string_view description) {
    TJsonWriter json;
    FlagObject(json, mask, value, description);
    return json.Take();
}

std::string OneLineCode(std::int32_t value, std::string_view description) {
    TJsonWriter json;
    CodeObject(json, value, description);
    return json.Take();
}

// Opens the column's object itself, since "flag_count" has to go in after the shared members and
// before the end.
std::string ColumnsDocument(const catalogue::TCatalogueSet& catalogue) {
    TJsonWriter json(TJsonLayout::Pretty);
    json.BeginObject().Key("columns").BeginArray();
    for (const catalogue::TStatusColumn& column : catalogue.Columns()) {
        json.BeginObject();
        ColumnMembers(json, column);
        json.Member("flag_count", column.Flags.size()).EndObject();
    }
    return json.EndArray().EndObject().Take();
}

std::string FlagsDocument(const catalogue::TStatusColumn& column) {
    TJsonWriter json(TJsonLayout::Pretty);
    json.BeginObject().Key("column");
    ColumnObject(json, column);
    json.Key("flags");
    // Takes the column's whole list, where DecodeDocument passes only the flags that match a
    // value.
    FlagArray(json, column, column.Flags);
    return json.EndObject().Take();
}

std::string ColumnChoicesDocument(const catalogue::TCatalogueSet& catalogue) {
    TJsonWriter json;
    json.BeginObject().Key("columns").BeginArray();
    // By the names alone: the list makes none of the columns deferred until asked for.
    for (std::size_t i = 0; i < catalogue.Count(); ++i) {
        const std::string_view table = catalogue.TableNameAt(i);
        const std::string_view column = catalogue.ColumnNameAt(i);
        json.BeginObject()
            .Member("table", table)
            .Member("column", column)
            .Member("item", catalogue::ItemText(table, column))
            .EndObject();
    }
    return json.EndArray().EndObject().Take();
}

std::string ChoicesDocument(const catalogue::TStatusColumn& column) {
    TJsonWriter json;
    json.BeginObject()
        .Member("kind", catalogue::ColumnKindName(column.Kind))
        .Key("rows")
        .BeginArray();
    for (const catalogue::TStatusFlag& flag : column.Flags) {
        json.BeginObject().Member("line", decode::DisplayLine(flag)).Key("field");
        // Rows of one field share its mask and so the same "field" text, by which a front end can
        // group them: values 16 and 32 under mask 48 both get "0x00000030".
        if (IsFieldValue(column, flag))
            json.String(text::HexPattern(flag.Mask));
        else
            json.Null();
        json.EndObject();
    }
    return json.EndArray().EndObject().Take();
}

std::string ValueViewDocument(const catalogue::TStatusColumn& column, std::string_view text) {
    TJsonWriter json;
    json.BeginObject();
    // Zero is a value like any other: only an empty optional means that the text could not be
    // read.
    const std::optional<std::int32_t> value = decode::TryValueAsCopied(text);
    // Returns early with "message" alone, so a reader must look at "valid" before it asks for
    // "value" or the arrays.
    if (!value)
        return json.Member("valid", false)
            .Member("message", InvalidValueMessage(text))
            .EndObject()
            .Take();
    json.Member("valid", true)
        .Member("value", *value)
        .Member("pattern", text::HexPattern(*value))
        .Key("holds")
        .BeginArray();
    // Writes false as well as true, so that entry i belongs to row i of ChoicesDocument; both walk
    // column.Flags in order, and leaving rows out of one would shift the ticks.
    for (const catalogue::TStatusFlag& flag : column.Flags)
        json.Bool(decode::FlagMatches(flag, *value));
    json.EndArray().Key("leftover").BeginArray();
    // Finished lines of text here, not the flag objects DecodeDocument writes for the same
    // leftovers.
    for (const decode::TLeftover& left : decode::Leftovers(column, *value))
        json.String(decode::LeftoverLine(left));
    json.EndArray().Key("notes").BeginArray();
    // An array although at most one note goes in; it stays [] when there is none.
    if (const auto note = OutOfTypeNote(column, *value))
        json.String(*note);
    return json.EndArray().EndObject().Take();
}

// The same number in both forms: -1 gives "value": -1 and "pattern": "0xFFFFFFFF".
std::string ValueDocument(std::int32_t value) {
    return TJsonWriter()
        .BeginObject()
        .Member("value", value)
        .Member("pattern", text::HexPattern(value))
        .EndObject()
        .Take();
}

std::string StringDocument(std::string_view text) {
    return TJsonWriter().String(text).Take();
}

// Writes the columns as data to be read back rather than shown: origin, name and source go out as
// stored, and there is no "index", "item" or "pattern". Faults and columns are independent lists,
// and either may be empty.
std::string LoadedFileDocument(std::span<const std::string> faults,
                               std::span<const catalogue::TStatusColumn> columns) {
    TJsonWriter json;
    json.BeginObject().Key("faults");
    StringArray(json, faults);
    json.Key("columns").BeginArray();
    for (const catalogue::TStatusColumn& column : columns) {
        json.BeginObject()
            .Member("table", column.Table)
            .Member("column", column.Column)
            .Member("type", catalogue::ColumnTypeName(column.Type))
            .Key("keys");
        StringArray(json, column.Keys);
        json.Member("origin", column.Origin)
            .Member("name", column.Name)
            .Member("source", column.Source)
            .Member("kind", catalogue::ColumnKindName(column.Kind))
            .Key("flags")
            .BeginArray();
        // Mask and value are both written even when equal, and code rows get the same three
        // members, unlike in FlagObject and CodeObject.
        for (const catalogue::TStatusFlag& flag : column.Flags)
            json.BeginObject()
                .Member("mask", flag.Mask)
                .Member("value", flag.Value)
                .Member("description", flag.Description)
                .EndObject();
        json.EndArray().EndObject();
    }
    return json.EndArray().EndObject().Take();
}

// The message goes through the writer's string routine, so quotes or line breaks in it cannot
// break the document.
std::string ErrorDocument(std::string_view message) {
    return TJsonWriter().BeginObject().Member("error", message).EndObject().Take();
}

} // namespace quillmark::operations
