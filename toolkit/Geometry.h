#pragma once

namespace quillmark::toolkit {

// Position and size in pixels at 96 DPI. The back end scales them to the screen's resolution; code
// above the layer never sees device pixels.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TBounds&, const TBounds&) = default;
};

// A font by face name and height in pixels at 96 DPI; a negative height is the character height
// without internal leading, the usual way to ask for a point size (-11 is 8 points).
struct TFont {
    const char* Name = "MS Sans Serif";
    int Height = -11;
};

} // namespace quillmark::toolkit
