// The core module: what the page needs for its first result and everything after it but reading
// catalogue files. It holds the columns in use and hands the page what the operations library
// makes of them, in the library's own JSON documents: the decode, the value a tick makes, the SQL,
// decode's output for pasted lines. It has no TOML reader (LoaderModule.cpp has that), so the
// page shows its first result without waiting for one.
//
// The page calls the members of CoreCalls.def through the one entry point at the end of this
// file (ModuleCalls.h). Nothing here throws to the page: the module is built without C++
// exceptions across its edge, which keeps emscripten's code for them out of it.

#include "catalogue/TCatalogueSet.h"
#include "decode/StrToInt.h"
#include "operations/ColumnLookup.h"
#include "operations/Encode.h"
#include "operations/FieldRule.h"
#include "operations/JsonOutput.h"
#include "operations/JsonWriter.h"
#include "operations/ResultSetArguments.h"
#include "operations/SqlPredicate.h"
#include "operations/SqlText.h"
#include "operations/TextDecode.h"
#include "sources/CompiledIn.h"
#include "web/ColumnObjects.h"
#include "web/LineBlocks.h"
#include "web/ModuleCalls.h"
#include "web/RowTable.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmark::web {

// The columns in use, owned by the page: what sources/ gives every program without a file (the
// built-in seven and the shipped files' columns, as the command line loads them by default), then
// whatever the page adds.
class TWebCatalogue {
public:
    TWebCatalogue() : set_(sources::DefaultColumns()) {}

    // Keeps the answer for the page to read, until the next one.
    const char* Answer(std::string json) {
        answer_ = std::move(json);
        return answer_.c_str();
    }

    // The columns of the shipped overlay called `name` ("15.0"), as --catalogue 15.0 adds them;
    // false for a name that is no overlay.
    std::string AddOverlay(std::string_view name) {
        return sources::AddCompiledOverlay(set_, name) ? "true" : "false";
    }

    // One column as ColumnFromParts reads it, replacing an earlier one of the same table.column.
    std::string Add(std::span<const TPageText> texts, std::span<const std::int32_t> numbers) {
        TPageColumn read = ColumnFromParts(texts, numbers);
        if (!read.Column)
            return operations::ErrorDocument(read.Fault);
        set_.Add(std::move(*read.Column));
        return "null";
    }

    // The shape in which Add takes a column (ColumnShape.def).
    std::string ColumnShape() const { return ColumnShapeDocument(); }

    std::string Columns() const { return operations::ColumnChoicesDocument(set_); }

    // The table.column of the column that `name` names in any form the command line takes, or ""
    // for none.
    std::string Find(std::string_view name) const {
        const catalogue::TStatusColumn* column = FindColumn(name);
        return operations::StringDocument(column ? column->QualifiedName() : std::string());
    }

    std::string UnknownColumn(std::string_view name) const {
        return operations::StringDocument(operations::UnknownColumnMessage(set_, name));
    }

    // The column a Column argument of the table names (ModuleCalls.h), or null.
    const catalogue::TStatusColumn* FindColumn(std::string_view name) const {
        return set_.Find(name);
    }

    std::string Choices(const catalogue::TStatusColumn& column) const {
        return operations::ChoicesDocument(column);
    }

    std::string Decode(const catalogue::TStatusColumn& column, std::string_view text) const {
        return operations::ValueViewDocument(column, text);
    }

    // The value with the column's flag at `index` ticked or unticked; text that is no value
    // counts as 0, as nothing of it is shown ticked.
    std::string Tick(const catalogue::TStatusColumn& column, std::string_view text,
                     std::int32_t index, std::int32_t chosen) const {
        if (index < 0 || static_cast<std::size_t>(index) >= column.Flags.size())
            return operations::ErrorDocument("no flag " + decode::IntToStr(index) + " in " +
                                             column.QualifiedName());
        return operations::ValueDocument(
            operations::WithFlagChosen(decode::TryValueAsCopied(text).value_or(0),
                                       column.Flags[static_cast<std::size_t>(index)], chosen != 0));
    }

    // What `quillmark-cli sql COLUMN VALUE` prints (without its newline); "" for text that is no
    // value.
    std::string Sql(const catalogue::TStatusColumn& column, std::string_view text) const {
        const std::optional<std::int32_t> value = decode::TryValueAsCopied(text);
        return operations::StringDocument(
            value ? operations::ValuePredicateSql(column, *value, operations::TSqlMatch::All)
                  : std::string());
    }

