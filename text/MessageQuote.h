// The one quoting of outside text in a message (a value, a file name, a key or a description of a
// catalogue file), so that whatever it holds reaches the terminal as one visible line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark::text {

// `text` in single quotes, fit to print in a one-line message whatever it holds: control bytes
// (NUL, tab, escape sequences) and bytes that are not UTF-8 as \xHH; invisible, format and
// direction characters (no-break space, zero-width space, byte-order mark, the bidi embeddings,
// overrides and isolates, line and paragraph separators...) as \uHHHH; and text longer than
// `maxShown` bytes cut short, with its length.
std::string QuoteForMessage(std::string_view text, std::size_t maxShown = 200);

// What QuoteForMessage shows as \uHHHH rather than as itself: the C1 controls and the characters
// a terminal shows as nothing or as a plain space, or that steer the text around them.
bool IsInvisibleCharacter(char32_t c);

// As QuoteForMessage, never cut: for an input line that must reach stderr whole.
std::string QuoteWhole(std::string_view text);

// The same escapes, without the quotes and never cut: for a file name at the start of a
// FILE:LINE:COLUMN fault, or a whole message made of outside text, which is its own line.
std::string EscapeForMessage(std::string_view text);

} // namespace quillmark::text
