// catalogue check FILE...: the faults of catalogue files, or one summary line for each good one.
// catalogue export [COLUMN...]: the columns in use, written as a catalogue file.
#include "CatalogueFileReader.h"
#include "CatalogueInUse.h"
#include "CatalogueWriter.h"
#include "Commands.h"
#include "Support.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace quillmark::cli {
namespace {

// "FILE: 2 columns, 12 flags (sysservers.srvstatus, syslogins.status)"
std::string Summary(const files::TCatalogueFile& file) {
    std::size_t flags = 0;
    std::string names;
    for (const TStatusColumn& column : file.Columns) {
        flags += column.Flags.size();
        names += (names.empty() ? "" : ", ") + column.QualifiedName();
    }
    const std::size_t columns = file.Columns.size();
    return file.Path + ": " + std::to_string(columns) +
           (columns == 1 ? " column, " : " columns, ") + std::to_string(flags) +
           (flags == 1 ? " flag (" : " flags (") + names + ")";
}

int Check(std::span<const std::string_view> paths, TStreams io) {
    if (paths.empty())
        throw TUsageError("check expects at least one FILE");
    bool faulty = false;
    for (const std::string_view path : paths) {
        // The path is opened as a file, nothing more: no shell, no search.
        const files::TCatalogueFileResult result =
            files::ReadCatalogueFile(files::PathFromUtf8(path), path);
        if (result.Ok()) {
            io.Out << Summary(*result.File) << '\n';
            continue;
        }
        faulty = true;
        for (const files::TFileFault& fault : result.Faults)
            io.Err << files::FaultText(fault) << '\n';
    }
    return faulty ? ExitUsage : ExitOk;
}

int Export(std::span<const std::string_view> names, const TGlobalOptions& global, TStreams io) {
    const TCatalogueSet& catalogue = CatalogueOf(global);
    std::vector<TStatusColumn> columns;
    if (names.empty())
        columns = catalogue.Columns();
    for (const std::string_view name : names) {
        const TStatusColumn& column = ColumnArgument(global, name);
        // Naming a column twice writes it once: a file may not describe a column twice.
        if (std::none_of(columns.begin(), columns.end(), [&](const TStatusColumn& c) {
                return c.QualifiedName() == column.QualifiedName();
            }))
            columns.push_back(column);
    }
    io.Out << files::CatalogueFileText(columns);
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
