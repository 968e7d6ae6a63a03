// decode's result-set options as a user gives them (--field, --format, --table), read into a
// TResultSetOptions by the one set of rules the command line and the web page share, with the
// refusal both give before reading a line.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/EOperationError.h"
#include "operations/ResultSetDecoder.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillmark::operations {

// The options as given; nullopt: not given.
struct TResultSetArguments {
    std::optional<std::string_view> Field;  // --field N or --field NAME
    std::optional<std::string_view> Format; // --format FORMAT
    bool Table = false;                     // --table TABLE, whichever table it names
};

// What the options give: the decoder's options, or why they do not go together.
struct TResultSetChoice {
    TResultSetOptions Options; // Format, FieldNumber, FieldName: ready when there is no Refusal
    std::optional<std::string> Refusal; // the message, without the program's name
    TErrorKind Kind = TErrorKind::Usage;
};

// --field: a word that starts (after the padding of a copied value) with a digit or a sign is
// a number, and must be a valid one (ReadFieldNumber); another word is a NAME of the heading.
// --format FORMAT (InputFormatNamed); --format words has no heading for a NAME or a --table to
// name fields of; --table decodes every field of its table, so it takes no --field.
TResultSetChoice ReadResultSetArguments(const TResultSetArguments& arguments);

// The options decode `column`: --format naming a result set, and no --field, decodes the field
// the heading calls as the column.
void DecodeColumn(TResultSetOptions& options, const catalogue::TStatusColumn& column);

} // namespace quillmark::operations
