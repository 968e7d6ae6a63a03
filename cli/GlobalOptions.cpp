#include "GlobalOptions.h"

namespace quillmark::cli {

TGlobalOptions ReadGlobalOptions(const TParsedArguments& parsed) {
    TGlobalOptions options;
    options.Help = parsed.Has("--help") || parsed.Has("-h");
    options.Version = parsed.Has("--version") || parsed.Has("-V");
    for (const auto& [name, value] : parsed.Options)
        if (name == "--catalogue")
            options.Catalogues.emplace_back(value);
    options.BuiltinOnly = parsed.Has("--builtin-only");
    return options;
}

} // namespace quillmark::cli
