#include "catalogue_files/TomlPrecheck.h"

#include "catalogue_files/NotUtf8Message.h"
#include "text/Utf8.h"

#include <string>
#include <vector>

namespace quillmark::catalogue_files {
namespace {

enum class TString { None, Comment, Basic, Literal, MultiLineBasic, MultiLineLiteral };

// What the text outside strings and comments is at this point, as far as nesting goes.
enum class TPlace { Key, Header, AfterHeader, Value };

// The depth is kept for each bracket so that a comma can go back to it after something deeper has
// closed.
struct TBracket {
    char Kind;         // '[' an array, '{' an inline table
    std::size_t Depth; // of what it holds
};

class TPrecheck {
public:
    explicit TPrecheck(std::string_view text) : text_(text) {}
    std::optional<TTextFault> Run();

private:
    std::optional<TTextFault> Fault(std::size_t line, std::size_t column, std::string message) {
        return TTextFault{line, column, std::move(message)};
    }
    std::optional<TTextFault> TooDeep(std::size_t line, std::size_t column) {
        return Fault(line, column,
                     "nested deeper than a catalogue file goes (its tables are [[column]] and "
                     "[[column.flag]], its keys of one part, each holding a value or a list of "
                     "values)");
    }
    std::optional<TTextFault> Unclosed() {
        const bool multiLine =
            string_ == TString::MultiLineBasic || string_ == TString::MultiLineLiteral;
        const char* quote = string_ == TString::Basic            ? "\""
                            : string_ == TString::Literal        ? "'"
                            : string_ == TString::MultiLineBasic ? "\"\"\""
                                                                 : "'''";
        return Fault(stringLine_, stringColumn_,
                     std::string("TOML syntax: the string that starts here has no closing ") +
                         quote + (multiLine ? " before the end of the file" : " on its line"));
    }
    // A key is a level below the table that holds it.
    std::optional<TTextFault> StartKey() {
        if (keyStarted_)
            return std::nullopt;
        keyStarted_ = true, keyParts_ = 1, keyLine_ = line_, keyColumn_ = column_;
        if (keyBase_ + 1 > MaxTomlNesting)
            return TooDeep(keyLine_, keyColumn_);
        return std::nullopt;
    }
    bool HeaderStartsWithColumn() const;
    void ExpectKey(std::size_t depth) {
        place_ = TPlace::Key, keyStarted_ = false, keyBase_ = depth;
    }
    std::optional<TTextFault> Normal(char c);
    std::optional<TTextFault> InString(char c, std::size_t& step);
    void NewLine();

    std::string_view text_;
    std::size_t i_ = 0, line_ = 1, column_ = 1;
    TString string_ = TString::None;
    std::size_t stringLine_ = 0, stringColumn_ = 0;

