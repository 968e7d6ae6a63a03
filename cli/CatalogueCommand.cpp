// catalogue check FILE...: the faults of catalogue files, or one summary line for each good one.
// catalogue export [COLUMN...]: the columns in use, written as a catalogue file.
#include "CatalogueFileReader.h"
#include "CatalogueInUse.h"
#include "CatalogueReport.h"
#include "Commands.h"
#include "Support.h"

#include <ostream>

namespace quillmark::cli {
namespace {

int Check(std::span<const std::string_view> paths, TStreams io) {
    if (paths.empty())
        throw TUsageError("check expects at least one FILE");
    bool faulty = false;
    for (const std::string_view path : paths) {
        // The path is opened as a file, nothing more: no shell, no search.
        const files::TCatalogueFileResult result =
            files::ReadCatalogueFile(files::PathFromUtf8(path), path);
        if (result.Ok()) {
            io.Out << operations::CheckSummary(*result.File) << '\n';
            continue;
        }
        faulty = true;
        for (const files::TFileFault& fault : result.Faults)
            io.Err << files::FaultText(fault) << '\n';
    }
    return faulty ? ExitUsage : ExitOk;
}

int Export(std::span<const std::string_view> names, const TGlobalOptions& global, TStreams io) {
    io.Out << operations::ExportText(CatalogueOf(global), names);
    return ExitOk;
}

} // namespace

int RunCatalogue(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.empty())
        throw TUsageError("expects 'check FILE...' or 'export [COLUMN...]'");
    const std::string_view action = parsed.Positional[0];
    const auto rest = std::span(parsed.Positional).subspan(1);
    if (action == "check")
        return Check(rest, io);
    if (action == "export")
        return Export(rest, global, io);
    throw TUsageError("unknown action " + QuoteForMessage(action) +
                      " (the actions are check and export)");
}

} // namespace quillmark::cli
