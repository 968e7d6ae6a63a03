/*
 * Turns the text of one catalogue file into status columns, or into a list of what is wrong with
 * it. ParseCatalogueText first brings the bytes to plain UTF-8 and runs the precheck, then hands
 * them to toml++; a fault in these stages ends the work with that one fault. The parsed document
 * goes to a TChecker, whose Check walks down through Column, Flags and Code. Those collect faults
 * in the shared faults_ and carry on where they can, so one pass reports many mistakes. The file
 * is handed over only when no fault was collected.
 */
#include "catalogue_files/CatalogueText.h"

#include "catalogue/Identifier.h"
#include "catalogue_files/TFirstFaults.h"
#include "catalogue_files/TomlPrecheck.h"
#include "catalogue_files/Utf16File.h"
#include "decode/StrToInt.h"
#include "text/AsciiCase.h"
#include "text/HexPattern.h"
#include "text/MessageQuote.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

// Must stand before the include: with exceptions off, toml::parse returns a result that is tested
// for an error, as ParseCatalogueText does, instead of throwing.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace quillmark::catalogue_files {
namespace {

constexpr std::array<std::string_view, 2> FileKeys{"name", "column"};
constexpr std::array<std::string_view, 7> ColumnKeys{"table", "column", "kind", "type",
                                                     "keys",  "source", "flag"};
// Code rows are checked against this list too, so mask counts as a known key there and gets a
// fault of its own in Code.
constexpr std::array<std::string_view, 3> FlagKeys{"mask", "value", "description"};

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Keys, types and names as the file has them, quoted as every message quotes outside text.
std::string Quoted(std::string_view text) {
    return text::QuoteForMessage(text, 60);
}

// The marks and embeddings, overrides and isolates that reorder the text around them where it
// is shown, so that a line can read other than it is.
bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Why a description (or a name, or a source) cannot be shown on one line, if it cannot.
std::optional<std::string> TextProblem(std::string_view text) {
    // Each answer is the rest of a sentence that Text starts with the key, as in "description is
    // empty". The limit counts bytes, not characters: 200 bytes pass, 201 do not.
    if (text.empty())
        return "is empty";
    if (text.size() > MaxTextBytes)
        return "is " + std::to_string(text.size()) + " bytes long, more than " +
               std::to_string(MaxTextBytes);
    for (std::size_t i = 0; i < text.size();) {
        const auto character = text::Utf8CharAt(text, i);
        if (!character)
            return "is not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
        const char32_t codePoint = character->CodePoint;
        const std::size_t length = character->Length;
        // Only for the message: made for every character it was a large part of loading a
        // file (docs/catalogue-files.md).
        const auto shown = [codePoint] {
            return text::CodePointText(codePoint);
        };
        // Takes in tab and newline, and also the C1 controls 0x80 to 0x9F, which are valid UTF-8
        // and pass the decoding above.
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F))
            return "holds the control character " + shown() + ": it must be one line of plain text";
        if (codePoint == 0x2028 || codePoint == 0x2029)
            return "holds " + shown() +
                   (codePoint == 0x2028 ? ", a line separator" : ", a paragraph separator") +
                   ": it must be one line of plain text";
        if (IsBidiControl(codePoint))
            return "holds " + shown() +
                   ", a bidirectional control character, which can make a terminal show the "
                   "text around it in another order";
        i += length;
    }
    return std::nullopt;
}

std::string TypeRange(catalogue::TColumnType type) {
    switch (type) {
    case catalogue::TColumnType::Tinyint:
        return "a tinyint holds " + catalogue::ColumnTypeRange(type);
    case catalogue::TColumnType::Smallint:
        return "a smallint shows " + catalogue::ColumnTypeRange(type) +
               ", its bit 15 sign-extended as -32768 (\"$FFFF8000\")";
    case catalogue::TColumnType::Int:
        break;
    }
    return "an int holds " + catalogue::ColumnTypeRange(type);
}

