// Native names on Win32: every native window carries its toolkit object's name as a window
// property, so a tool or test outside the layer finds "Edit1" as the window's code calls it.
#include "Win32Impl.h"

namespace quillmark::toolkit::win32 {
namespace {

constexpr const wchar_t* NameProperty = L"Quillmark.Name";

} // namespace

// The property holds a local atom, so the window owns no memory of ours; it goes before the
// window does. A window is named once, while it has no name (TForm::TImpl::AddControl after
// RemoveControl), so nothing is removed first: under Wine every property call is a round trip
// to the server.
void SetNativeName(HWND window, std::string_view name) {
    if (const ATOM atom = AddAtomW(Widen(name).c_str()))
        SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void ClearNativeName(HWND window) {
    if (HANDLE atom = RemovePropW(window, NameProperty))
        DeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(atom)));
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
