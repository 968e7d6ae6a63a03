#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillmark::catalogue_files {

// One thing wrong with a catalogue file, where it stands. Line and Column count from 1; a Line of
// 0 is about the file as a whole (it cannot be read, or is far too large).
struct TFileFault {
    std::string File;
    std::size_t Line = 0;
    std::size_t Column = 0;
    std::string Message;

    friend bool operator==(const TFileFault&, const TFileFault&) = default;
};

// "FILE:LINE:COLUMN: message", or "FILE: message" for the file as a whole.
std::string FaultText(const TFileFault& fault);

// Every fault on a line of its own, in the order given.
std::string FaultsText(const std::vector<TFileFault>& faults);

} // namespace quillmark::catalogue_files
