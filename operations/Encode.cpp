#include "operations/Encode.h"

namespace quillmark::operations {

TEncodeResult EncodeFlags(const catalogue::TStatusColumn& column,
                          std::span<const std::string_view> words) {
    TFlagChoice choice = ResolveFlags(column, words);
    if (!choice.Problems.empty()) {
        for (std::string& conflict : FieldConflicts(column, choice.Flags))
            choice.Problems.push_back(std::move(conflict));
        return {std::nullopt, std::move(choice.Problems)};
    }
    return EncodeChosenFlags(column, choice.Flags);
}

TEncodeResult EncodeChosenFlags(const catalogue::TStatusColumn& column,
                                std::span<const TNamedFlag> flags) {
    std::vector<std::string> conflicts = FieldConflicts(column, flags);
    if (!conflicts.empty())
        return {std::nullopt, std::move(conflicts)};
    // A value of a field sets the field's bits as its value has them: its clear bits stay clear,
    // for nothing else chosen may set bits under its mask.
    std::uint32_t combined = 0;
    for (const TNamedFlag& named : flags)
        combined |= static_cast<std::uint32_t>(named.Flag->Value);
    return {static_cast<std::int32_t>(combined), {}};
}

std::int32_t WithFlagChosen(std::int32_t value, const catalogue::TStatusFlag& flag, bool chosen) {
    const auto bits = static_cast<std::uint32_t>(value);
    const auto mask = static_cast<std::uint32_t>(flag.Mask);
    const auto set = static_cast<std::uint32_t>(flag.Value);
    // Exact in C++20: the conversion back to a signed type is modulo 2^32.
    return static_cast<std::int32_t>(chosen ? (bits & ~mask) | set : bits & ~set);
}

} // namespace quillmark::operations
