#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::catalogue {

// One flag of a column as a catalogue file gives it: it matches when (number & Mask) == Value on
// 32-bit patterns. An ordinary flag has Value == Mask (all its bits set); a row whose Value
// differs is one value of an enumerated field, such as bit 0 clear of sysservers.srvstatus. A row
// of a code column is one whole value: its Mask is CodeMask, every bit, so it matches when
// number == Value.
struct TStatusFlag {
    std::int32_t Mask = 0;
    std::int32_t Value = 0;
    std::string Description;

    friend bool operator==(const TStatusFlag&, const TStatusFlag&) = default;
};

// The mask of every row of a code column: the whole value is the code.
inline constexpr std::int32_t CodeMask = -1;

// What a column's rows are: flags, each a set of bits (or one value of a field of bits), of which
// a value holds any number; or codes, of which a value is exactly one (sysprotects.action 193 is
// "select"), the column's whole value naming one state.
enum class TColumnKind { Flags, Code };

// "flags" and "code", as a catalogue file's `kind` and list name them.
std::string_view ColumnKindName(TColumnKind kind);
std::optional<TColumnKind> ColumnKindFromName(std::string_view name);

// The SQL type of a status column, which bounds what its masks can be as the server shows them:
// a smallint widens sign-extended, so its bit 15 reads as -32768.
enum class TColumnType { Tinyint, Smallint, Int };

std::string_view ColumnTypeName(TColumnType type);
std::optional<TColumnType> ColumnTypeFromName(std::string_view name);

// True when the value is one the type holds as the server shows it (a smallint widens
// sign-extended, so its bit 15 reads as -32768); an int holds every value.
bool FitsColumnType(TColumnType type, std::int32_t value);

// The values FitsColumnType lets through, for messages: "0 to 255" for a tinyint.
std::string ColumnTypeRange(TColumnType type);

// One status column with everything the tools need to decode it, list it and query it.
struct TStatusColumn {
    std::string Table;  // "sysservers": a plain identifier
    std::string Column; // "srvstatus": a plain identifier
    TColumnType Type = TColumnType::Int;
    std::vector<std::string> Keys;  // what identifies a row beside the value, plain identifiers
    std::string Origin;             // the file it came from; empty for the built-in catalogue
    std::string Name;               // the catalogue's own name, if it gave one
    std::string Source;             // where its facts were read, if given
    std::vector<TStatusFlag> Flags; // in display order; of a code column, each Mask is CodeMask
    TColumnKind Kind = TColumnKind::Flags;

    bool IsBuiltIn() const { return Origin.empty(); }
    bool IsCode() const { return Kind == TColumnKind::Code; }
    // "sysservers.srvstatus"
    std::string QualifiedName() const;
    // "sysservers - srvstatus", the form of the window's item texts
    std::string ItemText() const;

    friend bool operator==(const TStatusColumn&, const TStatusColumn&) = default;
};

// The item text of the column with this table and column, as TStatusColumn::ItemText gives it.
std::string ItemText(std::string_view table, std::string_view column);

} // namespace quillmark::catalogue
