/*
 * Builds the refusal of an overlong line from MaxLineLengthText.
 */
#include "operations/InputLines.h"

namespace quillmark::operations {

std::string LineTooLongReason() {
    return "longer than " + std::string(MaxLineLengthText) + ": not a value";
}

} // namespace quillmark::operations
