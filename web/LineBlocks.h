// Decode's output cut into blocks of lines: the page lays it out a block at a time, each block
// only when it comes near the view (quillmark.js), and reads each block's text from the module's
// memory where the output stays. Tens of megabytes of output are read once, here, rather than
// decoded whole into one string and searched for its line ends there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quillmark::web {

// Where each block of `lines` lines of the text ends (after its LF), and the end of a last one
// that is shorter; none for an empty text. `lines` is at least 1.
std::vector<std::uint32_t> LineBlockEnds(std::string_view text, std::size_t lines);

} // namespace quillmark::web
