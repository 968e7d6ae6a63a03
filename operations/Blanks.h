// Blank lines: the lines between result sets, and those isql's padding alone fills. A blank is
// the padding of a copied value (decode/StrToInt.h).
#pragma once

#include "decode/StrToInt.h"

#include <string_view>

namespace quillmark::operations {

inline bool IsBlankLine(std::string_view line) {
    for (const char c : line)
        if (!decode::IsPadding(c))
            return false;
    return true;
}

} // namespace quillmark::operations
