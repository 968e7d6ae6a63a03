/*
 * Builds the error answers that CallAt and ModuleCall return without calling a member.
 */
#include "web/ModuleCalls.h"

#include "operations/JsonOutput.h"

namespace quillmark::web {

std::string NoCallAnswer(std::size_t index) {
    return operations::ErrorDocument("no call " + std::to_string(index));
}

std::string NoColumnAnswer(std::string_view name) {
    // A literal plus a string_view has no operator+, hence the copy.
    return operations::ErrorDocument("no column " + std::string(name));
}

} // namespace quillmark::web
