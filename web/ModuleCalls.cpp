#include "web/ModuleCalls.h"

#include "operations/JsonOutput.h"

namespace quillmark::web {

std::string NoCallAnswer(std::size_t index) {
    return operations::ErrorDocument("no call " + std::to_string(index));
}

} // namespace quillmark::web
