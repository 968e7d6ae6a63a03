// The texts a column's values were written as lately, kept so that a value seen again is written
// with one copy. A status column holds few distinct values however many rows it has (a database's
// status is one of a few combinations of flags), so over a result set nearly every row repeats a
// value seen before, and decoding it anew (the flag tables, a copy per run of flags, for CSV a
// look for a comma) costs several times the copy.
#pragma once

#include "operations/PendingText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillmark::operations {

class TRecentTexts {
public:
    // Appends the text of `value` to `out`: the one kept, or what `write(out)` appends, which must
    // be the same for the same value every time; that is then kept.
    template <typename TWrite> void Append(std::int32_t value, TPendingText& out, TWrite write) {
        TSlot& slot = slots_[SlotOf(value)];
        if (slot.Used && slot.Value == value) {
            // Always the slot's whole room: a copy of one size is a few moves, and one of the
            // text's own size a call that branches on it.
            char* const to = out.Room(Room);
            std::memcpy(to, slot.Text.data(), Room);
            out.Advance(to + slot.Length);
            return;
        }
        const std::size_t begin = out.Size();
        write(out);
        const std::string_view text = out.Text().substr(begin);
        if (text.size() > Room)
            return; // a value with many flags: written anew each time
        slot.Used = true;
        slot.Value = value;
        slot.Length = static_cast<std::uint8_t>(text.size());
        std::memcpy(slot.Text.data(), text.data(), text.size());
    }

private:
    // Room for the text of a few flags; a slot is two cache lines.
    static constexpr std::size_t Room = 120;
    static constexpr std::size_t SlotBits = 6;

    struct TSlot {
        std::int32_t Value = 0;
        std::uint8_t Length = 0;
        bool Used = false;
        std::array<char, Room> Text{};
    };

    // Fibonacci hashing: the top bits of the value times 2^32 over the golden ratio, so that
    // values which differ in any bits, low or high, mostly land apart.
    static std::size_t SlotOf(std::int32_t value) {
        return (static_cast<std::uint32_t>(value) * 2654435769u) >> (32 - SlotBits);
    }

    std::array<TSlot, std::size_t{1} << SlotBits> slots_{};
};

} // namespace quillmark::operations