// Checks one file, collecting every fault it can find before giving up on it.
class TChecker {
public:
    explicit TChecker(std::string_view path) : path_(path), faults_(path_, MaxFaultsShown) {}

    TCatalogueFileResult Check(const toml::table& document);
    void Fault(const toml::source_region& where, std::string message) {
        const std::size_t line = std::max<std::size_t>(where.begin.line, 1);
        faults_.Add(line, std::max<std::size_t>(where.begin.column, 1), std::move(message));
    }
    std::vector<TFileFault> TakeFaults();

private:
    template <std::size_t N>
    void CheckKeys(const toml::table& table, const std::array<std::string_view, N>& keys,
                   std::string_view where, std::string_view allowed);
    std::optional<std::string> Text(const toml::table& table, std::string_view key,
                                    std::string_view what, bool required);
    std::optional<std::string> Identifier(const toml::table& table, std::string_view key,
                                          std::string_view what);
    std::optional<std::int32_t> Number(const toml::node& node, std::string_view key);
    std::optional<catalogue::TStatusColumn> Column(const toml::table& table);
    void Flags(const toml::table& column, const toml::node* flags,
               std::optional<catalogue::TColumnType> type, catalogue::TStatusColumn& result);
    void Code(const toml::table& row, std::optional<catalogue::TColumnType> type,
              std::map<std::int32_t, std::size_t>& seen, catalogue::TStatusColumn& result);

    // Members are initialised in the order they are declared, and the constructor builds faults_
    // from path_, so path_ has to stay first.
    std::string path_;
    TFirstFaults faults_;
};

template <std::size_t N>
void TChecker::CheckKeys(const toml::table& table, const std::array<std::string_view, N>& keys,
                         std::string_view where, std::string_view allowed) {
    // Reports each unknown key at the key's own position and goes on, so a misspelt optional key,
    // such as sorce for source, is not silently ignored.
    for (auto&& [key, node] : table)
        if (!IsOneOf(key.str(), keys))
            Fault(key.source(), "unknown key " + Quoted(key.str()) + " " + std::string(where) +
                                    " (" + std::string(allowed) + ")");
}

std::optional<std::string> TChecker::Text(const toml::table& table, std::string_view key,
                                          std::string_view what, bool required) {
    const toml::node* node = table.get(key);
    // An absent optional key gives nullopt without a fault, a bad one nullopt with a fault. A
    // caller that must tell these apart looks at the fault count, as Column does.
    if (node == nullptr) {
        if (required)
            Fault(table.source(), "missing " + std::string(key) + " (" + std::string(what) + ")");
        return std::nullopt;
    }
    const auto* text = node->as_string();
    if (text == nullptr) {
        Fault(node->source(), std::string(key) + " must be a string");
        return std::nullopt;
    }
    if (const auto problem = TextProblem(text->get())) {
        Fault(node->source(), std::string(key) + " " + *problem);
        return std::nullopt;
    }
    return text->get();
}

std::optional<std::string> TChecker::Identifier(const toml::table& table, std::string_view key,
                                                std::string_view what) {
    const toml::node* node = table.get(key);
    // Unlike Text, this has no optional form. A missing key has no position, so the fault points
    // at the table that lacks it.
    if (node == nullptr) {
        Fault(table.source(), "missing " + std::string(key) + " (" + std::string(what) + ")");
        return std::nullopt;
    }
    const auto* text = node->as_string();
    if (text == nullptr || !catalogue::IsPlainIdentifier(text->get())) {
        Fault(node->source(),
              std::string(key) +
                  " must be a plain identifier (a letter or _, then letters, "
                  "digits, _, @, # or $, at most 255 bytes)" +
                  (text != nullptr ? ", not " + Quoted(text->get()) : std::string()));
        return std::nullopt;
    }
    return text->get();
}

