#include "Cli.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // C stdio is never used, so the streams may buffer on their own; and reading standard input
    // must not flush standard output line by line.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    try {
        const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        const int status = quillmark::cli::Run(args, {std::cin, std::cout, std::cerr});
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "quillmark-cli: cannot write the output\n";
            return quillmark::cli::ExitIoFailure;
        }
        return status;
    } catch (const std::exception& error) {
        std::cerr << "quillmark-cli: " << error.what() << '\n';
        return quillmark::cli::ExitIoFailure;
    }
}
