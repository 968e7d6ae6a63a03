#pragma once

// A small check layer for the shared window cases, so they compile with QtTest, under Wine or with
// any other runner: a failed check throws ECheckFailure, which ends the case and which the runner
// reports with the file and line.

#include "toolkit/Geometry.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillmark::windowtests {

class ECheckFailure : public std::runtime_error {
public:
    ECheckFailure(const std::string& message, const char* file, int line)
        : std::runtime_error(message), file_(file), line_(line) {}

    const char* File() const noexcept { return file_; }
    int Line() const noexcept { return line_; }

private:
    const char* file_;
    int line_;
};

// Values as a failure message shows them; strings quoted with control characters escaped, so a
// stray "\r" is visible.
inline void Describe(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        if (c == '\r')
            out << "\\r";
        else if (c == '\n')
            out << "\\n";
        else if (c == '"')
            out << "\\\"";
        else
            out << c;
    }
    out << '"';
}
inline void Describe(std::ostream& out, const std::string& text) {
    Describe(out, std::string_view(text));
}
inline void Describe(std::ostream& out, const char* text) {
    Describe(out, std::string_view(text));
}
template <class T>
requires std::is_integral_v<T>
void Describe(std::ostream& out, T value) {
    out << value;
}
inline void Describe(std::ostream& out, bool value) {
    out << (value ? "true" : "false");
}
inline void Describe(std::ostream& out, const toolkit::TBounds& b) {
    out << "{" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << "}";
}
template <class T> void Describe(std::ostream& out, const std::vector<T>& values) {
    out << "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out << ", ";
        Describe(out, values[i]);
    }
    out << "]";
}

template <class TActual, class TExpected>
void CheckEqual(const TActual& actual, const TExpected& expected, const char* what,
                const char* file, int line) {
    if (actual == expected)
        return;
    std::ostringstream message;
    message << what << ": got ";
    Describe(message, actual);
    message << ", expected ";
    Describe(message, expected);
    throw ECheckFailure(message.str(), file, line);
}

inline void Check(bool condition, const char* what, const char* file, int line) {
    if (!condition)
        throw ECheckFailure(std::string("not true: ") + what, file, line);
}

} // namespace quillmark::windowtests

#define QM_CHECK(condition)                                                                        \
    ::quillmark::windowtests::Check((condition), #condition, __FILE__, __LINE__)
#define QM_CHECK_EQ(actual, expected)                                                              \
    ::quillmark::windowtests::CheckEqual((actual), (expected), #actual, __FILE__, __LINE__)
