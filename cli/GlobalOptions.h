#pragma once

#include "cli/Arguments.h"

#include <string>
#include <vector>

namespace quillmark::cli {

class TCatalogueInUse;

// The options that stand before the command word and so apply to every command
// ("quillmark-cli --version", "quillmark-cli --catalogue mine.toml decode ..."), as read from the
// rows of GlobalOptionRows (OptionTable.h). A new one is a row there and a field here, read in
// ReadGlobalOptions; the dispatcher hands the result to every command.
struct TGlobalOptions {
    bool Help = false;                   // the overview instead of a command
    bool Version = false;                // the version and licence instead of a command
    std::vector<std::string> Catalogues; // every --catalogue FILE or NAME, in order
    bool BuiltinOnly = false;            // the built-in columns alone, whatever else is given
    // The columns in use, loaded when a command first asks (set by the dispatcher).
    TCatalogueInUse* Catalogue = nullptr;
};

TGlobalOptions ReadGlobalOptions(const TParsedArguments& parsed);

} // namespace quillmark::cli
