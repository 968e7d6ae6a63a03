/*
 * Loads the catalogue files on the first request and answers later ones by reference from the
 * stored set; a load with faults throws before anything is stored, so a later request loads again.
 */
#include "cli/CatalogueInUse.h"

#include "operations/ColumnLookup.h"

namespace quillmark::cli {

const catalogue::TCatalogueSet& TCatalogueInUse::Set() {
    if (!set_) {
        sources::TLoadedCatalogues loaded = sources::LoadCatalogues(sources_);
        if (!loaded.Faults.empty())
            throw ECatalogueFaults(std::move(loaded.Faults));
        set_ = std::move(loaded.Set);
    }
    return *set_;
}

const catalogue::TCatalogueSet& CatalogueOf(const TGlobalOptions& global) {
    // Run sets this pointer before it dispatches, so a command started that way passes here.
    if (global.Catalogue == nullptr)
        throw std::logic_error("a command asked for the catalogue outside the dispatcher");
    return global.Catalogue->Set();
}

const catalogue::TStatusColumn& ColumnArgument(const TGlobalOptions& global,
                                               std::string_view name) {
    return operations::FindColumnArgument(CatalogueOf(global), name);
}

} // namespace quillmark::cli
