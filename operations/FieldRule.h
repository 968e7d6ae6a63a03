// decode --field N: how a line of isql or sqsh output is cut into fields, and which fields hold
// a number someone meant.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillmark::operations {

// The `number`-th field (from 1) of a line whose fields are separated by runs of spaces, tabs,
// vertical tabs, form feeds or CRs; empty when the line has fewer fields.
std::string_view NthField(std::string_view line, std::size_t number);

// True for a field that someone meant as a number: after at most one "+" or "-" it starts with a
// digit or "$". isql data rows have one in the status column ("12", "-32768", and also "12x" or
// "99999999999", which are then errors); headers ("status"), separators ("------"), NULL and
// "(3 rows affected)" do not, and are passed through.
bool LooksLikeNumber(std::string_view field);

} // namespace quillmark::operations
