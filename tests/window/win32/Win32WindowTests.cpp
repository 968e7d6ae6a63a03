// Runs the shared window cases and the toolkit's contract cases against the Win32 back end as
// GoogleTest cases, one per case, each with an application and a form of its own.
#include "tests/window/ContractCases.h"
#include "tests/window/WindowCases.h"
#include "tests/window/WindowCheck.h"
#include "tests/window/win32/Win32WindowDriver.h"

#include <gtest/gtest.h>

#include <exception>

namespace quillmark::windowtests {
namespace {

// The parameter is an index into WindowCases(), not a case itself; the test body and the name
// generator both look the case up by it.
class TWin32Window : public testing::TestWithParam<std::size_t> {};

TEST_P(TWin32Window, Behaves) {
    const TWindowCase& windowCase = WindowCases()[GetParam()];
    toolkit::TApplication application;
    // Order matters: the application is initialized before a form is made on it, and the form is
    // shown before the driver is built, which requires a shown form.
    application.Initialize();
    toolkit::TForm& form = windowCase.CreateForm(application);
    form.Show();
    try {
        // Declared inside the try so that a throwing case destroys the driver before the handler
        // runs, and in either event before the application it refers to.
        TWin32WindowDriver driver(application, form);
        windowCase.Run(driver);
    } catch (const ECheckFailure& failure) {
        // Reports the file and line carried by the failure, so the result points at the check that
        // failed rather than at this handler.
        ADD_FAILURE_AT(failure.File(), failure.Line()) << failure.what();
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
}

// The range is half-open, so its last index is size() - 1. GoogleTest needs the generated names to
// be unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TWin32Window, testing::Range(std::size_t{0}, WindowCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(WindowCases()[info.param].Name);
                         });

class TWin32Contract : public testing::TestWithParam<std::size_t> {};

TEST_P(TWin32Contract, Holds) {
    const TContractCase& contractCase = ContractCases()[GetParam()];
    toolkit::TApplication application;
    application.Initialize();
    // Each contract case starts from a newly created form of the same kind; the case gets the form
    // itself as well as the driver.
    toolkit::TForm& form = CreateContractForm(application);
    form.Show();
    try {
        TWin32WindowDriver driver(application, form);
        contractCase.Run(form, driver);
    } catch (const ECheckFailure& failure) {
        ADD_FAILURE_AT(failure.File(), failure.Line()) << failure.what();
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TWin32Contract,
                         testing::Range(std::size_t{0}, ContractCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(ContractCases()[info.param].Name);
                         });

} // namespace
} // namespace quillmark::windowtests
