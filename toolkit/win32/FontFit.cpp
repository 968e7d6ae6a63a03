// Choosing the form's face on Win32 so that every caption fits its control. The design's face is
// used where it is installed and its texts fit; elsewhere (Wine, whose stand-in for "MS Sans
// Serif" is wider) the first installed face of a list, narrow ones first, with which every
// caption, measured with DrawText (GetTextExtentPoint32's measure, wrapped where the label
// wraps), fits whole; where none fits at the design's height, the height comes down a pixel at a
// time.
#include "Win32Impl.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quillmark::toolkit::win32 {
namespace {

// Where the design's face is missing or too wide: faces of about its width first.
const wchar_t* const StandIns[] = {
    L"Microsoft Sans Serif",
    L"Arial Narrow",
    L"Liberation Sans Narrow",
    L"Tahoma",
    L"Arial",
    L"Liberation Sans",
    L"DejaVu Sans Condensed",
    L"Verdana",
};

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Installed under exactly this name, not only reachable through a substitute.
bool IsInstalled(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// A negative height is a character height, the way a point size is given: -11 at 96 DPI is
// 8 points, which is -MulDiv(8, dpi, 72) on this screen (-21 at 192 DPI, not twice -11).
int DeviceFontHeight(int height, int dpi) {
    if (height >= 0)
        return Scale(height, dpi);
    const int points = MulDiv(-height, 72, 96);
    return -MulDiv(points, dpi, 72);
}

TUniqueFont CreateFaceFont(int deviceHeight, const wchar_t* face) {
    return TUniqueFont(CreateFontW(deviceHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
}

int FormOverflow(const TForm::TImpl& form, HDC dc) {
    int overflow = 0;
    for (const TControl* control : form.controls)
        overflow += control->Impl().TextOverflow(dc);
    return overflow;
}

} // namespace

int TextOverflow(HDC dc, std::wstring_view text, SIZE room, bool wrap) {
    if (text.empty())
        return 0;
    RECT needed{0, 0, room.cx, 0};
    // DT_CALCRECT gives the lines' height and the widest line; a word wider than the line is not
    // broken, so it shows in the width.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | DT_LEFT | DT_TOP | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    return std::max<int>(needed.right - room.cx, 0) + std::max<int>(needed.bottom - room.cy, 0);
}

TUniqueFont CreateDesignFont(const TFont& font, const wchar_t* face, int dpi) {
    return CreateFaceFont(DeviceFontHeight(font.Height, dpi), face);
}

TUniqueFont FittingFont(const TForm::TImpl& form, const TFont& font) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return {};
    const std::wstring designed = Widen(font.Name);
    std::vector<const wchar_t*> faces;
    if (IsInstalled(dc, designed.c_str()))
        faces.push_back(designed.c_str());
    for (const wchar_t* face : StandIns)
        if (IsInstalled(dc, face))
            faces.push_back(face);
    if (faces.empty())
        faces.push_back(designed.c_str()); // whatever the font mapper makes of it

    TUniqueFont best;
    int bestOverflow = std::numeric_limits<int>::max();
    // At the design's height first; where no face fits, a pixel smaller at a time, down to three
    // quarters of it: a smaller letter reads better than a cut word.
    const int height = DeviceFontHeight(font.Height, form.dpi);
    const int smallest = height * 3 / 4;
    for (int size = height; bestOverflow > 0 && std::abs(size) >= std::abs(smallest);
         size += height < 0 ? 1 : -1) {
        for (const wchar_t* face : faces) {
            TUniqueFont candidate = CreateFaceFont(size, face);
            if (!candidate)
                continue;
            HGDIOBJ previous = SelectObject(dc, candidate.get());
            const int overflow = FormOverflow(form, dc);
            SelectObject(dc, previous);
            if (overflow < bestOverflow) {
                best = std::move(candidate);
                bestOverflow = overflow;
            }
            if (overflow == 0)
                break;
        }
        if (size == 0)
            break;
    }
    DeleteDC(dc);
    return best;
}

} // namespace quillmark::toolkit::win32
