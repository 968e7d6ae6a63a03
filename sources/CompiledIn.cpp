/*
 * Builds or extends a set of columns from compiled-in data alone, starting from the built-in ones.
 */
#include "sources/CompiledIn.h"

#include "shipped/ShippedColumns.h"

#include <utility>
#include <vector>

namespace quillmark::sources {

catalogue::TCatalogueSet DefaultColumns(bool compiledIn) {
    catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    if (compiledIn)
        shipped::AddShippedCatalogueColumns(set);
    return set;
}

bool AddCompiledOverlay(catalogue::TCatalogueSet& set, std::string_view name) {
    std::vector<catalogue::TStatusColumn> columns = shipped::ShippedOverlayColumns(name);
    for (catalogue::TStatusColumn& column : columns)
        set.Add(std::move(column));
    // Moving the elements out leaves the vector its size, so this still tells whether the name had
    // any columns.
    return !columns.empty();
}

} // namespace quillmark::sources
