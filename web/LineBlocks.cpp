#include "web/LineBlocks.h"

#include <bit>
#include <cstring>

namespace quillmark::web {
namespace {

// The LFs among eight bytes, found all at once: the bytes that are LF are 0 after the XOR, and
// only a 0 byte keeps its high bit clear under (low seven bits + 0x7F) | byte.
int LineEndsIn(std::uint64_t bytes) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t High = 0x8080808080808080u;
    constexpr std::uint64_t Low = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t x = bytes ^ (Ones * '\n');
    return std::popcount(~(((x & Low) + Low) | x) & High);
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
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + at, 8);
        const auto count = static_cast<std::size_t>(LineEndsIn(bytes));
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
