// The catalogues every program has without reading a file: the built-in columns and the shipped
// files compiled in (shipped/). The first rows of the order LoadCatalogues (CatalogueSearch.h)
// merges in, and all of it for the web page, which has no folders and no environment.
#pragma once

#include "catalogue/TCatalogueSet.h"

#include <string_view>

namespace quillmark::sources {

// The built-in seven, then, with `compiledIn`, the shipped files' columns loaded by default,
// each a later column of the same table.column replacing an earlier one whole.
catalogue::TCatalogueSet DefaultColumns(bool compiledIn = true);

// The columns of the compiled-in shipped overlay called `name` ("15.0") added to `set`, as
// --catalogue 15.0 adds them; false, and nothing added, for a name that is no overlay.
bool AddCompiledOverlay(catalogue::TCatalogueSet& set, std::string_view name);

} // namespace quillmark::sources
