// sql COLUMN VALUE | FLAG...: a where-clause test; sql --decode COLUMN: a SELECT that decodes
// every row on the server. The text is the operations library's; this reads the words.
#include "Commands.h"
#include "FieldRule.h"
#include "FlagResolve.h"
#include "SqlPredicate.h"
#include "SqlText.h"
#include "StrToInt.h"
#include "Support.h"
#include "ValueDecode.h"

#include <ostream>

namespace quillmark::cli {
namespace {

// The test for the words after COLUMN, or empty after reporting why there is none. One word that
// reads as a number is a VALUE, and one that looks like a failed attempt at one ("12x") is an
// invalid VALUE; any other words are FLAGs, taken as encode takes them.
std::optional<std::string> Predicate(const TStatusColumn& column,
                                     std::span<const std::string_view> words,
                                     operations::TSqlMatch match, TStreams io, int& status) {
    if (words.size() == 1 && operations::LooksLikeNumber(words[0]))
        return operations::ValuePredicateSql(column, operations::ReadValue(words[0]), match);
    if (words.size() == 1)
        if (const auto value = TryStrToInt(words[0]))
            return operations::ValuePredicateSql(column, *value, match);

    operations::TFlagChoice choice = operations::ResolveFlags(column, words);
    // Flags that cannot hold together are no test of "all"; "any" and "none" may name them.
    if (match == operations::TSqlMatch::All)
        for (std::string& conflict : operations::FieldConflicts(column, choice.Flags))
            choice.Problems.push_back(std::move(conflict));
    if (!choice.Problems.empty()) {
        ReportProblems(io.Err, "sql", choice.Problems);
        status = ExitUsage;
        return std::nullopt;
    }
    std::vector<const TStatusFlag*> flags;
    for (const operations::TNamedFlag& named : choice.Flags)
        flags.push_back(named.Flag);
    return operations::FlagsPredicateSql(column, flags, match);
}

} // namespace

int RunSql(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    const auto database = parsed.Value(TOptionKey::Database);
    const bool go = parsed.Has(TOptionKey::Go);
    const bool any = parsed.Has(TOptionKey::Any);
    const bool none = parsed.Has(TOptionKey::None);

    std::string text;
    if (parsed.Has(TOptionKey::Decode)) {
        if (parsed.Positional.size() != 1)
            throw TUsageError("--decode expects one COLUMN and no VALUE");
        if (any || none)
            throw TUsageError("--any and --none go with a VALUE or FLAGs, not --decode");
        const TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
        if (database && !IsPlainIdentifier(*database))
            throw TUsageError("--database needs a plain database name (a letter or _, then "
                              "letters, digits, _, @, # or $, at most 255 bytes), not " +
                              QuoteForMessage(*database));
        text = operations::DecodeSelectSql(column, database);
    } else {
        if (parsed.Positional.size() < 2)
            throw TUsageError("expects COLUMN and VALUE (or FLAGs), or --decode COLUMN");
        if (database)
            throw TUsageError("--database goes with --decode only");
        if (any && none)
            throw TUsageError("--any and --none contradict each other: give one");
        const TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
        const auto match = any    ? operations::TSqlMatch::Any
                           : none ? operations::TSqlMatch::None
                                  : operations::TSqlMatch::All;
        int status = ExitOk;
        const std::optional<std::string> predicate =
            Predicate(column, std::span(parsed.Positional).subspan(1), match, io, status);
        if (!predicate)
            return status;
        text = *predicate + "\n";
    }
    io.Out << text;
    if (go)
        io.Out << "go\n";
    return ExitOk;
}

} // namespace quillmark::cli
