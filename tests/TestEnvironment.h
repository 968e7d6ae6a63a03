#pragma once

#include "sources/CatalogueSearch.h"

namespace quillmark::test {

// Where a test finds catalogues: the shipped files beside the test program, laid out there as
// beside the installed program, and nothing of the user running the tests (no folder of theirs,
// no QUILLMARK_CATALOGUE), so a catalogue file a user keeps changes no result.
inline sources::TProcessEnvironment TestEnvironment() {
    sources::TProcessEnvironment environment;
    environment.ExecutableDir = sources::ProcessEnvironment().ExecutableDir;
    return environment;
}

} // namespace quillmark::test
