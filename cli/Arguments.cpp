#include "Arguments.h"

#include "ColumnTable.h"
#include "FieldRule.h"
#include "StrToInt.h"
#include "Suggestion.h"
#include "Support.h"

#include <algorithm>

namespace quillmark::cli {
namespace {

const TOptionSpec* FindSpec(std::span<const TOptionSpec> specs, std::string_view name) {
    const auto found = std::find_if(specs.begin(), specs.end(),
                                    [name](const TOptionSpec& s) { return s.Name == name; });
    return found == specs.end() ? nullptr : &*found;
}

bool ReadsAsNumber(std::string_view word) {
    return TryStrToInt(word).has_value();
}

bool LooksLikeOption(std::string_view word) {
    return word.size() > 1 && word.front() == '-' && !operations::LooksLikeNumber(word) &&
           !ReadsAsNumber(word) && !FindColumn(word);
}

// "--jsn" is near "--json"; "-j" is what a user of short options types for "--json", so a lone
// letter is looked up as the start of the long names.
std::string SuggestOption(std::string_view name, std::span<const TOptionSpec> specs) {
    std::vector<std::string_view> longNames;
    for (const TOptionSpec& known : specs)
        if (known.Name.starts_with("--"))
            longNames.push_back(known.Name);
    if (name.size() == 2 && name[1] != '-') {
        std::vector<std::string_view> starting;
        for (const std::string_view longName : longNames)
            if (longName[2] == name[1])
                starting.push_back(longName);
        if (starting.size() == 1)
            return "; did you mean " + QuoteForMessage(starting.front()) + "?";
        return {};
    }
    if (!name.starts_with("--"))
        return DidYouMean("-" + std::string(name), longNames);
    return DidYouMean(name, longNames);
}

// One option word at args[i] (and its value, which may be the next word); moves i past them.
void TakeOption(std::span<const std::string_view> args, std::size_t& i,
                std::span<const TOptionSpec> specs, TParsedArguments& parsed) {
    const std::string_view word = args[i];
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string_view::npos;
    const std::string_view name = word.substr(0, equals);
    const TOptionSpec* option = FindSpec(specs, name);
    if (option == nullptr)
        throw TUsageError("unknown option " + QuoteForMessage(name) + SuggestOption(name, specs));
    if (!option->TakesValue) {
        if (equals != std::string_view::npos)
            throw TUsageError("option " + QuoteForMessage(name) + " takes no value");
        parsed.Options.emplace_back(name, std::string_view{});
    } else if (equals != std::string_view::npos) {
        parsed.Options.emplace_back(name, word.substr(equals + 1));
    } else if (i + 1 < args.size()) {
        parsed.Options.emplace_back(name, args[++i]);
    } else {
        throw TUsageError("option " + QuoteForMessage(name) + " needs a value");
    }
}

} // namespace

bool TParsedArguments::Has(std::string_view name) const {
    return std::any_of(Options.begin(), Options.end(),
                       [name](const auto& o) { return o.first == name; });
}

std::optional<std::string_view> TParsedArguments::Value(std::string_view name) const {
    for (auto it = Options.rbegin(); it != Options.rend(); ++it)
        if (it->first == name)
            return it->second;
    return std::nullopt;
}

TParsedArguments ParseArguments(std::span<const std::string_view> args,
                                std::span<const TOptionSpec> specs) {
    TParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (optionsEnded || !LooksLikeOption(word))
            parsed.Positional.push_back(word);
        else if (word == "--")
            optionsEnded = true;
        else
            TakeOption(args, i, specs, parsed);
    }
    return parsed;
}

std::size_t ParseLeadingOptions(std::span<const std::string_view> args,
                                std::span<const TOptionSpec> specs, TParsedArguments& parsed) {
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("-"); ++i) {
        if (args[i] == "--")
            return i + 1;
        TakeOption(args, i, specs, parsed);
    }
    return i;
}

} // namespace quillmark::cli
