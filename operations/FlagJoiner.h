// The descriptions of a value's flags joined in one line, fast enough for bulk decoding.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/PendingText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

// Appends the descriptions of a value's flags, in column order, joined by ", ": the text of the
// one-line form, made for a million lines a second. A flag matches as FlagMatches says: the
// value's bits under its mask are its value. That test splits into one per byte, so for every
// 32 flags and each byte of the value a table of its 256 contents gives the flags whose bits in
// that byte are right, and four lookups match 32 flags at once. The flags are then cut into runs
// of eight, and for each run the text of every one of its 256 ways to match is joined once, so a
// value costs one copy per run instead of one per flag. Every copy is of the same size, that of
// the longest run text, and only the cursor moves by the text's own length: a copy whose size
// changes from call to call costs more in mispredicted branches than the bytes copied in vain.
class TFlagJoiner {
public:
    explicit TFlagJoiner(const std::vector<catalogue::TStatusFlag>& flags);
    // The same for other texts of the flags (`texts[i]` that of flags[i]), joined by `separator`:
    // the flag objects of a JSON document, joined by ",".
    TFlagJoiner(const std::vector<catalogue::TStatusFlag>& flags,
                const std::vector<std::string>& texts, std::string_view separator);

    // True when at least one flag matched.
    bool Append(std::int32_t value, TPendingText& out) const;

private:
    static constexpr std::size_t GroupSize = 32;
    static constexpr std::size_t RunSize = 8;
    static constexpr std::size_t RunsPerGroup = GroupSize / RunSize;

    // By byte of the value (lowest first) and its contents: a bit for each flag of the group.
    using TByteTables = std::array<std::array<std::uint32_t, 256>, 4>;
    struct TText {
        std::uint32_t Offset = 0; // in texts_
        std::uint32_t Length = 0; // each flag as ", description"
    };

    std::vector<TByteTables> groups_;
    std::vector<TText> runTexts_; // by run, then match pattern: 256 per run
    std::string texts_;           // and copySize_ bytes more, so every copy reads within it
    std::size_t longest_ = 0;     // the joined text of every flag
    std::size_t copySize_ = 0;    // the longest run text
    std::size_t separator_ = 0;   // the length of what stands before each text
    // Past this size (the JSON objects of eight flags, 700 bytes and more) the bytes copied in
    // vain cost more than the branches of a copy of the text's own length.
    static constexpr std::size_t MostCopiedInVain = 512;
    bool copyWhole_ = false; // each text copied at its own length
};

} // namespace quillmark::operations
