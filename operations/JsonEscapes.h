#pragma once

#include <string>

namespace quillmark::operations {

// A JSON text with every character that a terminal would act on or show as nothing written as a
// \u escape: DEL and what the message quoting escapes (text::IsInvisibleCharacter: the C1
// controls, the bidi overrides and isolates, the line and paragraph separators...), a character
// above U+FFFF as its UTF-16 pair. nlohmann-json escapes only the controls below U+0020, so a file
// name in "origin" or an input line came out with its U+202E as it was. The value each string
// reads back to is unchanged. Outside strings a JSON text is ASCII, so this reads all of it.
std::string EscapeInvisibleInJson(std::string json);

} // namespace quillmark::operations
