#include "web/LineBlocks.h"

#include "text/ByteWords.h"

#include <bit>

namespace quillmark::web {
namespace {

// The LFs among the eight bytes at `p`, found all at once.
int LineEndsIn(const char* p) {
    return std::popcount(text::BytesEqual(text::ReadWord(p), '\n'));
}

} // namespace

std::vector<std::uint32_t> LineBlockEnds(std::string_view text, std::size_t lines) {
    std::vector<std::uint32_t> ends;
    std::size_t left = lines; // LFs to the end of the block
    const auto lineEnd = [&](std::size_t at) {
        if (--left == 0) {
            ends.push_back(static_cast<std::uint32_t>(at + 1));
            left = lines;
        }
    };
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        const auto count = static_cast<std::size_t>(LineEndsIn(text.data() + at));
        if (count < left) {
            left -= count;
            continue;
        }
        for (std::size_t i = at; i < at + 8; ++i) // a block ends among these eight
            if (text[i] == '\n')
                lineEnd(i);
    }
    for (; at < text.size(); ++at)
        if (text[at] == '\n')
            lineEnd(at);
    if (!text.empty() && (ends.empty() || ends.back() != text.size()))
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    return ends;
}

} // namespace quillmark::web
