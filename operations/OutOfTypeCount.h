// The note about values outside their column's type (ValueDecode.h's OutOfTypeNote), once a run
// is over: the first such value with its place, and how many there were in all.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/ValueDecode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quillmark::operations {

class TOutOfTypeCount {
public:
    // Counts `value` when `column`'s type cannot hold it; `where()` ("line 7") names the place
    // of the first one.
    template <typename TWhere>
    void Add(const catalogue::TStatusColumn& column, std::int32_t value, TWhere where) {
        if (!catalogue::FitsColumnType(column.Type, value) && count_++ == 0)
            first_ = where() + ": " + *OutOfTypeNote(column, value);
    }

    // "line 7: 70000 is outside ... (3 values in all)", or nothing when every value fitted.
    std::optional<std::string> Note() const {
        if (!first_)
            return std::nullopt;
        return *first_ + (count_ > 1 ? " (" + std::to_string(count_) + " values in all)" : "");
    }

private:
    std::optional<std::string> first_;
    std::size_t count_ = 0;
};

} // namespace quillmark::operations
