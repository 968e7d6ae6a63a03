/*
 * Grows the buffer, at least doubling it so that small appends rarely reallocate.
 */
#include "operations/PendingText.h"

#include <algorithm>

namespace quillmark::operations {

void TPendingText::Grow(std::size_t size) {
    bytes_.resize(std::max(2 * bytes_.size(), used_ + size), '\0');
}

} // namespace quillmark::operations
