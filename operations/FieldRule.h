// decode --field N: how a line of isql or sqsh output is cut into fields, and which fields hold
// a number someone meant.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillmark::operations {

// The largest field number taken: the same on every system, whatever the width of its size_t,
// and far past the fields of any line (a line holds at most 1 MiB).
inline constexpr std::size_t MaxFieldNumber = 2147483647;

// The N of decode --field and of the web page's field box: decimal digits, leading zeros allowed
// ("02" is 2), with the spaces and tabs of a copied value around them (see WithoutPadding), from
// 1 to MaxFieldNumber; nullopt for anything else, a sign included.
std::optional<std::size_t> ReadFieldNumber(std::string_view text);

// The `number`-th field (from 1) of a line whose fields are separated by runs of spaces, tabs,
// vertical tabs, form feeds or CRs; empty when the line has fewer fields.
std::string_view NthField(std::string_view line, std::size_t number);

// True for a field that someone meant as a number: after at most one "+" or "-" it starts with a
// digit or "$". isql data rows have one in the status column ("12", "-32768", and also "12x" or
// "99999999999", which are then errors); headers ("status"), separators ("------"), NULL and
// "(3 rows affected)" do not, and are passed through.
bool LooksLikeNumber(std::string_view field);

} // namespace quillmark::operations
