// The text a decoded value gets in the one-line form, for every reader of lines: the descriptions
// of its flags joined by ", ", and with --leftover the bits no flag explains (of a code column
// the value itself, when no code names it).
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/FlagJoiner.h"
#include "operations/PendingText.h"

#include <cstdint>

namespace quillmark::operations {

class TFlagText {
public:
    // The column must outlive the text.
    explicit TFlagText(const catalogue::TStatusColumn& column)
        : column_(column), joiner_(column.Flags) {}

    void Append(std::int32_t value, bool leftover, TPendingText& out) const;

    const catalogue::TStatusColumn& Column() const { return column_; }

private:
    const catalogue::TStatusColumn& column_;
    TFlagJoiner joiner_;
};

} // namespace quillmark::operations