    TPlace place_ = TPlace::Key;
    std::vector<TBracket> brackets_; // the open arrays and inline tables of a value
    std::size_t tableDepth_ = 0;     // the parts of the last [table] header
    bool keyStarted_ = false;
    std::size_t keyBase_ = 0, keyParts_ = 0, keyLine_ = 0, keyColumn_ = 0;
    std::size_t valueDepth_ = 0;
    std::size_t headerStart_ = 0; // where the last header's first bracket is
};

// Whether the header being read, up to its first dot, names column: bare or quoted, with any
// blanks around it.
bool TPrecheck::HeaderStartsWithColumn() const {
    std::string_view part = text_.substr(headerStart_ + 1, i_ - headerStart_ - 1);
    if (part.starts_with('['))
        part.remove_prefix(1);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
        part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t'))
        part.remove_suffix(1);
    if (part.size() >= 2 && (part.front() == '"' || part.front() == '\'') &&
        part.back() == part.front())
        part = part.substr(1, part.size() - 2);
    return part == "column";
}

// Past the closing delimiter of a multi-line string, which may end with up to two more quotes
// that belong to its content: """a""""" is the text a"".
std::size_t PastMultiLineEnd(std::string_view text, std::size_t at, char quote) {
    std::size_t end = at + 3;
    // A third extra quote is left unread, since it can no longer belong to the string.
    for (int extra = 0; extra < 2 && end < text.size() && text[end] == quote; ++extra)
        ++end;
    return end;
}

// Whether the byte can change nothing here: ASCII, no line end, and in a string neither its
// quote nor a backslash, outside one none of the characters that open or close something.
bool IsPlain(unsigned char byte, TString string) {
    if (byte >= 0x80 || byte == '\n' || byte == '\r')
        return false;
    switch (string) {
    case TString::Comment:
        return true;
    case TString::Basic:
    case TString::MultiLineBasic:
        return byte != '"' && byte != '\\';
    case TString::Literal:
    case TString::MultiLineLiteral:
        return byte != '\'';
    case TString::None:
        break;
    }
    // This lists what is harmless, not what matters: another character goes to Normal, which at
    // worst has nothing to do for it.
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == ' ' || byte == '\t' || byte == '_' ||
           byte == '-' || byte == ':' || byte == '+';
}

// The comment is ended first, so that the line after it starts a new key too. Inside a multi-line
// string or an open bracket the place is kept.
void TPrecheck::NewLine() {
    ++line_, column_ = 1;
    if (string_ == TString::Comment)
        string_ = TString::None;
    // A line ends a key-value pair or a header; an array goes on over lines.
    if (string_ == TString::None && brackets_.empty())
        ExpectKey(tableDepth_);
}

std::optional<TTextFault> TPrecheck::InString(char c, std::size_t& step) {
    const std::string_view rest = text_.substr(i_);
    switch (string_) {
    case TString::Basic:
    case TString::MultiLineBasic:
        if (c == '\\') {
            // The escaped character is skipped, unless it is a line end (which a one-line
            // string may not hold) or starts a character outside ASCII (read as such).
            const bool skips = rest.size() > 1 && rest[1] != '\n' && rest[1] != '\r' &&
                               static_cast<unsigned char>(rest[1]) < 0x80;
            // Stepping over both bytes keeps an escaped quote from closing the string. A backslash
            // that is the last byte steps 1, so i_ does not pass the end of the text.
            step = skips ? 2 : 1;
        } else if (string_ == TString::MultiLineBasic && rest.starts_with("\"\"\"")) {
            step = PastMultiLineEnd(text_, i_, '"') - i_, string_ = TString::None;
        } else if (string_ == TString::Basic && c == '"') {
            string_ = TString::None;
        }
        break;
    // A backslash is an ordinary character in a literal string, so 'a\' is closed by its second
    // quote.
    case TString::Literal:
        if (c == '\'')
            string_ = TString::None;
        break;
    case TString::MultiLineLiteral:
        if (rest.starts_with("'''"))
            step = PastMultiLineEnd(text_, i_, '\'') - i_, string_ = TString::None;
        break;
    case TString::None:
    case TString::Comment:
        break;
    }
    return std::nullopt;
}

std::optional<TTextFault> TPrecheck::Normal(char c) {
    if (c == '#') {
        string_ = TString::Comment;
        return std::nullopt;
    }
    if (c == '"' || c == '\'') {
        if (place_ == TPlace::Key)
            if (auto fault = StartKey())
                return fault;
        const bool triple = text_.substr(i_, 3) == std::string(3, c);
        // A quoted key is never multi-line: '' and "" there are empty keys.
        string_ = c == '"' ? (triple && place_ == TPlace::Value ? TString::MultiLineBasic
                                                                : TString::Basic)
                           : (triple && place_ == TPlace::Value ? TString::MultiLineLiteral
                                                                : TString::Literal);
        stringLine_ = line_, stringColumn_ = column_;
        return std::nullopt;
    }
    switch (place_) {
    case TPlace::Key:
        if (c == '[' && !keyStarted_ && brackets_.empty()) {
            place_ = TPlace::Header, keyParts_ = 1, keyLine_ = line_, keyColumn_ = column_;
            headerStart_ = i_;
        } else if (c == '.' && keyStarted_) {
            // No key of the format has parts: a.b = 1 makes a table where a value belongs.
            return TooDeep(keyLine_, keyColumn_);
        } else if (c == '=') {
            place_ = TPlace::Value, valueDepth_ = keyBase_ + (keyStarted_ ? keyParts_ : 0);
        } else if (c == '}' && !brackets_.empty() && brackets_.back().Kind == '{') {
            brackets_.pop_back(), place_ = TPlace::Value;
        } else if (c == ',') {
            keyStarted_ = false;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            return StartKey();
        }
        break;
    case TPlace::Header:
        // The table holds keys a level below it; the one table of the second level is
        // column.flag.
        if (c == '.' && (++keyParts_ + 1 > MaxTomlNesting || !HeaderStartsWithColumn()))
            return TooDeep(keyLine_, keyColumn_);
        if (c == ']')
            tableDepth_ = keyParts_, place_ = TPlace::AfterHeader;
        break;
    case TPlace::AfterHeader:
        break;
    case TPlace::Value:
        if (c == '[' || c == '{') {
            const std::size_t depth = valueDepth_ + 1;
            // A list holds values, never a list or a table: keys = ["id"]. (The lists of tables
            // are [[column]] and [[column.flag]].)
            const bool inList = !brackets_.empty() && brackets_.back().Kind == '[';
            if (depth > MaxTomlNesting || inList)
                return TooDeep(line_, column_);
            brackets_.push_back({c, depth});
            if (c == '[')
                valueDepth_ = depth;
            else
                ExpectKey(depth);
        } else if (c == ',' && !brackets_.empty()) {
            if (brackets_.back().Kind == '{')
                ExpectKey(brackets_.back().Depth);
            else
                valueDepth_ = brackets_.back().Depth;
        } else if ((c == ']' || c == '}') && !brackets_.empty() &&
                   brackets_.back().Kind == (c == ']' ? '[' : '{')) {
            brackets_.pop_back();
        }
        break;
    }
    return std::nullopt;
}

std::optional<TTextFault> TPrecheck::Run() {
    ExpectKey(0);
    while (i_ < text_.size()) {
        const auto byte = static_cast<unsigned char>(text_[i_]);
        if (IsPlain(byte, string_)) {
            if (string_ == TString::None && place_ == TPlace::Key && byte != ' ' && byte != '\t')
                if (auto fault = StartKey())
                    return fault;
            ++i_, ++column_;
            continue;
        }
        if (byte >= 0x80) {
            const auto character = text::Utf8CharAt(text_, i_);
            if (!character)
                return Fault(line_, column_, NotUtf8Message(byte));
            const std::size_t length = character->Length;
            if (string_ == TString::None && place_ == TPlace::Key)
                if (auto fault = StartKey())
                    return fault;
            i_ += length, ++column_;
            continue;
        }
        if (byte == '\n' || (byte == '\r' && text_.substr(i_, 2) == "\r\n")) {
            if (string_ == TString::Basic || string_ == TString::Literal)
                return Unclosed();
            i_ += byte == '\r' ? 2 : 1;
            NewLine();
            continue;
        }
        std::size_t step = 1;
        const char c = static_cast<char>(byte);
        if (string_ == TString::None) {
            if (auto fault = Normal(c))
                return fault;
        } else if (auto fault = InString(c, step)) {
            return fault;
        }
        i_ += step, column_ += step;
    }
    if (string_ != TString::None && string_ != TString::Comment)
        return Unclosed();
    return std::nullopt;
}

} // namespace

std::optional<TTextFault> PrecheckToml(std::string_view text) {
    return TPrecheck(text).Run();
}

} // namespace quillmark::catalogue_files
