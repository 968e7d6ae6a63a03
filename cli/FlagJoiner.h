#pragma once

#include "TMyStatCol.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmark::cli {

// Appends the descriptions of a value's flags, in table order, joined by ", ": the text of the
// one-line form, made for a million lines a second. The table is cut into runs of up to eight
// entries, and for each run the text of every one of its 256 ways to match is joined once, so a
// value costs one copy per run instead of one per flag. Matching is MaskMatches, entry by entry.
class TFlagJoiner {
public:
    explicit TFlagJoiner(const TStatusBitTable& table);

    // True when at least one flag matched.
    bool Append(std::int32_t value, std::string& out) const;

private:
    struct TRun {
        std::array<std::int32_t, 8> Masks{};
        std::size_t Count = 0;
        std::vector<std::string> Texts; // by match pattern, each flag as ", description"
    };
    std::vector<TRun> runs_;
};

} // namespace quillmark::cli