    // What `quillmark-cli sql --decode COLUMN` prints.
    std::string SelectSql(const catalogue::TStatusColumn& column) const {
        return operations::StringDocument(operations::DecodeSelectSql(column, std::nullopt));
    }

    // The N of `quillmark-cli decode --field N` as the command line reads it: {"field": 2} for
    // "02", {"field": null} for text that is none.
    std::string FieldNumber(std::string_view text) const {
        operations::TJsonWriter json;
        json.BeginObject().Key("field");
        if (const std::optional<std::size_t> field = operations::ReadFieldNumber(text))
            json.Unsigned(*field);
        else
            json.Null();
        return json.EndObject().Take();
    }

    // What `quillmark-cli decode [--field N] COLUMN -` writes for the lines (field 0: each line
    // one value), and what it reports: {"output": {"address", "size"}, "reports": [...],
    // "stoppedAt": the line where the output passed MaxRowsOutput, or 0}. The output stays where
    // it is in the module's memory, until the next call of this, and the page reads it from
    // there (CoreCalls.js): it is tens of megabytes for a megabyte of lines, and as a JSON string
    // it was escaped, and parsed after decoding, once more, a third of the time.
    std::string Rows(const catalogue::TStatusColumn& column, std::string_view lines,
                     std::int32_t field) {
        return DecodedRows(column, lines, field, false);
    }

    // The same with --leftover: a line for each bit no flag explains after each value's line.
    std::string RowsWithLeftover(const catalogue::TStatusColumn& column, std::string_view lines,
                                 std::int32_t field) {
        return DecodedRows(column, lines, field, true);
    }

    // What `quillmark-cli decode [--format FORMAT] [--field FIELD] [--leftover] COLUMN -` writes
    // for the lines, or with `table` `decode [--format FORMAT] [--leftover] --table TABLE -` of
    // the column's table, in Rows's answer with "blocks": where each block of `blockLines` lines
    // of it ends, for the page to read a block at a time (LineBlocks.h); and the same rows as
    // the page's table (RowTable.h), of which TableLines writes the lines asked for: {...,
    // "table": {"lines": how many, "headings": which lines are headings}, "tableStopped": true
    // when it would have passed MaxRowsOutput, "tableFields": the fields of the table the
    // headings name}. FORMAT "" is none (the shape found from the first lines); FIELD "" is
    // none, a number its N, another word a NAME, as the command line reads them; `chosen`, with
    // `table`: only these of its columns (none: all). What the command line refuses before
    // reading a line is {"error": its message}.
    std::string ResultRows(const catalogue::TStatusColumn& column, std::string_view lines,
                           std::string_view format, std::string_view field, std::int32_t table,
                           std::int32_t leftover, std::span<const TPageText> chosen,
                           std::int32_t blockLines) {
        // An empty format box is no --format; a field box empty but for blanks no --field.
        operations::TResultSetArguments arguments;
        if (!format.empty())
            arguments.Format = format;
        if (!decode::WithoutPadding(field).empty())
            arguments.Field = field;
        arguments.Table = table != 0;
        operations::TResultSetChoice choice = operations::ReadResultSetArguments(arguments);
        if (choice.Refusal)
            return operations::ErrorDocument(*choice.Refusal);
        operations::TResultSetOptions options = std::move(choice.Options);
        options.Leftover = leftover != 0;
        if (table != 0) {
            options.Table = column.Table;
            options.Columns = &set_;
            for (const TPageText& name : chosen)
                options.Chosen.emplace_back(TextOf(name));
        } else
            operations::DecodeColumn(options, column);
        rowsOutput_.clear();
        rowsOutput_.shrink_to_fit();
        tableOutput_.clear();
        tableOutput_.shrink_to_fit();
        // The table refers to the fields where they stand in the text, so the text stays.
        rowTable_.reset();
        rowsInput_.assign(lines);
        rowTable_.emplace(rowsInput_, options.Leftover, MaxRowsOutput);
        options.Observer = &*rowTable_;
        operations::TTextDecodeResult decoded =
            operations::DecodeText(std::move(options), rowsInput_, MaxRowsOutput);
        return RowsAnswer(std::move(decoded),
                          static_cast<std::size_t>(std::max(blockLines, std::int32_t{1})));
    }

