// What the form's font choice (FontChoice.cpp) asks of the Win32 back end: whether a face is
// installed under its own name, from EnumFontFamiliesEx; how far every caption overflows its
// control, measured with DrawText (GetTextExtentPoint32's measure, wrapped where the label
// wraps).
#include "toolkit/FontChoice.h"
#include "toolkit/win32/Win32Impl.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quillmark::toolkit::win32 {
namespace {

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Installed under exactly this name, not only reachable through a substitute.
bool IsFaceInstalled(HDC dc, const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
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

// The form's answers to the font choice, measured on a memory DC. The font last measured is
// kept: the one chosen is usually it.
class TWin32FontMeasure final : public TFontMeasure {
public:
    TWin32FontMeasure(const TForm::TImpl& form, HDC dc) : form_(form), dc_(dc) {}

    bool IsInstalled(const std::string& face) override { return IsFaceInstalled(dc_, Widen(face)); }

    std::optional<int> Overflow(const std::string& face, int height) override {
        TUniqueFont font = CreateFaceFont(height, Widen(face).c_str());
        if (!font)
            return std::nullopt;
        HGDIOBJ previous = SelectObject(dc_, font.get());
        const int overflow = FormOverflow(form_, dc_);
        SelectObject(dc_, previous);
        last_ = TFontChoice{face, height};
        lastFont_ = std::move(font);
        return overflow;
    }

    // The font of `chosen`, made again unless it was the last one measured.
    TUniqueFont Take(const TFontChoice& chosen) {
        if (lastFont_ && last_ == chosen)
            return std::move(lastFont_);
        return CreateFaceFont(chosen.Height, Widen(chosen.Face).c_str());
    }

private:
    const TForm::TImpl& form_;
    HDC dc_;
    TFontChoice last_;
    TUniqueFont lastFont_;
};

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
    TWin32FontMeasure measure(form, dc);
    const std::optional<TFontChoice> chosen =
        ChooseFont(measure, font.Name, DeviceFontHeight(font.Height, form.dpi), WindowsStandIns());
    DeleteDC(dc);
    if (!chosen)
        return {};
    return measure.Take(*chosen);
}

} // namespace quillmark::toolkit::win32
