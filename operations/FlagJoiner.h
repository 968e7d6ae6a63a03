// The descriptions of a value's flags joined in one line, fast enough for bulk decoding.
#pragma once

#include "TStatusColumn.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmark::operations {

// Appends the descriptions of a value's flags, in column order, joined by ", ": the text of the
// one-line form, made for a million lines a second. The flags are cut into runs of up to eight,
// and for each run the text of every one of its 256 ways to match is joined once, so a value
// costs one copy per run instead of one per flag. Matching is FlagMatches, flag by flag, the same
// work for a built-in column (value = mask) as for one from a file.
class TFlagJoiner {
public:
    explicit TFlagJoiner(const std::vector<TStatusFlag>& flags);

    // True when at least one flag matched.
    bool Append(std::int32_t value, std::string& out) const;

private:
    struct TRun {
        std::array<std::int32_t, 8> Masks{};
        std::array<std::int32_t, 8> Values{};
        std::size_t Count = 0;
        std::vector<std::string> Texts; // by match pattern, each flag as ", description"
    };
    std::vector<TRun> runs_;
};

} // namespace quillmark::operations
