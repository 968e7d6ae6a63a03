#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quillmark::catalogue {

// The names `TMyStatCol`, `Mask`, `Description` and `TStatusBitTable` are the window's contract:
// its code and its tests are written against them, so they keep these names where the rest of
// the tree would name them otherwise.

// One catalogued flag: the value a system-table column stores for it and its one-line meaning.
// The meaning is built-in text that lives as long as the program, so an entry is a small value that
// copies and goes away without touching the heap.
struct TMyStatCol {
    std::int32_t Mask;
    std::string_view Description;

    friend bool operator==(const TMyStatCol&, const TMyStatCol&) = default;
};

// The flags of one column in display order. Every lookup gets a table of its own by value; whoever
// receives it owns it and its entries, and they go with it when it goes out of scope.
using TStatusBitTable = std::vector<TMyStatCol>;

} // namespace quillmark::catalogue
