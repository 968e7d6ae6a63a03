// Stacking a form's child windows on Win32: the dialog manager tabs in z-order, so the controls'
// windows are stacked by tab order. Each move is a round trip to Wine's server and walks the
// window tree, so the longest run already in order stays where it is and only the rest move.
#include "toolkit/win32/Win32Impl.h"

#include <algorithm>
#include <cstddef>

namespace quillmark::toolkit::win32 {
namespace {

// Which of `order` (each a window's present position, in the wanted order) make up the longest
// strictly increasing run: those windows are already in the wanted order among themselves.
std::vector<bool> LongestRunInOrder(const std::vector<std::size_t>& order) {
    const std::size_t count = order.size();
    std::vector<std::size_t> length(count, 1);
    std::vector<std::size_t> before(count, count);
    std::size_t last = count;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (order[j] < order[i] && length[j] + 1 > length[i]) {
                length[i] = length[j] + 1;
                before[i] = j;
            }
        if (last == count || length[i] > length[last])
            last = i;
    }
    std::vector<bool> kept(count, false);
    for (std::size_t i = last; i < count; i = before[i])
        kept[i] = true;
    return kept;
}

} // namespace

void Restack(std::vector<HWND>& stacked, const std::vector<HWND>& wanted) {
    std::vector<std::size_t> order;
    order.reserve(wanted.size());
    for (HWND window : wanted)
        order.push_back(static_cast<std::size_t>(std::find(stacked.begin(), stacked.end(), window) -
                                                 stacked.begin()));
    const std::vector<bool> kept = LongestRunInOrder(order);
    // Each window that moves goes right below the one before it in the wanted order, which is
    // in its place by then: the kept ones never move, and the others follow them in turn.
    HWND previous = HWND_TOP;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!kept[i])
            SetWindowPos(wanted[i], previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = wanted[i];
    }
    stacked = wanted;
}

} // namespace quillmark::toolkit::win32