std::optional<std::int32_t> TChecker::Number(const toml::node& node, std::string_view key) {
    if (const auto* integer = node.as_integer()) {
        const std::int64_t value = integer->get();
        // TOML integers have 64 bits. 0xFFFF8000 written as a bare integer is 4294934528, above
        // the limit, and is refused; the string "$FFFF8000" goes to TryStrToInt below and stands
        // for -32768. After this test the cast loses nothing.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            Fault(node.source(),
                  std::string(key) + " " + std::to_string(value) +
                      " is outside the 32-bit range -2147483648 to 2147483647; write a pattern "
                      "as a string, such as \"$FFFF8000\"");
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    if (const auto* text = node.as_string()) {
        if (const std::optional<std::int32_t> number = decode::TryStrToInt(text->get()))
            return number;
        Fault(node.source(), std::string(key) + " " + Quoted(text->get()) +
                                 " is not a number (decimal, or hexadecimal after $ or 0x, "
                                 "at most eight digits)");
        return std::nullopt;
    }
    Fault(node.source(), std::string(key) + " must be an integer or a string such as \"0x80\"");
    return std::nullopt;
}

void TChecker::Flags(const toml::table& column, const toml::node* flags,
                     std::optional<catalogue::TColumnType> type, catalogue::TStatusColumn& result) {
    // result.Kind must be settled before this is called, since IsCode picks the path for each row.
    // type is empty when the column's type was missing or bad; the range checks are then skipped
    // and everything else is still checked.
    if (flags == nullptr) {
        Fault(column.source(), "missing the flag list ([[column.flag]] tables)");
        return;
    }
    const auto* list = flags->as_array();
    // The loop dereferences as_table for each element and relies on this test for it.
    if (list == nullptr || !list->is_array_of_tables() || list->empty()) {
        Fault(flags->source(), "flag must be a list of [[column.flag]] tables, at least one");
        return;
    }
    // Flags are told apart by mask and value together: mask 3 may come with values 1, 2 and 3, as
    // a field of two bits, but not twice with value 1. Code rows use seenCodes instead, which is
    // declared outside the loop so that Code can find a repeat among earlier rows.
    std::map<std::pair<std::int32_t, std::int32_t>, toml::source_position> seen;
    std::map<std::int32_t, std::size_t> seenCodes;
    for (const toml::node& element : *list) {
        const toml::table& flag = *element.as_table();
        if (result.IsCode()) {
            Code(flag, type, seenCodes, result);
            continue;
        }
        CheckKeys(flag, FlagKeys, "in [[column.flag]]", "a flag holds mask, value and description");
        // Plain integers with a flag each: an optional here trips GCC's uninitialised-use warning.
        std::int32_t mask = 0, value = 0;
        bool maskOk = false, valueOk = false;
        const toml::node* maskNode = flag.get("mask");
        if (maskNode == nullptr) {
            Fault(flag.source(), "missing mask (the flag's bits)");
        } else if (const auto read = Number(*maskNode, "mask")) {
            mask = *read;
            // With a mask of 0, (number & mask) is 0 for any number, so the row could not tell one
            // number from another.
            if (mask == 0)
                Fault(maskNode->source(), "mask 0 has no bits; a flag needs at least one");
            else if (type && !catalogue::FitsColumnType(*type, mask))
                Fault(maskNode->source(), "mask " + decode::IntToStr(mask) + " does not fit the " +
                                              std::string(catalogue::ColumnTypeName(*type)) +
                                              " column: " + TypeRange(*type));
            else
                maskOk = true;
        }
        const toml::node* valueNode = flag.get("value");
        if (valueNode == nullptr) {
            // Without a value the flag matches when all bits of the mask are set. Taking over
            // maskOk keeps a bad mask from being reported a second time as a bad value.
            value = mask;
            valueOk = maskOk;
        } else if (const auto read = Number(*valueNode, "value"); read && maskOk) {
            value = *read;
            // Each bit of value must lie in mask, or the flag could never match: with mask 6,
            // value 4 leaves 4 & ~6 = 0 and passes, value 8 leaves 8 and fails. Value 0 passes and
            // matches when none of the mask's bits are set. The type check is still needed after
            // this: in a smallint with mask -32768, value 32768 stays within the mask's bits but
            // is over 32767.
            if ((static_cast<std::uint32_t>(value) & ~static_cast<std::uint32_t>(mask)) != 0)
                Fault(valueNode->source(), "value " + decode::IntToStr(value) +
                                               " has bits outside its mask " +
                                               decode::IntToStr(mask));
            else if (type && !catalogue::FitsColumnType(*type, value))
                Fault(valueNode->source(), "value " + decode::IntToStr(value) +
                                               " does not fit the " +
                                               std::string(catalogue::ColumnTypeName(*type)) +
                                               " column: " + TypeRange(*type));
            else
                valueOk = true;
        }
        // Read before the row is given up, so that its fault is reported along with those of mask
        // and value.
        const auto description = Text(flag, "description", "the flag's meaning, one line", true);
        if (!maskOk || !valueOk || !description)
            continue;
        // emplace keeps the entry already there, so a third copy is also reported against the
        // first.
        const auto [earlier, added] = seen.emplace(std::pair(mask, value), flag.source().begin);
        if (!added) {
            Fault(flag.source(), "a second flag with mask " + decode::IntToStr(mask) +
                                     " and value " + decode::IntToStr(value) +
                                     " (the first is at line " +
                                     std::to_string(earlier->second.line) + ")");
            continue;
        }
        result.Flags.push_back({mask, value, *description});
    }
}

