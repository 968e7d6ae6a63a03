#pragma once

// The toolkit's contract, written once for every back end: what each call does with a bad
// argument, an empty handler and a call before the form is shown (see the toolkit's headers).
// A runner creates the application, the contract form (CreateContractForm), shows it, wraps both
// in its driver and runs the case.

#include "tests/window/WindowDriver.h"
#include "toolkit/Application.h"

#include <span>

namespace quillmark::windowtests {

struct TContractCase {
    const char* Name;
    void (*Run)(toolkit::TForm& form, TWindowDriver& driver);
};

// A form with one control of each kind, named Edit1, Button1, ListBox1, Label1, RadioGroup1, and
// a menu File1 > Exit1; no handler set. Some calls are made before it is shown (see the cases).
toolkit::TForm& CreateContractForm(toolkit::TApplication& application);

std::span<const TContractCase> ContractCases();

} // namespace quillmark::windowtests
