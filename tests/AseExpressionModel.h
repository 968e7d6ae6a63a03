#pragma once

// A model of how ASE evaluates the few Transact-SQL forms that the flags column of
// `sql --decode` and the where clauses of `sql` are built from, for one row: string literals,
// integers, null, "+", case when COLUMN & M = V then ... [else ...] end (any number of when),
// case COLUMN when V then ... [else ...] end, isnull, substring, str_replace and char; and
// predicates: COLUMN & M = V, COLUMN = V, <> and != for each, COLUMN [not] in (V, ...), joined by
// and, or, not and parentheses. The rules of the server it is for:
//   - "+" with a NULL side is NULL under "set sqlnull on" and joins as nothing under "off";
//   - the literal '' is one space, and a function whose result would be empty returns NULL;
//   - "&" works on the int the column widens to, sign-extended, so -32768 is bits 15 to 31;
//   - a server with a case-sensitive sort order knows a system table's column by its own lower
//     case name only: given the name, the model refuses any other spelling;
//   - a comparison with NULL, a NULL column's or a NULL in a list, is unknown, and a predicate
//     is read in three values (not unknown is unknown): a row is selected only where it is true,
//     so a test and its negation both pass over a NULL column, and "not in" a list holding NULL
//     selects nothing.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::test {

struct TAseValue {
    bool IsInt = false;
    std::int64_t Int = 0;
    std::optional<std::string> Text; // empty: NULL
};

class TAseExpressionModel {
public:
    // `columnValue` is the row's value of every column the expression names; nullopt: NULL.
    TAseExpressionModel(std::string_view expression, std::optional<std::int32_t> columnValue,
                        bool sqlnullOn, std::string_view columnName = {})
        : columnValue_(columnValue), sqlnullOn_(sqlnullOn), columnName_(columnName) {
        Tokenize(expression);
    }

    // Whether the predicate selects the row: true, not false nor unknown.
    bool Holds() {
        const TTruth holds = Predicate();
        if (position_ != tokens_.size())
            throw std::runtime_error("unexpected '" + tokens_[position_] + "'");
        return holds == TTruth::True;
    }

    // The expression's value: its text, or nullopt for NULL.
    std::optional<std::string> Evaluate() {
        const TAseValue value = Expression();
        if (position_ != tokens_.size())
            throw std::runtime_error("unexpected '" + tokens_[position_] + "'");
        return value.Text;
    }

private:
    enum class TTruth { False, True, Unknown };

    static TTruth Truth(bool holds) { return holds ? TTruth::True : TTruth::False; }

