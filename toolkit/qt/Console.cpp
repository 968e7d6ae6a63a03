// Qt back end: text for the user on standard output, which a Linux program always has (a closed
// one simply takes nothing).
#include "toolkit/Console.h"

#include <cstdio>

namespace quillmark::toolkit {

void WriteToUser(std::string_view text) noexcept {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace quillmark::toolkit
