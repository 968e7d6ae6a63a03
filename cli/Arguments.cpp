/*
 * Sorts command-line words into options and positional words, using the option rows the caller
 * passes in. ParseArguments goes through all the words, while ParseLeadingOptions stops at the
 * first that cannot be an option and returns where it stopped. Both give option words to
 * TakeOption, which finds the row, takes the value and throws on an unknown name, a missing value
 * or an unwanted one. Option values are views into the argument words, so those must outlive the
 * parsed result.
 */
#include "cli/Arguments.h"

#include "decode/StrToInt.h"
#include "operations/FieldRule.h"
#include "text/MessageQuote.h"
#include "text/Suggestion.h"

#include <algorithm>

namespace quillmark::cli {
namespace {

// The first matching row wins, and the pointer is into the caller's rows. A row without a short
// name is matched by its long name alone.
const TOptionRow* FindRow(std::span<const TOptionRow> rows, std::string_view name) {
    const auto found = std::find_if(rows.begin(), rows.end(), [name](const TOptionRow& row) {
        return row.Name == name || (!row.ShortName.empty() && row.ShortName == name);
    });
    return found == rows.end() ? nullptr : &*found;
}

bool ReadsAsNumber(std::string_view word) {
    return decode::TryValueAsCopied(word).has_value();
}

// A lone "-" and a word that either number test accepts are positional, so a negative number needs
// no "--" before it. "--" itself passes, for ParseArguments to handle.
bool LooksLikeOption(std::string_view word) {
    return word.size() > 1 && word.front() == '-' && !operations::LooksLikeNumber(word) &&
           !ReadsAsNumber(word);
}

// "--jsn" is near "--json"; "-j" is what a user of short options types for "--json", so a lone
// letter is looked up as the start of the long names.
std::string SuggestOption(std::string_view name, std::span<const TOptionRow> rows) {
    // Rows may share a long name; keeping each once stops a repeated name from counting as two
    // candidates below.
    std::vector<std::string_view> longNames;
    for (const TOptionRow& row : rows)
        if (std::find(longNames.begin(), longNames.end(), row.Name) == longNames.end())
            longNames.push_back(row.Name);
    if (name.size() == 2 && name[1] != '-') {
        std::vector<std::string_view> starting;
        // Reads the character after the two dashes, so each row's long name must have at least
        // three characters.
        for (const std::string_view longName : longNames)
            if (longName[2] == name[1])
                starting.push_back(longName);
        if (starting.size() == 1)
            return "; did you mean " + text::QuoteForMessage(starting.front()) + "?";
        return {};
    }
    // A second dash is added so that "-jsn" is compared as "--jsn" with names that start the same
    // way.
    if (!name.starts_with("--"))
        return text::DidYouMean("-" + std::string(name), longNames);
    return text::DidYouMean(name, longNames);
}

// One option word at args[i] (and its value, which may be the next word); moves i past them.
void TakeOption(std::span<const std::string_view> args, std::size_t& i,
                std::span<const TOptionRow> rows, TParsedArguments& parsed) {
    const std::string_view word = args[i];
    // Only the first "=" of a long option splits it: "--out=a=b" has the value "a=b". A word with
    // one dash is looked up whole.
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string_view::npos;
    const std::string_view name = word.substr(0, equals);
    const TOptionRow* option = FindRow(rows, name);
    if (option == nullptr)
        throw EUnknownOption(name, "unknown option " + text::QuoteForMessage(name) +
                                       SuggestOption(name, rows));
    if (!option->TakesValue()) {
        if (equals != std::string_view::npos)
            throw EUsageError("option " + text::QuoteForMessage(name) + " takes no value");
        parsed.Options.push_back({option->Key, {}});
    } else if (equals != std::string_view::npos) {
        parsed.Options.push_back({option->Key, word.substr(equals + 1)});
    } else if (i + 1 < args.size()) {
        // The next word is taken whatever it looks like, even "--" or another option's name.
        parsed.Options.push_back({option->Key, args[++i]});
    } else {
        throw EUsageError("option " + text::QuoteForMessage(name) + " needs a value");
    }
}

} // namespace

bool TParsedArguments::Has(TOptionKey key) const {
    return std::any_of(Options.begin(), Options.end(),
                       [key](const TGivenOption& o) { return o.Key == key; });
}

std::optional<std::string_view> TParsedArguments::Value(TOptionKey key) const {
    // Searched from the back, so the last of a repeated option wins. An option that takes no value
    // gives an empty view here, not nullopt.
    for (auto it = Options.rbegin(); it != Options.rend(); ++it)
        if (it->Key == key)
            return it->Value;
    return std::nullopt;
}

std::vector<std::string_view> TParsedArguments::Values(TOptionKey key) const {
    std::vector<std::string_view> values;
    for (const TGivenOption& option : Options)
        if (option.Key == key)
            values.push_back(option.Value);
    return values;
}

TParsedArguments ParseArguments(std::span<const std::string_view> args,
                                std::span<const TOptionRow> rows) {
    TParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (optionsEnded || !LooksLikeOption(word))
            parsed.Positional.push_back(word);
        else if (word == "--")
            optionsEnded = true;
        else
            TakeOption(args, i, rows, parsed);
    }
    return parsed;
}

// The result indexes the first word left to the caller: 1 for "--json scan -x". Unlike
// ParseArguments, it has no number test, so "-5" here is looked up as an option.
std::size_t ParseLeadingOptions(std::span<const std::string_view> args,
                                std::span<const TOptionRow> rows, TParsedArguments& parsed) {
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("-"); ++i) {
        if (args[i] == "--")
            return i + 1;
        TakeOption(args, i, rows, parsed);
    }
    return i;
}

} // namespace quillmark::cli
