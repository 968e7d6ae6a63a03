// The application title: the executable's file name up to its first ".", every character after the
// first in lower case.
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace quillmark::toolkit {
namespace {

struct TTitleCase {
    std::string_view FileName;
    std::string_view Title;

    friend void PrintTo(const TTitleCase& c, std::ostream* os) { *os << "'" << c.FileName << "'"; }
};

class TitleFromFileNameTest : public testing::TestWithParam<TTitleCase> {};

TEST_P(TitleFromFileNameTest, NameUpToTheFirstDotWithTheRestInLowerCase) {
    EXPECT_EQ(TitleFromFileName(GetParam().FileName), GetParam().Title);
}

INSTANTIATE_TEST_SUITE_P(
    FileNames, TitleFromFileNameTest,
    testing::Values(TTitleCase{"Quillmark.exe", "Quillmark"},
                    TTitleCase{"QUILLMARK.EXE", "Quillmark"}, TTitleCase{"quillmark", "quillmark"},
                    TTitleCase{"a.b.c", "a"},
                    TTitleCase{"QuillmarkWindow.Tests", "Quillmarkwindow"},
                    TTitleCase{"/usr/local/bin/quillmark", "quillmark"},
                    TTitleCase{"C:\\Program Files\\Quillmark\\Quillmark.exe", "Quillmark"},
                    TTitleCase{"/opt/my.app/QuillMark", "Quillmark"}, TTitleCase{".hidden", ""},
                    TTitleCase{"", ""},
                    // Only ASCII letters change case; other bytes pass as they are.
                    TTitleCase{"\xc3\x89T\xc3\x89.exe", "\xc3\x89t\xc3\x89"}));

} // namespace
} // namespace quillmark::toolkit