    // Lines `first` to `end` (not included) of the last ResultRows's table, each with its LF,
    // as the TSV the page shows and copies: {"address", "size"}, read in place as Rows's output
    // is, until the next call of this.
    std::string TableLines(std::int32_t first, std::int32_t end) {
        tableOutput_.clear();
        tableOutput_.shrink_to_fit();
        if (rowTable_ && first >= 0 && end > first)
            tableOutput_ =
                rowTable_->Lines(static_cast<std::size_t>(first), static_cast<std::size_t>(end));
        operations::TJsonWriter json;
        return json.BeginObject()
            .Member("address", AddressOf(tableOutput_.data()))
            .Member("size", tableOutput_.size())
            .EndObject()
            .Take();
    }

private:
    // The most output a paste may make: the page holds it here and once more as a JavaScript
    // string (twice its size) while it lays it out, in a module of at most 2 GiB. 700,000 lines
    // holding every flag of sysobjects.sysstat2 would write 800 MB.
    static constexpr std::size_t MaxRowsOutput = std::size_t{64} << 20;

    std::string DecodedRows(const catalogue::TStatusColumn& column, std::string_view lines,
                            std::int32_t field, bool leftover) {
        if (field < 0)
            return operations::ErrorDocument("no field " + decode::IntToStr(field));
        rowsOutput_.clear();
        rowsOutput_.shrink_to_fit(); // the last paste's output, out of the way of this one's
        return RowsAnswer(operations::DecodeText(
            column, {leftover, false, static_cast<std::size_t>(field)}, lines, MaxRowsOutput));
    }

    static std::size_t AddressOf(const void* data) {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(data));
    }

    // The output kept in place for the page, the rest in JSON (see Rows); for ResultRows
    // (`blockLines` not 0) the ends of the output's blocks, and its table.
    std::string RowsAnswer(operations::TTextDecodeResult decoded, std::size_t blockLines = 0) {
        rowsOutput_ = std::move(decoded.Output);
        operations::TJsonWriter json;
        json.BeginObject()
            .Key("output")
            .BeginObject()
            .Member("address", AddressOf(rowsOutput_.data()))
            .Member("size", rowsOutput_.size());
        if (blockLines != 0) {
            json.Key("blocks").BeginArray();
            for (const std::uint32_t end : LineBlockEnds(rowsOutput_, blockLines))
                json.Unsigned(end);
            json.EndArray();
        }
        json.EndObject()
            .Member("stoppedAt", decoded.StoppedAt)
            .Member("limit", MaxRowsOutput)
            .Key("reports")
            .BeginArray();
        for (const std::string& report : decoded.Reports)
            json.String(report);
        json.EndArray();
        if (blockLines != 0) {
            const TRowTable& table = *rowTable_;
            json.Key("table")
                .BeginObject()
                .Member("lines", table.LineCount())
                .Key("headings")
                .BeginArray();
            for (const std::uint32_t heading : table.Headings())
                json.Unsigned(heading);
            json.EndArray()
                .EndObject()
                .Member("tableStopped", table.Stopped())
                .Key("tableFields")
                .BeginArray();
            for (const std::string& name : table.TableFields())
                json.String(name);
            json.EndArray();
        }
        return json.EndObject().Take();
    }

    catalogue::TCatalogueSet set_;
    std::string answer_;
    std::string rowsOutput_; // Rows's output, which the page reads in place
    std::string rowsInput_;  // ResultRows's text, where its table's fields stand
    std::optional<TRowTable> rowTable_;
    std::string tableOutput_; // TableLines's lines, read in place as well
};

namespace {

#define QUILLMARK_CALL(...) QUILLMARK_MODULE_CALL(TWebCatalogue, __VA_ARGS__)
constexpr TModuleCall<TWebCatalogue> CoreCalls[] = {
#include "web/CoreCalls.def"
};
#undef QUILLMARK_CALL

#define QUILLMARK_CALL QUILLMARK_CALL_SIGNATURE
constexpr char CoreSignatures[] =
#include "web/CoreCalls.def"
    "";
#undef QUILLMARK_CALL

} // namespace
} // namespace quillmark::web

using quillmark::web::TCallArgument;
using quillmark::web::TWebCatalogue;

// The page owns each catalogue from Create to Destroy.
extern "C" {

EMSCRIPTEN_KEEPALIVE TWebCatalogue* QuillmarkCatalogueCreate() {
    return std::make_unique<TWebCatalogue>().release();
}

EMSCRIPTEN_KEEPALIVE void QuillmarkCatalogueDestroy(TWebCatalogue* catalogue) {
    const std::unique_ptr<TWebCatalogue> owned(catalogue);
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCoreSignatures() {
    return quillmark::web::CoreSignatures;
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkCoreCall(TWebCatalogue* catalogue, std::size_t call,
                                                   const TCallArgument* args) {
    return catalogue->Answer(
        quillmark::web::CallAt<TWebCatalogue>(quillmark::web::CoreCalls, *catalogue, call, args));
}

} // extern "C"
