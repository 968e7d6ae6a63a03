#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// The hidden command the bash completion runs to learn the commands and their options, so that
// it offers what the program takes, the program it runs being the one it completes for.
inline constexpr std::string_view CompletionTableWord = "__complete";

// One line per option word, in the order the help lists them: the command ("-" for the options
// before the command), the word ("-h"), the option it names ("--help": the same for all of an
// option's names), what follows it ("-" for a flag, else "value", "file", "catalogue" or
// "database"), and "once" or "repeatable". Every command has a line, as every command takes
// --help. Then one line "overlay NAME" per shipped overlay, compiled in or in the folder beside
// the program, for --catalogue NAME: only the program knows the ones compiled into it.
void WriteCompletionTable(std::ostream& out, const std::vector<std::string>& overlays);

} // namespace quillmark::cli
