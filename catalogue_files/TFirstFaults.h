#pragma once

#include "catalogue_files/TFileFault.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillmark::catalogue_files {

// The faults of one file as they are found: the first `kept` in file order (line, then column,
// then the order they were found in) are kept, the rest only counted: a file of a hundred
// thousand empty tables has four faults each, and keeping them all took far more memory than
// the few lines shown (docs/catalogue-files.md).
class TFirstFaults {
public:
    TFirstFaults(std::string file, std::size_t kept);

    void Add(std::size_t line, std::size_t column, std::string message);

    // How many were added, kept or not.
    std::size_t Count() const { return count_; }

    // The kept faults in file order, then, if more were found, one line about the file that says
    // how many more there were.
    std::vector<TFileFault> Take();

private:
    struct TEntry {
        std::size_t Order;
        TFileFault Fault;
    };
    static bool Before(const TEntry& a, const TEntry& b);

    std::string file_;
    std::size_t kept_;
    std::size_t count_ = 0;
    std::vector<TEntry> first_; // a heap with the last of the kept faults on top
};

} // namespace quillmark::catalogue_files
