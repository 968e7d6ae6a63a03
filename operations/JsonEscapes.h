#pragma once

#include <string>

namespace quillmark::operations {

// Whether a character that nlohmann-json writes as it is must be a \u escape in our JSON: DEL
// and what the message quoting escapes (text::IsInvisibleCharacter: the C1 controls, the bidi
// overrides and isolates, the line and paragraph separators...). nlohmann-json escapes only the
// controls below U+0020, so a file name in "origin" or an input line came out with its U+202E.
bool NeedsUnicodeEscape(char32_t c);

// Appends `c` as \uhhhh, in lower case as nlohmann-json writes its \u001b, a character above
// U+FFFF as its UTF-16 pair.
void AppendUnicodeEscape(std::string& out, char32_t c);

// The same at `cursor`, which has 12 bytes of room; returns the end of what it wrote.
char* PutUnicodeEscape(char* cursor, char32_t c);

// A JSON text with every character NeedsUnicodeEscape names written as AppendUnicodeEscape
// writes it; what each string reads back to is unchanged. Outside strings a JSON text is ASCII,
// so this reads all of it. Every writer of our JSON gives its strings these escapes.
std::string EscapeInvisibleInJson(std::string json);

} // namespace quillmark::operations
