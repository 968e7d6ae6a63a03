// What a front end sees of a result set besides decode's text (the web page's table): each
// heading with the fields of --table's table it names, and each decoded row with its fields.
#pragma once

#include "operations/FlagText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::operations {

// A decoded field of a row: its place in the heading, its value (none for NULL) and the text of
// its column's flags, which the decoder's own output is written with.
struct TDecodedField {
    std::size_t Index;
    const TFlagText* Flags;
    std::optional<std::int32_t> Value;
};

class TRowObserver {
public:
    virtual ~TRowObserver() = default;
    // A new heading (a repeated one is not new): its names, and those of them that --table's
    // table has as columns, whether or not they are chosen (TResultSetOptions::Chosen).
    virtual void Heading(std::span<const std::string> names,
                         std::span<const std::string> tableFields) = 0;
    // A data row whose decoded fields all hold values or NULL, from input line `line`: its
    // fields in the heading's order, as they stand in the row (an isql field with its padding:
    // an observer trims only what it shows, decode::WithoutPadding), and its decoded ones.
    virtual void Row(std::size_t line, std::span<const std::string_view> fields,
                     std::span<const TDecodedField> decoded) = 0;
};

} // namespace quillmark::operations
