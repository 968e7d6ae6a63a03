#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::files {

// toml++ 3.3 reaches an unreachable point (undefined behaviour) when it tests some characters
// outside ASCII (U+00A1 to U+0499, U+FBA6 to U+FEFE) for white space, which it does outside
// strings, after a line-ending backslash, and while reading a malformed value. So the parser is
// only ever given ASCII: every character outside ASCII in a "basic string" becomes its \u or \U
// escape (the same text), and one anywhere else (outside strings, where valid TOML never has
// one, or in a 'literal string', which has no escapes) is refused. Comments reach the parser as
// a bare "#": it reads a character at a time, and a comment has nothing for it.
struct TAsciiToml {
    std::string Text; // ASCII only

    // The column (from 1, in characters) in the original text of a column of Text.
    std::size_t OriginalColumn(std::size_t line, std::size_t column) const;

    struct TEscape {
        std::size_t Line;
        std::size_t Column; // where it starts in Text, from 1
        std::size_t Length; // its length in Text; it was one character
    };
    std::vector<TEscape> Escapes; // in text order
};

struct TAsciiFault {
    std::size_t Line;
    std::size_t Column; // from 1, in characters
    std::string Message;
};

struct TAsciiResult {
    std::optional<TAsciiToml> Toml;
    std::optional<TAsciiFault> Fault;
};

TAsciiResult AsciiToml(std::string_view text);

} // namespace quillmark::files
