// Why `decode --field N` printed nothing but the input again: it watches the lines, and when no
// line had a data row in field N it says so, naming the field that did hold numbers, if one did
// (isql output whose status column is not where the user thought).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

class TFieldSurvey {
public:
    explicit TFieldSurvey(std::size_t field) : field_(field) {}

    // Every line of the input, in order.
    void Line(std::string_view line);

    // "no line had a number in field 1; field 2 held numbers in 4 lines", or nothing when a line
    // had a data row in the field, or no line came at all.
    std::optional<std::string> Note() const;

private:
    std::size_t field_;
    std::size_t lines_ = 0;
    bool sawDataRow_ = false;
    std::vector<std::size_t> numbersByField_; // lines whose field i+1 holds a valid number
};

} // namespace quillmark::operations
