#include "TFileFault.h"

namespace quillmark::files {

std::string FaultText(const TFileFault& fault) {
    if (fault.Line == 0)
        return fault.File + ": " + fault.Message;
    return fault.File + ":" + std::to_string(fault.Line) + ":" + std::to_string(fault.Column) +
           ": " + fault.Message;
}

std::string FaultsText(const std::vector<TFileFault>& faults) {
    std::string text;
    for (const TFileFault& fault : faults)
        text += FaultText(fault) + "\n";
    return text;
}

} // namespace quillmark::files
