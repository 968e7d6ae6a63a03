#pragma once

#include <new>
#include <string>
#include <utility>

namespace quillmark::catalogue_files {

// Memory ran out while a catalogue file was read or checked. It is no fault of the file, so it
// stops the reading and names the file, for a front end to say so in its own words rather than
// in the C++ library's.
class ENotEnoughMemory : public std::bad_alloc {
public:
    explicit ENotEnoughMemory(std::string file) : File(std::move(file)) {}

    const char* what() const noexcept override { return "not enough memory to read a file"; }

    std::string File; // as the faults would name it
};

} // namespace quillmark::catalogue_files
