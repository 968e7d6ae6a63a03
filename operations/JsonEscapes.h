#pragma once

#include <string>

namespace quillmark::operations {

// Whether a character that nlohmann-json writes as it is must be a \u escape in our JSON: DEL
// and what the message quoting escapes (text::IsInvisibleCharacter: the C1 controls, the bidi
// overrides and isolates, the line and paragraph separators...). nlohmann-json escapes only the
// controls below U+0020, so a file name in "origin" or an input line came out with its U+202E.
bool NeedsUnicodeEscape(char32_t c);

// Writes `c` at `cursor` as \uhhhh, in lower case as nlohmann-json writes its \u001b, a
// character above U+FFFF as its UTF-16 pair; `cursor` has 12 bytes of room. Returns the end of
// what it wrote.
char* PutUnicodeEscape(char* cursor, char32_t c);

} // namespace quillmark::operations