// A row of a code column: its value is the whole column's, so it has no mask, and no two rows
// may share one.
void TChecker::Code(const toml::table& row, std::optional<catalogue::TColumnType> type,
                    std::map<std::int32_t, std::size_t>& seen, catalogue::TStatusColumn& result) {
    CheckKeys(row, FlagKeys, "in [[column.flag]]", "a code holds value and description");
    // The mask is only reported here; the row goes on to be checked, and the last test of this
    // function keeps it out of the result.
    if (const toml::node* mask = row.get("mask"))
        Fault(mask->source(), "a code has no mask: the whole value of a code column is its code "
                              "(give value and description only)");
    // A plain integer with a flag, as in Flags: an optional trips GCC's uninitialised-use warning.
    std::int32_t value = 0;
    bool valueOk = false;
    if (const toml::node* valueNode = row.get("value"); valueNode == nullptr) {
        Fault(row.source(), "missing value (the code)");
    } else if (const auto read = Number(*valueNode, "value")) {
        value = *read;
        if (type && !catalogue::FitsColumnType(*type, value))
            Fault(valueNode->source(), "value " + decode::IntToStr(value) + " does not fit the " +
                                           std::string(catalogue::ColumnTypeName(*type)) +
                                           " column: " + TypeRange(*type));
        else
            valueOk = true;
    }
    const auto description = Text(row, "description", "the code's meaning, one line", true);
    if (!valueOk)
        return;
    // A row with another fault still holds its value, so that one check names every fault.
    const auto [earlier, added] = seen.emplace(value, row.source().begin.line);
    if (!added) {
        Fault(row.source(), "a second code with value " + decode::IntToStr(value) +
                                " (the first is at line " + std::to_string(earlier->second) + ")");
        return;
    }
    // A code is stored as a flag with CodeMask, so both kinds of column keep their rows in the
    // same list.
    if (description && !row.contains("mask"))
        result.Flags.push_back({catalogue::CodeMask, value, *description});
}

