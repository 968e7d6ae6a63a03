/*
 * Maps a format name to its value by exact, case-sensitive comparison; Detect has no name here, so
 * "detect" gives nullopt.
 */
#include "operations/InputFormat.h"

namespace quillmark::operations {

std::optional<TInputFormat> InputFormatNamed(std::string_view name) {
    if (name == "isql")
        return TInputFormat::Isql;
    if (name == "tsv")
        return TInputFormat::Tsv;
    if (name == "csv")
        return TInputFormat::Csv;
    if (name == "words")
        return TInputFormat::Words;
    return std::nullopt;
}

} // namespace quillmark::operations