    void Tokenize(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == ' ' || c == '\n') {
                ++i;
            } else if (c == '\'') {
                std::string literal = "'";
                for (++i; i < text.size(); ++i) {
                    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'')
                        literal += text[i++];
                    else if (text[i] == '\'')
                        break;
                    else
                        literal += text[i];
                }
                if (i == text.size())
                    throw std::runtime_error("unterminated literal");
                ++i;
                tokens_.push_back(literal);
            } else if (IsWordChar(c)) {
                std::size_t end = i;
                while (end < text.size() && IsWordChar(text[end]))
                    ++end;
                tokens_.emplace_back(text.substr(i, end - i));
                i = end;
            } else {
                tokens_.emplace_back(1, c);
                ++i;
            }
        }
    }

    static bool IsWordChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    }

    const std::string& Peek() const {
        static const std::string end;
        return position_ < tokens_.size() ? tokens_[position_] : end;
    }

    std::string Take() {
        if (position_ == tokens_.size())
            throw std::runtime_error("unexpected end");
        return tokens_[position_++];
    }

    void Expect(std::string_view token) {
        const std::string got = Take();
        if (got != token)
            throw std::runtime_error("expected '" + std::string(token) + "', got '" + got + "'");
    }

    TAseValue Expression() {
        TAseValue left = Term();
        while (Peek() == "+" || Peek() == "-") {
            const std::string op = Take();
            const TAseValue right = Term();
            if (left.IsInt && right.IsInt)
                left.Int = op == "+" ? left.Int + right.Int : left.Int - right.Int;
            else if (op == "+")
                left = Join(left, right);
            else
                throw std::runtime_error("'-' between strings");
        }
        return left;
    }

    TAseValue Join(const TAseValue& left, const TAseValue& right) const {
        if (!left.Text || !right.Text) {
            if (sqlnullOn_)
                return {};
            return left.Text ? left : right;
        }
        return Text(*left.Text + *right.Text);
    }

    static TAseValue Text(std::string text) {
        TAseValue value;
        value.Text = std::move(text);
        return value;
    }

    static TAseValue Int(std::int64_t number) {
        TAseValue value;
        value.IsInt = true;
        value.Int = number;
        return value;
    }

    // A function's result: NULL when it would be empty.
    static TAseValue FunctionText(std::string text) {
        return text.empty() ? TAseValue{} : Text(std::move(text));
    }

    std::vector<TAseValue> Arguments() {
        std::vector<TAseValue> arguments;
        Expect("(");
        arguments.push_back(Expression());
        while (Peek() == ",") {
            Take();
            arguments.push_back(Expression());
        }
        Expect(")");
        return arguments;
    }

    TAseValue Term() {
        const std::string token = Take();
        if (token.front() == '\'')
            return Text(token.size() == 1 ? " " : token.substr(1));
        if (token.front() >= '0' && token.front() <= '9')
            return Int(std::stoll(token));
        if (token == "-")
            return Int(-Term().Int);
        if (token == "(") {
            TAseValue inner = Expression();
            Expect(")");
            return inner;
        }
        if (token == "null")
            return {};
        if (token == "case")
            return Case();
        const std::vector<TAseValue> a = Arguments();
        if (token == "isnull" && a.size() == 2)
            return a[0].Text ? a[0] : a[1];
        if (token == "char" && a.size() == 1)
            return Text(std::string(1, static_cast<char>(a[0].Int)));
        if (token == "substring" && a.size() == 3) {
            if (!a[0].Text)
                return {};
            const auto start = static_cast<std::size_t>(a[1].Int - 1);
            return FunctionText(start < a[0].Text->size()
                                    ? a[0].Text->substr(start, static_cast<std::size_t>(a[2].Int))
                                    : std::string());
        }
        if (token == "str_replace" && a.size() == 3 && a[1].Text) {
            if (!a[0].Text)
                return {};
            std::string text = *a[0].Text;
            const std::string& pattern = *a[1].Text;
            const std::string replacement = a[2].Text.value_or("");
            for (std::size_t at = text.find(pattern); at != std::string::npos;
                 at = text.find(pattern, at + replacement.size()))
                text.replace(at, pattern.size(), replacement);
            return FunctionText(text);
        }
        throw std::runtime_error("unknown function '" + token + "'");
    }

    TTruth Predicate() {
        TTruth holds = Conjunction();
        while (Peek() == "or") {
            Take();
            const TTruth other = Conjunction(); // both sides are read whatever the first gave
            holds = holds == TTruth::True || other == TTruth::True     ? TTruth::True
                    : holds == TTruth::False && other == TTruth::False ? TTruth::False
                                                                       : TTruth::Unknown;
        }
        return holds;
    }

    TTruth Conjunction() {
        TTruth holds = Condition();
        while (Peek() == "and") {
            Take();
            const TTruth other = Condition();
            holds = holds == TTruth::False || other == TTruth::False ? TTruth::False
                    : holds == TTruth::True && other == TTruth::True ? TTruth::True
                                                                     : TTruth::Unknown;
        }
        return holds;
    }

    TTruth Condition() {
        if (Peek() == "not") {
            Take();
            const TTruth inner = Condition();
            return inner == TTruth::Unknown ? inner : Truth(inner == TTruth::False);
        }
        if (Peek() == "(") {
            Take();
            const TTruth holds = Predicate();
            Expect(")");
            return holds;
        }
        return BitTest();
    }

    void ColumnName() {
        const std::string column = Take();
        if (!columnName_.empty() && column != columnName_)
            throw std::runtime_error("the server knows no column '" + column + "'");
    }

    // An int literal, or nullopt for null.
    std::optional<std::int64_t> IntOrNull() {
        const TAseValue value = Term();
        if (value.IsInt)
            return value.Int;
        if (value.Text)
            throw std::runtime_error("a string where an int belongs");
        return std::nullopt;
    }

    // The int literals of "(V, ...)", nullopt for each null.
    std::vector<std::optional<std::int64_t>> List() {
        std::vector<std::optional<std::int64_t>> values;
        Expect("(");
        values.push_back(IntOrNull());
        while (Peek() == ",") {
            Take();
            values.push_back(IntOrNull());
        }
        Expect(")");
        return values;
    }

    // COLUMN & M = V, COLUMN & M <> V or COLUMN & M != V, on the column's 32 bits; COLUMN = V (<>,
    // !=) and COLUMN [not] in (V, ...) on its value.
    TTruth BitTest() {
        ColumnName();
        if (Peek() == "in" || Peek() == "not") {
            const bool negated = Take() == "not";
            if (negated)
                Expect("in");
            // "x in (a, b)" is "x = a or x = b".
            bool found = false, unknown = false;
            for (const std::optional<std::int64_t> value : List()) {
                if (!value || !columnValue_)
                    unknown = true;
                else if (*value == *columnValue_)
                    found = true;
            }
            if (!found && unknown)
                return TTruth::Unknown;
            return Truth(found != negated);
        }
        std::optional<std::int64_t> mask = -1;
        if (Peek() == "&") {
            Take();
            mask = IntOrNull();
        }
        bool equal = true;
        if (Peek() == "=") {
            Take();
        } else if (Peek() == "<" || Peek() == "!") {
            Expect(Take() == "<" ? ">" : "=");
            equal = false;
        } else {
            throw std::runtime_error("expected a comparison, got '" + Peek() + "'");
        }
        const std::optional<std::int64_t> wanted = IntOrNull();
        if (!columnValue_ || !mask || !wanted)
            return TTruth::Unknown;
        const auto bits = static_cast<std::uint32_t>(*columnValue_);
        const bool same =
            (bits & static_cast<std::uint32_t>(*mask)) == static_cast<std::uint32_t>(*wanted);
        return Truth(same == equal);
    }

    // case when COLUMN & M = V then A ... [else B] end, or case COLUMN when V then A ... [else B]
    // end: the first when that holds gives the value.
    TAseValue Case() {
        const bool simple = Peek() != "when";
        if (simple)
            ColumnName();
        std::optional<TAseValue> chosen;
        while (Peek() == "when") {
            Take();
            // A NULL column equals no value: its row takes the else.
            const bool holds = simple ? (IntOrNull() == columnValue_ && columnValue_.has_value())
                                      : BitTest() == TTruth::True;
            Expect("then");
            const TAseValue then = Expression();
            if (holds && !chosen)
                chosen = then;
        }
        TAseValue otherwise;
        if (Peek() == "else") {
            Take();
            otherwise = Expression();
        }
        Expect("end");
        return chosen ? *chosen : otherwise;
    }

    std::optional<std::int64_t> columnValue_;
    bool sqlnullOn_;
    std::string columnName_;
    std::vector<std::string> tokens_;
    std::size_t position_ = 0;
};

} // namespace quillmark::test
