// DPI on Win32: the design's 96-DPI pixels scaled to the screen the process draws at, and back.
#include "toolkit/win32/Win32Impl.h"

#include <algorithm>

namespace quillmark::toolkit::win32 {

int Scale(int pixels, int dpi) {
    // MulDiv rounds to the nearest pixel and keeps a 64-bit product: 2 at 120 DPI is 2.5, giving
    // 3.
    return MulDiv(pixels, dpi, 96);
}

int Unscale(int pixels, int dpi) {
    return MulDiv(pixels, 96, dpi);
}

// Scales the edges, not the size, so controls that touch in the design still touch: at 120 DPI,
// Left 2 and Width 2 give 3 to 5, and a neighbour at 4 starts at 5. A negative size counts as
// zero.
RECT ToDeviceRect(const TBounds& bounds, int dpi) {
    const int right = bounds.Left + std::max(bounds.Width, 0);
    const int bottom = bounds.Top + std::max(bounds.Height, 0);
    return {Scale(bounds.Left, dpi), Scale(bounds.Top, dpi), Scale(right, dpi), Scale(bottom, dpi)};
}

TBounds FromDeviceRect(const RECT& rect, int dpi) {
    // Sizes are differences of unscaled edges, mirroring ToDeviceRect: 3 to 5 at 120 DPI comes
    // back as Left 2, Width 2.
    const int left = Unscale(rect.left, dpi);
    const int top = Unscale(rect.top, dpi);
    return {left, top, Unscale(rect.right, dpi) - left, Unscale(rect.bottom, dpi) - top};
}

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Never zero or less, since Unscale divides by it.
    return dpi > 0 ? dpi : 96;
}

} // namespace quillmark::toolkit::win32
