// decode COLUMN - over a text held whole rather than a stream (query output pasted into the web
// page): its lines as the command line reads them (InputLines.h), each through TLineDecoder.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/LineDecoder.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

struct TTextDecodeResult {
    std::string Output; // what decode writes on standard output, byte for byte
    // What it writes on its error stream, one line each without the program's name: "line 7:
    // Please enter valid data: ...", then its notes as "note: ...".
    std::vector<std::string> Reports;
};

TTextDecodeResult DecodeText(const catalogue::TStatusColumn& column, TLineDecodeOptions options,
                             std::string_view text);

} // namespace quillmark::operations
