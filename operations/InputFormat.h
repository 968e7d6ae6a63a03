// The shapes of input decode reads a result set from, detected from the first lines or named
// with --format.
#pragma once

#include <optional>
#include <string_view>

namespace quillmark::operations {

enum class TInputFormat {
    Detect, // from the first lines (DetectFormat.h); words when nothing else is seen
    Words,  // fields split at spaces and tabs, no heading
    Isql,   // isql's or sqsh's horizontal output: a heading, dash lines, rows cut at their places
    Tsv,    // fields split at tabs, a header row first (none in a bcp -c file)
    Csv,    // RFC 4180, a header row first
};

// "isql", "tsv", "csv", "words", as --format names them.
std::optional<TInputFormat> InputFormatNamed(std::string_view name);

} // namespace quillmark::operations
