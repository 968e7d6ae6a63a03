#include "AsciiToml.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace quillmark::files {
namespace {

enum class TState { Normal, Comment, Basic, Literal, MultiLineBasic, MultiLineLiteral };

// Past the closing delimiter of a multi-line string, which may end with up to two more quotes
// that belong to its content: """a""""" is the text a"".
std::size_t PastMultiLineEnd(std::string_view text, std::size_t at, char quote) {
    std::size_t end = at + 3;
    for (int extra = 0; extra < 2 && end < text.size() && text[end] == quote; ++extra)
        ++end;
    return end;
}

// How many characters from `at` on are plain: ASCII, no line end, and neither a quote, a
// backslash nor "#" (outside a comment), or no control character (in one).
std::size_t RunLength(std::string_view text, std::size_t at, bool inComment) {
    std::size_t end = at;
    while (end < text.size()) {
        const auto byte = static_cast<unsigned char>(text[end]);
        if (byte >= 0x80 || byte == '\n' || byte == 0x7F)
            break;
        if (inComment ? (byte < 0x20 && byte != '\t')
                      : (byte == '"' || byte == '\'' || byte == '\\' || byte == '#' || byte < 0x20))
            break;
        ++end;
    }
    return end - at;
}

std::string Escape(char32_t codePoint) {
    char escape[12];
    if (codePoint <= 0xFFFF)
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(codePoint));
    else
        std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(codePoint));
    return escape;
}

} // namespace

std::size_t TAsciiToml::OriginalColumn(std::size_t line, std::size_t column) const {
    auto escape = std::lower_bound(Escapes.begin(), Escapes.end(), line,
                                   [](const TEscape& e, std::size_t l) { return e.Line < l; });
    std::size_t extra = 0;
    for (; escape != Escapes.end() && escape->Line == line && escape->Column < column; ++escape) {
        if (column < escape->Column + escape->Length)
            return escape->Column - extra; // inside the escape: the character it stands for
        extra += escape->Length - 1;
    }
    return column - extra;
}

TAsciiResult AsciiToml(std::string_view text) {
    TAsciiToml ascii;
    ascii.Text.reserve(text.size());
    TState state = TState::Normal;
    std::size_t line = 1, column = 1, outColumn = 1;
    const auto fault = [&](std::string message) {
        return TAsciiResult{std::nullopt, TAsciiFault{line, column, std::move(message)}};
    };
    // Copies `count` ASCII characters on.
    const auto copy = [&](std::size_t at, std::size_t count) {
        for (std::size_t i = at; i < at + count; ++i) {
            ascii.Text += text[i];
            if (text[i] == '\n') {
                ++line;
                column = outColumn = 1;
            } else {
                ++column, ++outColumn;
            }
        }
    };

    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of characters that change nothing go on (or, in a comment, are passed over)
        // whole; the switch below sees only the ones that may.
        const std::size_t run = RunLength(text, i, state == TState::Comment);
        if (run > 0) {
            if (state != TState::Comment) {
                ascii.Text.append(text, i, run);
                outColumn += run;
            }
            column += run;
            i += run;
            continue;
        }
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const auto character = text::Utf8CharAt(text, i);
            if (!character)
                return fault("TOML syntax: not valid UTF-8");
            const char32_t codePoint = character->CodePoint;
            const std::size_t length = character->Length;
            if (state == TState::Comment) {
                ++column; // not handed on, as nothing of a comment is
            } else if (state == TState::Basic || state == TState::MultiLineBasic) {
                const std::string escape = Escape(codePoint);
                ascii.Escapes.push_back({line, outColumn, escape.size()});
                ascii.Text += escape;
                ++column;
                outColumn += escape.size();
            } else if (state == TState::Normal) {
                return fault("TOML syntax: a character outside ASCII may stand only in a string "
                             "or a comment");
            } else {
                return fault("a character outside ASCII in a 'literal string': write this text "
                             "as a \"basic string\"");
            }
            i += length;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t step = 1;
        switch (state) {
        case TState::Normal:
            if (c == '#') {
                state = TState::Comment;
            } else if (rest.starts_with("\"\"\"")) {
                state = TState::MultiLineBasic, step = 3;
            } else if (c == '"') {
                state = TState::Basic;
            } else if (rest.starts_with("'''")) {
                state = TState::MultiLineLiteral, step = 3;
            } else if (c == '\'') {
                state = TState::Literal;
            }
            break;
        case TState::Comment:
            // What a comment says is nobody's business but the reader's, so the parser gets only
            // its "#": a third of a commented file, read a character at a time, for nothing.
            // Control characters other than tab are refused in a comment as anywhere else.
            if (c == '\n') {
                state = TState::Normal;
                break;
            }
            if (c == '\r' && rest.size() > 1 && rest[1] == '\n')
                break;
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                return fault("TOML syntax: a control character in a comment");
            ++i, ++column;
            continue;
        case TState::Basic:
        case TState::MultiLineBasic:
            if (c == '\\') {
                // An escape names its character in ASCII; after a line-ending backslash the
                // white space that follows is ASCII too, or it is content.
                if (rest.size() > 1 && static_cast<unsigned char>(rest[1]) >= 0x80)
                    return fault("TOML syntax: a backslash escapes no character outside ASCII");
                step = rest.size() > 1 ? 2 : 1;
            } else if (state == TState::MultiLineBasic && rest.starts_with("\"\"\"")) {
                step = PastMultiLineEnd(text, i, '"') - i, state = TState::Normal;
            } else if (state == TState::Basic && (c == '"' || c == '\n')) {
                state = TState::Normal;
            }
            break;
        case TState::Literal:
            if (c == '\'' || c == '\n')
                state = TState::Normal;
            break;
        case TState::MultiLineLiteral:
            if (rest.starts_with("'''"))
                step = PastMultiLineEnd(text, i, '\'') - i, state = TState::Normal;
            break;
        }
        copy(i, step);
        i += step;
    }
    return {std::move(ascii), std::nullopt};
}

} // namespace quillmark::files
