/*
 * Copies the parsed options into a struct that owns its catalogue names as strings, in the order
 * given; its Catalogue pointer is left null.
 */
#include "cli/GlobalOptions.h"

namespace quillmark::cli {

TGlobalOptions ReadGlobalOptions(const TParsedArguments& parsed) {
    TGlobalOptions options;
    options.Help = parsed.Has(TOptionKey::Help);
    options.Version = parsed.Has(TOptionKey::Version);
    for (const std::string_view catalogue : parsed.Values(TOptionKey::Catalogue))
        options.Catalogues.emplace_back(catalogue);
    options.BuiltinOnly = parsed.Has(TOptionKey::BuiltinOnly);
    return options;
}

} // namespace quillmark::cli
