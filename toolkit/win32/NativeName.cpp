// Native names on Win32: every native window carries its toolkit object's name as a window
// property, so a tool or test outside the layer finds "Edit1" as the window's code calls it.
#include "toolkit/win32/Win32Impl.h"

namespace quillmark::toolkit::win32 {
namespace {

constexpr const wchar_t* NameProperty = L"Quillmark.Name";

} // namespace

// The property holds a local atom, so the window owns no memory of ours. A window is named once,
// when it is made. Under Wine every property call is a round trip to the server, and the
// property goes with its window anyway: only the atom is given back then, found by its name in
// the process's own table (one reference for each window named).
void SetNativeName(HWND window, std::string_view name) {
    if (const ATOM atom = AddAtomW(Widen(name).c_str()))
        SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void ReleaseNativeName(std::string_view name) {
    if (const ATOM atom = FindAtomW(Widen(name).c_str()))
        DeleteAtom(atom);
}

std::string NativeName(HWND window) {
    const auto atom = static_cast<ATOM>(
        reinterpret_cast<UINT_PTR>(window ? GetPropW(window, NameProperty) : nullptr));
    if (atom == 0)
        return {};
    wchar_t name[256]{};
    const UINT length = GetAtomNameW(atom, name, 256);
    return Narrow(std::wstring_view(name, length));
}

} // namespace quillmark::toolkit::win32
