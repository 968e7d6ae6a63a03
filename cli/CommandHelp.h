#pragma once

#include "cli/Command.h"

#include <string>
#include <vector>

namespace quillmark::cli {

// Every option row the command reads, --help last, in the order its help lists them.
std::vector<TOptionRow> OptionRowsOf(const TCommand& command);

// "Usage: quillmark-cli FORM", a later form below the first, each line ending in '\n'.
std::string UsageBlock(std::span<const std::string_view> forms);

// The command's help: its usage lines, its description, the Options block made from
// OptionRowsOf, and its closing text.
std::string HelpText(const TCommand& command);

} // namespace quillmark::cli