std::optional<catalogue::TStatusColumn> TChecker::Column(const toml::table& table) {
    // CheckKeys, Flags and the checks of kind and keys return nothing, so comparing the count
    // before and after is how this function learns that something in the column failed.
    const std::size_t faultsBefore = faults_.Count();
    CheckKeys(table, ColumnKeys, "in [[column]]",
              "a column holds table, column, kind, type, keys, source and [[column.flag]]");
    catalogue::TStatusColumn column;
    column.Origin = path_;
    const auto tableName = Identifier(table, "table", "the system table, such as sysservers");
    const auto columnName = Identifier(table, "column", "the status column, such as srvstatus");

    // Has to come before Flags, which asks IsCode. A missing kind leaves column.Kind at its
    // default, and so does a bad one, whose rows are then checked by that default.
    if (const toml::node* node = table.get("kind")) {
        const auto* text = node->as_string();
        const auto kind =
            text != nullptr ? catalogue::ColumnKindFromName(text->get()) : std::nullopt;
        if (kind)
            column.Kind = *kind;
        else
            Fault(node->source(),
                  "kind must be \"flags\" (the default: bits, any number of them set) or "
                  "\"code\" (the whole value one code)" +
                      (text != nullptr ? ", not " + Quoted(text->get()) : ""));
    }

    std::optional<catalogue::TColumnType> type;
    // type is assigned inside the else-if condition: a string that names no known type leaves it
    // empty, and a value that is no string ends in the same fault.
    if (const toml::node* node = table.get("type"); node == nullptr) {
        Fault(table.source(), "missing type (tinyint, smallint or int)");
    } else if (const auto* text = node->as_string();
               text == nullptr || !(type = catalogue::ColumnTypeFromName(text->get()))) {
        Fault(node->source(), "type must be tinyint, smallint or int" +
                                  (text != nullptr ? ", not " + Quoted(text->get()) : ""));
    }

    // Optional: without it Keys stays empty. A bad key is reported and left out, and the others
    // are still checked.
    if (const toml::node* node = table.get("keys")) {
        const auto* keys = node->as_array();
        if (keys == nullptr) {
            Fault(node->source(), "keys must be a list of column names, such as [\"srvid\"]");
        } else {
            for (const toml::node& key : *keys) {
                const auto* text = key.as_string();
                if (text == nullptr || !catalogue::IsPlainIdentifier(text->get())) {
                    Fault(key.source(),
                          "a key must be a plain identifier (a letter or _, then "
                          "letters, digits, _, @, # or $, at most 255 bytes)" +
                              (text != nullptr ? ", not " + Quoted(text->get()) : std::string()));
                } else if (std::find(column.Keys.begin(), column.Keys.end(), text->get()) !=
                           column.Keys.end()) {
                    Fault(key.source(), "key " + Quoted(text->get()) + " is given twice");
                } else {
                    column.Keys.push_back(text->get());
                }
            }
        }
    }
    if (const auto source = Text(table, "source", "", false))
        column.Source = *source;

    // Called even when the names or the type above are bad, so that faults in the flags come out
    // in the same pass.
    Flags(table, table.get("flag"), type, column);
    if (faults_.Count() != faultsBefore || !tableName || !columnName || !type)
        return std::nullopt;
    column.Table = *tableName;
    column.Column = *columnName;
    column.Type = *type;
    return column;
}

