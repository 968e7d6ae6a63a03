/*
 * Writes the one-line text of a value: the joiner's descriptions first, then, when asked for, what
 * they leave unexplained, as number and text.
 */
#include "operations/FlagText.h"

#include "decode/LeftoverBits.h"
#include "operations/ValueDecode.h"

#include <charconv>

namespace quillmark::operations {
namespace {

// The longest value, -2147483648, takes 11 characters, so the conversion always fits; no
// terminating zero is written or needed.
void AppendInteger(TPendingText& out, std::int32_t value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += std::string_view(digits, static_cast<std::size_t>(end - digits));
}

} // namespace

void TFlagText::Append(std::int32_t value, bool leftover, TPendingText& out) const {
    bool any = joiner_.Append(value, out);
    if (leftover && column_.IsCode()) {
        // A code column's rows have distinct values: the joiner matched the one, or none.
        if (!any) {
            AppendInteger(out, value);
            out += " - ";
            out += decode::NoNameText;
        }
    } else if (leftover) {
        // any carries over from the joiner, so the first leftover gets a comma only if a
        // description precedes it.
        for (const decode::TLeftover& left : decode::Leftovers(column_, value)) {
            if (any)
                out += ", ";
            AppendInteger(out, left.Value);
            out += " - ";
            out += decode::LeftoverText(left);
            any = true;
        }
    }
}

} // namespace quillmark::operations
