// decode COLUMN - over a text held whole rather than a stream (query output pasted into the web
// page): its lines as the command line reads them (InputLines.h), each through TLineDecoder.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/LineDecoder.h"
#include "operations/ResultSetDecoder.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

struct TTextDecodeResult {
    std::string Output; // what decode writes on standard output, byte for byte
    // What it writes on its error stream, one line each without the program's name: "line 7:
    // Please enter valid data: ...", then its notes as "note: ...".
    std::vector<std::string> Reports;
    // The line whose output passed `maxOutput`: the decode stopped there, and Output and Reports
    // are empty. 0 when every line was decoded.
    std::size_t StoppedAt = 0;
};

// `maxOutput`: the most output the caller can hold (the web page: its module's memory, where a
// megabyte of lines holding every flag writes hundreds of megabytes).
TTextDecodeResult DecodeText(const catalogue::TStatusColumn& column, TLineDecodeOptions options,
                             std::string_view text,
                             std::size_t maxOutput = static_cast<std::size_t>(-1));

// The same with every option of a result set (--format, --field NAME, --table).
TTextDecodeResult DecodeText(TResultSetOptions options, std::string_view text,
                             std::size_t maxOutput = static_cast<std::size_t>(-1));

} // namespace quillmark::operations