TCatalogueFileResult TChecker::Check(const toml::table& document) {
    CheckKeys(document, FileKeys, "at the top of the file",
              "a catalogue file holds name and [[column]] tables");
    TCatalogueFile file;
    file.Path = path_;
    if (const auto name = Text(document, "name", "", false))
        file.Name = *name;

    const toml::node* columns = document.get("column");
    const auto* list = columns != nullptr ? columns->as_array() : nullptr;
    if (columns == nullptr) {
        // There is no node to point at, so the fault is put at the start of the file.
        faults_.Add(1, 1, "no [[column]] table: the file describes no column");
    } else if (list == nullptr || !list->is_array_of_tables() || list->empty()) {
        Fault(columns->source(), "column must be a list of [[column]] tables, at least one");
    } else {
        // Any case, as the command line finds a column.
        std::map<std::string, std::size_t> seen;
        for (const toml::node& element : *list) {
            std::optional<catalogue::TStatusColumn> column = Column(*element.as_table());
            // Its faults are already recorded; only columns that passed take part in the search
            // for repeats.
            if (!column)
                continue;
            const std::string key = text::AsciiLowered(column->QualifiedName());
            const auto [earlier, added] = seen.emplace(key, element.source().begin.line);
            if (!added) {
                Fault(element.source(), column->QualifiedName() +
                                            " is described twice in this file (first at line " +
                                            std::to_string(earlier->second) + ")");
                continue;
            }
            file.Columns.push_back(std::move(*column));
        }
    }
    // LoadCatalogues takes only the columns out of the file, so each one carries the file's name
    // itself.
    for (catalogue::TStatusColumn& column : file.Columns)
        column.Name = file.Name;
    TCatalogueFileResult result;
    result.Faults = TakeFaults();
    // Keeps File and Faults exclusive: File is set exactly when Ok() is true.
    if (result.Faults.empty())
        result.File = std::move(file);
    return result;
}

std::vector<TFileFault> TChecker::TakeFaults() {
    return faults_.Take();
}

} // namespace

TCatalogueFileResult ParseCatalogueText(std::string_view text, std::string_view path) {
    // For the stages before the parser, which stop at their first fault: one fault at the place
    // the stage gives, and no file.
    const auto textFault = [path](const TTextFault& fault) {
        return TCatalogueFileResult{std::nullopt,
                                    {{std::string(path), fault.Line, fault.Column, fault.Message}}};
    };
    // Counts the bytes as they came, before any conversion. Exactly 1048576 bytes pass, one more
    // is refused.
    if (text.size() > MaxCatalogueFileBytes)
        return {std::nullopt,
                {{std::string(path), 0, 0,
                  "is " + std::to_string(text.size()) + " bytes, more than the " +
                      std::to_string(MaxCatalogueFileBytes) + " a catalogue file may have"}}};
    // text is a view and points into utf16->Text after a conversion, so utf16 has to live until
    // the parsing is done; declared inside the if below, it would leave text dangling. When there
    // is no conversion, text stays as given.
    const std::optional<TUtf16Conversion> utf16 = ConvertUtf16File(text);
    if (utf16) {
        if (utf16->Fault)
            return textFault(*utf16->Fault);
        text = utf16->Text;
    }
    // Notepad saves "UTF-8" with a byte-order mark. It is no character of the file, so it is
    // dropped before anything counts lines and columns, as an editor shows them without it.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    // Runs after the byte-order mark is gone, so its lines and columns count over the same text
    // that toml::parse sees.
    if (const std::optional<TTextFault> fault = PrecheckToml(text))
        return textFault(*fault);
    toml::parse_result parsed = toml::parse(text, std::string(path));
    TChecker checker(path);
    // toml++ stops at its first syntax error and gives no table, so there is nothing for Check to
    // walk and this is the only fault.
    if (!parsed) {
        checker.Fault(parsed.error().source(),
                      "TOML syntax: " + std::string(parsed.error().description()));
        return {std::nullopt, checker.TakeFaults()};
    }
    return checker.Check(parsed.table());
}

TCatalogueFileResult ParseCatalogueBytes(std::string_view bytes, std::string_view path) {
    // The same limit as in ParseCatalogueText but tested first, so an oversized input coming
    // through here gets this wording, which does not state its size.
    if (bytes.size() > MaxCatalogueFileBytes)
        return {std::nullopt,
                {{std::string(path), 0, 0,
                  "is larger than the " + std::to_string(MaxCatalogueFileBytes) +
                      " bytes a catalogue file may have"}}};
    return ParseCatalogueText(bytes, path);
}

} // namespace quillmark::catalogue_files
