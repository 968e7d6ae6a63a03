#include "catalogue_files/TFileFault.h"

#include "text/MessageQuote.h"

namespace quillmark::catalogue_files {

// The file name and the message may hold what the file held (a key, a type, toml++'s words
// about a character), so they reach the terminal with every invisible character escaped.
std::string FaultText(const TFileFault& fault) {
    const std::string file = text::EscapeForMessage(fault.File);
    const std::string message = text::EscapeForMessage(fault.Message);
    if (fault.Line == 0)
        return file + ": " + message;
    return file + ":" + std::to_string(fault.Line) + ":" + std::to_string(fault.Column) + ": " +
           message;
}
std::string FaultsText(const std::vector<TFileFault>& faults) {
    std::string text;
    for (const TFileFault& fault : faults)
        text += FaultText(fault) + "\n";
    return text;
}

} // namespace quillmark::catalogue_files
