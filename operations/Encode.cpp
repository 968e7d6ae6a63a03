#include "Encode.h"

#include "FlagResolve.h"

namespace quillmark::operations {

TEncodeResult EncodeFlags(const TStatusColumn& column, std::span<const std::string_view> words) {
    TFlagChoice choice = ResolveFlags(column, words);
    for (std::string& conflict : FieldConflicts(column, choice.Flags))
        choice.Problems.push_back(std::move(conflict));
    if (!choice.Problems.empty())
        return {std::nullopt, std::move(choice.Problems)};
    std::uint32_t combined = 0;
    for (const TNamedFlag& named : choice.Flags)
        combined |= static_cast<std::uint32_t>(named.Flag->Value);
    return {static_cast<std::int32_t>(combined), {}};
}

} // namespace quillmark::operations
