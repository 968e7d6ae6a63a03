/*
 * Turns a table of flags into lookup tables, so that a 32-bit value gets its joined text without a
 * test per flag. The constructor fills two stages: groups_ maps each byte of a value to the flags
 * that byte allows, and runTexts_ maps each pattern of eight matches to a piece of texts_. Append
 * combines the first stage and copies the pieces it selects. Both stages must number the flags in
 * table order, as a bit's place is all that links them.
 */
#include "operations/FlagJoiner.h"

#include "decode/ColumnDecode.h"

#include <algorithm>
#include <cstring>

namespace quillmark::operations {

namespace {

std::vector<std::string> DescriptionsOf(const std::vector<catalogue::TStatusFlag>& flags) {
    std::vector<std::string> descriptions;
    for (const catalogue::TStatusFlag& flag : flags)
        descriptions.push_back(flag.Description);
    return descriptions;
}

} // namespace

TFlagJoiner::TFlagJoiner(const std::vector<catalogue::TStatusFlag>& table)
    : TFlagJoiner(table, DescriptionsOf(table), ", ") {}

TFlagJoiner::TFlagJoiner(const std::vector<catalogue::TStatusFlag>& table,
                         const std::vector<std::string>& flagTexts, std::string_view separator)
    : separator_(separator.size()) {
    for (std::size_t first = 0; first < table.size(); first += GroupSize) {
        // A new group starts as all zeros, so in a last group of fewer than 32 flags the unused
        // bits never match.
        TByteTables& tables = groups_.emplace_back();
        const std::size_t count = std::min(GroupSize, table.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            const catalogue::TStatusFlag& flag = table[first + i];
            for (std::size_t byte = 0; byte < 4; ++byte) {
                // The byte of the value at this place, alone, with its neighbours all clear.
                const int shift = static_cast<int>(8 * byte);
                // With mask 6 and value 4, byte 0 accepts the contents 4, 5, 12, 13 and so on;
                // bytes 1 to 3, where mask and value are zero, accept all 256.
                const std::uint32_t byteMask = 0xFFu << shift;
                for (std::uint32_t contents = 0; contents < 256; ++contents)
                    if (decode::FieldMatches(static_cast<std::int32_t>(flag.Mask & byteMask),
                                             static_cast<std::int32_t>(flag.Value & byteMask),
                                             static_cast<std::int32_t>(contents << shift)))
                        tables[byte][contents] |= std::uint32_t{1} << i;
            }
        }
    }
    // Each group gets four runs even where the table ends sooner: 40 flags make 2048 entries, with
    // five runs filled. The others keep length 0, which Append skips.
    runTexts_.resize(groups_.size() * RunsPerGroup * 256);
    for (std::size_t first = 0; first < table.size(); first += RunSize) {
        const std::size_t count = std::min(RunSize, table.size() - first);
        for (std::size_t pattern = 0; pattern < (std::size_t{1} << count); ++pattern) {
            TText& text = runTexts_[first / RunSize * 256 + pattern];
            text.Offset = static_cast<std::uint32_t>(texts_.size());
            for (std::size_t i = 0; i < count; ++i)
                if ((pattern >> i) & 1u)
                    texts_.append(separator).append(flagTexts[first + i]);
            text.Length = static_cast<std::uint32_t>(texts_.size() - text.Offset);
        }
        // The run's longest text is the one where all its flags match.
        const std::size_t all =
            runTexts_[first / RunSize * 256 + (std::size_t{1} << count) - 1].Length;
        longest_ += all;
        copySize_ = std::max(copySize_, all);
    }
    // A fixed-size copy of a short text near the end reads on past it; these bytes keep that read
    // inside texts_.
    texts_.append(copySize_, '\0');
    copyWhole_ = copySize_ > MostCopiedInVain;
}

bool TFlagJoiner::Append(std::int32_t value, TPendingText& out) const {
    const auto bits = static_cast<std::uint32_t>(value);
    // The text itself needs at most longest_ bytes, but the last copy may write up to copySize_
    // bytes from its start, whatever its own length.
    char* const start = out.Room(longest_ + copySize_);
    char* end = start;
    const TText* runText = runTexts_.data();
    for (const TByteTables& tables : groups_) {
        std::uint32_t matched = tables[0][bits & 0xFFu] & tables[1][(bits >> 8) & 0xFFu] &
                                tables[2][(bits >> 16) & 0xFFu] & tables[3][bits >> 24];
        for (std::size_t run = 0; run < RunsPerGroup; ++run, matched >>= RunSize) {
            const TText& text = runText[run * 256 + (matched & 0xFFu)];
            if (text.Length == 0)
                continue;
            // The first flag of the line has no separator before it.
            const std::size_t skip = end == start ? separator_ : 0;
            const char* from = texts_.data() + text.Offset + skip;
            const std::size_t length = text.Length - skip;
            std::memcpy(end, from, copyWhole_ ? length : copySize_);
            end += length;
        }
        runText += RunsPerGroup * 256;
    }
    out.Advance(end);
    return end != start;
}

} // namespace quillmark::operations
