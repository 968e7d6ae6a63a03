// How decode tells a result set's shape from its first lines, when --format does not name it:
// - a first line (blank lines aside) with a tab, every field a name (none empty, none a number):
//   a TSV header row;
// - else one with a comma that reads as two or more CSV fields, every one a name with no space
//   at either end: a CSV header row;
// - else lines without a number in any field (a heading, or messages before it) up to a dash
//   line (IsqlLayout.h): isql, when the heading stands within the dash lines' places and the line
//   after them is blank, "(N rows affected)" or a row that fits those places;
// - anything else, or MaxDetectionLines lines without a decision: words, today's split at spaces
//   and tabs.
#pragma once

#include "operations/InputFormat.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::operations {

// The most lines held back before decode knows the shape, and the most lines of a heading: a
// result set 32 times wider than isql's -w is not one a DBA reads.
inline constexpr std::size_t MaxDetectionLines = 32;

enum class TDetection { Undecided, Words, Isql, Tsv, Csv };

// The decision once `lines` (the input's first lines, in order) are in; Undecided while more are
// needed; `atEnd` when no more will come.
TDetection DetectFormat(std::span<const std::string> lines, bool atEnd);

// True for a line that may be part of a heading: not blank, no dash line, no field (split at
// spaces and tabs) that looks like a number.
bool MayBeHeading(std::string_view line);

} // namespace quillmark::operations
