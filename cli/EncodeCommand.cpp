#include "ColumnTable.h"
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

std::string FlagForMessage(const TMyStatCol& entry) {
    return "  " + IntToStr(entry.Mask) + " (" + Pattern(entry.Mask) + ") " +
           std::string(entry.Description) + "\n";
}

std::string AllFlags(const TStatusBitTable& table) {
    std::string text;
    for (const TMyStatCol& entry : table)
        text += FlagForMessage(entry);
    return text;
}

// The flag a FLAG word names, or the reason it names none. A word in the number syntax must be
// one of the column's masks; any other word is a case-insensitive part of a description that
// must fit exactly one flag, a description given whole winning over those that merely hold it
// ("database is offline" against "database is offline until recovery completes"); a hyphen
// matches an en dash.
struct TResolved {
    std::optional<TMyStatCol> Flag;
    std::string Problem;
};

TResolved Resolve(const TStatusBitTable& table, std::string_view columnName,
                  std::string_view word) {
    std::optional<std::int32_t> number;
    try {
        number = StrToInt(word);
    } catch (const EConvertError&) {
    }
    if (number) {
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const TMyStatCol& e) { return e.Mask == *number; });
        if (found != table.end())
            return {*found, {}};
        std::string problem = QuoteForMessage(word) + " is not a mask of " +
                              std::string(columnName) + " (a FLAG names one flag);";
        for (const TMyStatCol& entry : table)
            if (entry.Mask < 0 &&
                (static_cast<std::uint32_t>(entry.Mask) & 0xFFFFu) ==
                    static_cast<std::uint32_t>(*number) &&
                entry.Mask != *number)
                problem +=
                    " the server stores that flag sign-extended as " + IntToStr(entry.Mask) + ";";
        return {std::nullopt, problem + " its flags are:\n" + AllFlags(table)};
    }

    const std::string wanted = MatchKey(word);
    if (wanted.empty())
        return {std::nullopt, "an empty FLAG names no flag; the flags of " +
                                  std::string(columnName) + " are:\n" + AllFlags(table)};
    std::vector<TMyStatCol> whole, holding;
    for (const TMyStatCol& entry : table) {
        const std::string description = MatchKey(entry.Description);
        if (description == wanted)
            whole.push_back(entry);
        else if (description.find(wanted) != std::string::npos)
            holding.push_back(entry);
    }
    const std::vector<TMyStatCol>& candidates = whole.empty() ? holding : whole;
    if (candidates.size() == 1)
        return {candidates.front(), {}};
    if (candidates.empty())
        return {std::nullopt, "no flag of " + std::string(columnName) + " matches " +
                                  QuoteForMessage(word) + "; its flags are:\n" + AllFlags(table)};
    std::string problem = QuoteForMessage(word) + " fits " + std::to_string(candidates.size()) +
                          " flags of " + std::string(columnName) +
                          "; give more of the description or the mask:\n";
    for (const TMyStatCol& entry : candidates)
        problem += FlagForMessage(entry);
    return {std::nullopt, problem};
}

} // namespace

int RunEncode(const TParsedArguments& parsed, const TGlobalOptions&, TStreams io) {
    if (parsed.Positional.size() < 2)
        throw TUsageError("expects COLUMN and at least one FLAG");

    const int column = ColumnArgument(parsed.Positional[0]);
    const TColumnInfo& info = ColumnAt(column);
    const std::string columnName = std::string(info.SystemTable) + "." + std::string(info.Column);
    const TStatusBitTable table = BuildTable(column);

    // Every FLAG is checked before anything is printed, so one run reports all the bad ones.
    std::uint32_t combined = 0;
    bool failed = false;
    for (const std::string_view word : std::span(parsed.Positional).subspan(1)) {
        const TResolved resolved = Resolve(table, columnName, word);
        if (resolved.Flag) {
            combined |= static_cast<std::uint32_t>(resolved.Flag->Mask);
        } else {
            io.Err << ProgramName << ": encode: " << resolved.Problem;
            if (!resolved.Problem.ends_with('\n'))
                io.Err << '\n';
            failed = true;
        }
    }
    if (failed)
        return ExitUsage;
    const auto value = static_cast<std::int32_t>(combined);
    io.Out << (parsed.Has("--hex") ? Pattern(value) : IntToStr(value)) << '\n';
    return ExitOk;
}

} // namespace quillmark::cli
