#include "operations/FieldSurvey.h"

#include "decode/StrToInt.h"
#include "operations/FieldRule.h"

#include <algorithm>

namespace quillmark::operations {
namespace {

// Fields past this are not counted: no query output a DBA decodes has more, and a long line of
// words must not cost a vector entry per word.
constexpr std::size_t MaxSurveyedFields = 64;

} // namespace

void TFieldSurvey::Line(std::string_view line) {
    ++lines_;
    if (sawDataRow_)
        return; // nothing to say any more: the rest costs nothing
    if (LooksLikeNumber(NthField(line, field_))) {
        sawDataRow_ = true;
        return;
    }
    for (std::size_t number = 1; number <= MaxSurveyedFields; ++number) {
        const std::string_view field = NthField(line, number);
        if (field.empty())
            break;
        if (LooksLikeNumber(field) && decode::TryStrToInt(field)) {
            if (numbersByField_.size() < number)
                numbersByField_.resize(number);
            ++numbersByField_[number - 1];
        }
    }
}

std::optional<std::string> TFieldSurvey::Note() const {
    if (sawDataRow_ || lines_ == 0)
        return std::nullopt;
    std::string note = "no line had a number in field " + std::to_string(field_) +
                       ", so every line was passed through";
    const auto most = std::max_element(numbersByField_.begin(), numbersByField_.end());
    if (most != numbersByField_.end() && *most > 0) {
        const auto field = static_cast<std::size_t>(most - numbersByField_.begin()) + 1;
        note += "; field " + std::to_string(field) + " held numbers in " + std::to_string(*most) +
                (*most == 1 ? " line" : " lines");
    }
    return note;
}

} // namespace quillmark::operations
