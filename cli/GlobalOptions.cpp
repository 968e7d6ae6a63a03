#include "GlobalOptions.h"

namespace quillmark::cli {

TGlobalOptions ReadGlobalOptions(const TParsedArguments& parsed) {
    TGlobalOptions options;
    options.Help = parsed.Has("--help") || parsed.Has("-h");
    options.Version = parsed.Has("--version") || parsed.Has("-V");
    return options;
}

} // namespace quillmark::cli
