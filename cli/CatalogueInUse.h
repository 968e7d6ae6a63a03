#pragma once

#include "catalogue/TCatalogueSet.h"
#include "catalogue_files/TFileFault.h"
#include "cli/GlobalOptions.h"
#include "sources/CatalogueSearch.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// The catalogue files in use have faults: each goes to stderr as FILE:LINE:COLUMN: what is
// wrong, and the command ends with exit status 2.
class ECatalogueFaults : public std::runtime_error {
public:
    explicit ECatalogueFaults(std::vector<catalogue_files::TFileFault> faults)
        : std::runtime_error("the catalogue files have faults"), Faults(std::move(faults)) {}

    std::vector<catalogue_files::TFileFault> Faults;
};

// The columns the commands work on. They are loaded when a command first asks for them, so that
// help and `catalogue check` still run while a user's own file is broken.
class TCatalogueInUse {
public:
    explicit TCatalogueInUse(sources::TCatalogueSources sources) : sources_(std::move(sources)) {}

    // ECatalogueFaults when any file in use has a fault.
    const catalogue::TCatalogueSet& Set();

    const sources::TCatalogueSources& Sources() const { return sources_; }

private:
    sources::TCatalogueSources sources_;
    std::optional<catalogue::TCatalogueSet> set_;
};

// The columns in use for this command line.
const catalogue::TCatalogueSet& CatalogueOf(const TGlobalOptions& global);

// The column in use that a command's COLUMN word names (see operations::FindColumnArgument).
const catalogue::TStatusColumn& ColumnArgument(const TGlobalOptions& global, std::string_view name);

} // namespace quillmark::cli
