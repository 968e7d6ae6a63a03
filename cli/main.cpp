// The program's entry: the words of its command line as UTF-8, handed to RunProgram.
#include "cli/Program.h"

#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "text/Utf16.h"

// The wide entry point: the command line as typed, in UTF-16, rather than squeezed through the
// ANSI code page, which has no en dash in most locales.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view wide(argv[i]);
        words.push_back(quillmark::text::Utf16ToUtf8(std::u16string(wide.begin(), wide.end())));
    }
    const std::vector<std::string_view> args(words.begin(), words.end());
    return quillmark::cli::RunProgram(args);
}
#else
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return quillmark::cli::RunProgram(args);
}
#endif
