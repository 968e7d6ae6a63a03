#include "Commands.h"
#include "StrToInt.h"
#include "Support.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace quillmark::cli {
namespace {

// What a FLAG word and a description are compared as: ASCII case folded, and the en dash of
// five descriptions read as the hyphen everyone types for it.
std::string MatchKey(std::string_view text) {
    constexpr std::string_view EnDash = "\xE2\x80\x93";
    std::string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.substr(i, EnDash.size()) == EnDash) {
            key += '-';
            i += EnDash.size() - 1;
        } else {
            key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return key;
}

// A flag as encode's messages list it: the bits it sets, and for one value of a field the mask
// of that field.
std::string FlagForMessage(const TStatusFlag& flag) {
    std::string text = "  " + IntToStr(flag.Value) + " (" + Pattern(flag.Value);
    if (flag.Value != flag.Mask)
        text += " under mask " + Pattern(flag.Mask);
    return text + ") " + flag.Description + "\n";
}

std::string AllFlags(const std::vector<TStatusFlag>& flags) {
    std::string text;
    for (const TStatusFlag& flag : flags)
        text += FlagForMessage(flag);
    return text;
}

// The flag a FLAG word names, or the reason it names none. A word in the number syntax must be
// the value of one of the column's flags (for an ordinary flag its mask); any other word is a
// case-insensitive part of a description that must fit exactly one flag, a description given
// whole winning over those that merely hold it ("database is offline" against "database is
// offline until recovery completes"); a hyphen matches an en dash.
struct TResolved {
    const TStatusFlag* Flag = nullptr;
    std::string Problem;
};

std::string Ambiguous(std::string_view word, const std::vector<const TStatusFlag*>& candidates,
                      const std::string& columnName) {
    std::string problem = QuoteForMessage(word) + " fits " + std::to_string(candidates.size()) +
                          " flags of " + columnName +
                          "; give more of the description or the mask:\n";
    for (const TStatusFlag* flag : candidates)
        problem += FlagForMessage(*flag);
    return problem;
}

TResolved Resolve(const TStatusColumn& column, const std::string& columnName,
                  std::string_view word) {
    const std::vector<TStatusFlag>& flags = column.Flags;
    std::optional<std::int32_t> number;
    try {
        number = StrToInt(word);
    } catch (const EConvertError&) {
    }
    if (number) {
        std::vector<const TStatusFlag*> candidates;
        for (const TStatusFlag& flag : flags)
            if (flag.Value == *number)
                candidates.push_back(&flag);
        if (candidates.size() == 1)
            return {candidates.front(), {}};
        if (candidates.size() > 1)
            return {nullptr, Ambiguous(word, candidates, columnName)};
        std::string problem =
            QuoteForMessage(word) + " is not a mask of " + columnName + " (a FLAG names one flag);";
        for (const TStatusFlag& flag : flags)
            if (flag.Mask < 0 &&
                (static_cast<std::uint32_t>(flag.Mask) & 0xFFFFu) ==
                    static_cast<std::uint32_t>(*number) &&
                flag.Mask != *number)
                problem +=
                    " the server stores that flag sign-extended as " + IntToStr(flag.Mask) + ";";
        return {nullptr, problem + " its flags are:\n" + AllFlags(flags)};
    }

    const std::string wanted = MatchKey(word);
    if (wanted.empty())
        return {nullptr, "an empty FLAG names no flag; the flags of " + columnName + " are:\n" +
                             AllFlags(flags)};
    std::vector<const TStatusFlag*> whole, holding;
    for (const TStatusFlag& flag : flags) {
        const std::string description = MatchKey(flag.Description);
        if (description == wanted)
            whole.push_back(&flag);
        else if (description.find(wanted) != std::string::npos)
            holding.push_back(&flag);
    }
    const std::vector<const TStatusFlag*>& candidates = whole.empty() ? holding : whole;
    if (candidates.size() == 1)
        return {candidates.front(), {}};
    if (candidates.empty())
        return {nullptr, "no flag of " + columnName + " matches " + QuoteForMessage(word) +
                             "; its flags are:\n" + AllFlags(flags)};
    return {nullptr, Ambiguous(word, candidates, columnName)};
}

// True when the flag is one value of a field: some flag of the column with its mask has a value
// other than the mask (bit 0 of sysservers.srvstatus: clear "timeouts enabled", set "disabled").
bool IsFieldValue(const TStatusColumn& column, const TStatusFlag& flag) {
    return std::any_of(column.Flags.begin(), column.Flags.end(), [&](const TStatusFlag& other) {
        return other.Mask == flag.Mask && other.Value != other.Mask;
    });
}

} // namespace

int RunEncode(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.size() < 2)
        throw TUsageError("expects COLUMN and at least one FLAG");

    const TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
    const std::string columnName = column.QualifiedName();

    // Every FLAG is checked before anything is printed, so one run reports all the bad ones.
    std::vector<std::pair<std::string_view, const TStatusFlag*>> chosen;
    bool failed = false;
    for (const std::string_view word : std::span(parsed.Positional).subspan(1)) {
        const TResolved resolved = Resolve(column, columnName, word);
        if (resolved.Flag != nullptr) {
            chosen.emplace_back(word, resolved.Flag);
        } else {
            io.Err << ProgramName << ": encode: " << resolved.Problem;
            if (!resolved.Problem.ends_with('\n'))
                io.Err << '\n';
            failed = true;
        }
    }
    // A value entry sets its whole field, so nothing else may set bits of that field: two values
    // of one field, or a value and a flag under its mask, contradict each other.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        for (std::size_t j = i + 1; j < chosen.size(); ++j) {
            const TStatusFlag& a = *chosen[i].second;
            const TStatusFlag& b = *chosen[j].second;
            if (&a == &b ||
                (static_cast<std::uint32_t>(a.Mask) & static_cast<std::uint32_t>(b.Mask)) == 0 ||
                (!IsFieldValue(column, a) && !IsFieldValue(column, b)))
                continue;
            io.Err << ProgramName << ": encode: " << QuoteForMessage(chosen[i].first) << " and "
                   << QuoteForMessage(chosen[j].first) << " set the same field of " << columnName
                   << " (mask " << Pattern(a.Mask & b.Mask) << "); give one value of it:\n"
                   << FlagForMessage(a) << FlagForMessage(b);
            failed = true;
        }
    }
    if (failed)
        return ExitUsage;
    std::uint32_t combined = 0;
    for (const auto& [word, flag] : chosen)
        combined |= static_cast<std::uint32_t>(flag->Value);
    const auto value = static_cast<std::int32_t>(combined);
    io.Out << (parsed.Has(TOptionKey::Hex) ? Pattern(value) : IntToStr(value)) << '\n';
    return ExitOk;
}

} // namespace quillmark::cli
