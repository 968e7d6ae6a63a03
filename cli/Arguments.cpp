#include "Arguments.h"

#include <algorithm>

namespace quillmark::cli {
namespace {

const TOptionSpec* FindSpec(std::span<const TOptionSpec> specs, std::string_view name) {
    const auto found = std::find_if(specs.begin(), specs.end(),
                                    [name](const TOptionSpec& s) { return s.Name == name; });
    return found == specs.end() ? nullptr : &*found;
}

bool LooksLikeOption(std::string_view word, std::span<const TOptionSpec> specs) {
    return word.starts_with("--") || FindSpec(specs, word) != nullptr;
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
        if (optionsEnded || !LooksLikeOption(word, specs)) {
            parsed.Positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const TOptionSpec* option = FindSpec(specs, name);
        if (option == nullptr)
            throw TUsageError("unknown option '" + std::string(name) + "'");
        if (!option->TakesValue) {
            if (equals != std::string_view::npos)
                throw TUsageError("option '" + std::string(name) + "' takes no value");
            parsed.Options.emplace_back(name, std::string_view{});
        } else if (equals != std::string_view::npos) {
            parsed.Options.emplace_back(name, word.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            parsed.Options.emplace_back(name, args[++i]);
        } else {
            throw TUsageError("option '" + std::string(name) + "' needs a value");
        }
    }
    return parsed;
}

} // namespace quillmark::cli
