#include "operations/SqlPredicate.h"

#include "decode/ColumnDecode.h"
#include "decode/LeftoverBits.h"
#include "operations/ColumnFields.h"
#include "operations/EOperationError.h"
#include "operations/SqlNames.h"
#include "operations/SqlText.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quillmark::operations {
namespace {

bool IsOneBit(std::uint32_t bits) {
    return bits != 0 && (bits & (bits - 1)) == 0;
}

std::string Test(const std::string& column, std::uint32_t mask, std::uint32_t value,
                 std::string_view comparison) {
    return column + " & " + SqlIntLiteral(static_cast<std::int32_t>(mask)) + " " +
           std::string(comparison) + " " + SqlIntLiteral(static_cast<std::int32_t>(value));
}

// At least one, or none, of the flags holds. Ordinary one-bit flags fold into one test of their
// bits ("status & 5120 <> 0": any of them set; "= 0": none); every other flag, a field's value
// or a flag of several bits (the -32768 flag is bits 15 to 31), is a test of its own, so that
// the two values of a field read as such.
std::string AnyOrNoneSql(const catalogue::TStatusColumn& column, const std::string& name,
                         const std::vector<catalogue::TStatusFlag>& flags, TSqlMatch match) {
    const bool any = match == TSqlMatch::Any;
    std::uint32_t oneBits = 0;
    std::vector<std::string> terms;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
    for (const catalogue::TStatusFlag& flag : flags) {
        const auto mask = static_cast<std::uint32_t>(flag.Mask);
        const auto value = static_cast<std::uint32_t>(flag.Value);
        if (std::find(seen.begin(), seen.end(), std::pair(mask, value)) != seen.end())
            continue;
        seen.emplace_back(mask, value);
        if (value == mask && IsOneBit(mask) && !IsFieldValue(column, flag))
            oneBits |= mask;
        else
            terms.push_back(Test(name, mask, value, any ? "=" : "<>"));
    }
    if (oneBits != 0)
        terms.insert(terms.begin(), Test(name, oneBits, 0, any ? "<>" : "="));
    std::string joined;
    for (const std::string& term : terms)
        joined += (joined.empty() ? "" : any ? " or " : " and ") + term;
    // "or" binds looser than the "and" a where clause may add around it.
    return any && terms.size() > 1 ? "(" + joined + ")" : joined;
}

// Every flag holds: their tests agree where their masks meet (FieldConflicts refuses those that do
// not), so together they are one test of the union of the masks.
std::string AllSql(const std::string& column, const std::vector<catalogue::TStatusFlag>& flags) {
    std::uint32_t mask = 0, value = 0;
    for (const catalogue::TStatusFlag& flag : flags) {
        mask |= static_cast<std::uint32_t>(flag.Mask);
        value |= static_cast<std::uint32_t>(flag.Value);
    }
    return Test(column, mask, value, "=");
}

// A code column holds one code: "action = 193", "action <> 193", "action in (193, 195)" and
// "action not in (193, 195)". The list holds literals only, never NULL, so "not in" is the exact
// negation of "in" for every row with a value; a NULL column holds neither, as with the flags'
// tests.
std::string CodeSql(const std::string& column, std::vector<std::int32_t> codes, TSqlMatch match) {
    std::vector<std::int32_t> distinct;
    for (const std::int32_t code : codes)
        if (std::find(distinct.begin(), distinct.end(), code) == distinct.end())
            distinct.push_back(code);
    const bool none = match == TSqlMatch::None;
    if (distinct.size() == 1)
        return column + (none ? " <> " : " = ") + SqlIntLiteral(distinct.front());
    std::string list;
    for (const std::int32_t code : distinct)
        list += (list.empty() ? "" : ", ") + SqlIntLiteral(code);
    return column + (none ? " not in (" : " in (") + list + ")";
}

} // namespace

std::string ValuePredicateSql(const catalogue::TStatusColumn& column, std::int32_t value,
                              TSqlMatch match) {
    const std::string name = SqlNamesOf(column, std::nullopt).Column;
    if (column.IsCode())
        return CodeSql(name, {value}, match);
    const auto bits = static_cast<std::uint32_t>(value);
    if (match == TSqlMatch::All) {
        // The bits VALUE sets must be set; each field whose value in VALUE has a name must hold
        // it, its clear bits included. A field's value without a name (lock kind 0 of
        // syslocks.type) is pinned by nothing but the bits it sets: no row holds such a value, so
        // pinning it would select no row that decodes to VALUE's flags. One test: the masks do
        // not overlap in what they ask.
        std::uint32_t named = 0;
        for (const catalogue::TStatusFlag& flag : column.Flags)
            if (IsFieldValue(column, flag) && decode::FlagMatches(flag, value))
                named |= static_cast<std::uint32_t>(flag.Mask);
        return Test(name, bits | named, bits, "=");
    }
    std::vector<catalogue::TStatusFlag> flags = decode::MatchingFlags(column, value);
    for (const std::int32_t bit : decode::LeftoverValues(column.Flags, value))
        flags.push_back({bit, bit, std::string(decode::NoFlagText)});
    if (flags.empty())
        throw EOperationError(TErrorKind::Usage,
                              "the value " + std::to_string(value) + " holds no flag of " +
                                  column.QualifiedName() + " and sets no bit, so " +
                                  (match == TSqlMatch::Any ? "--any" : "--none") +
                                  " has nothing to test");
    return AnyOrNoneSql(column, name, flags, match);
}

std::string FlagsPredicateSql(const catalogue::TStatusColumn& column,
                              std::span<const catalogue::TStatusFlag* const> chosen,
                              TSqlMatch match) {
    const std::string name = SqlNamesOf(column, std::nullopt).Column;
    if (column.IsCode()) {
        std::vector<std::int32_t> codes;
        for (const catalogue::TStatusFlag* flag : chosen)
            codes.push_back(flag->Value);
        if (codes.empty())
            throw std::logic_error("no code to test");
        return CodeSql(name, codes, match);
    }
    std::vector<catalogue::TStatusFlag> flags;
    for (const catalogue::TStatusFlag* flag : chosen)
        flags.push_back(*flag);
    return match == TSqlMatch::All ? AllSql(name, flags) : AnyOrNoneSql(column, name, flags, match);
}

} // namespace quillmark::operations
