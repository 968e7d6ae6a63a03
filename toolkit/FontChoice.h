#pragma once

// For the back ends only: how a form's face and height are chosen (TForm::SetFont's rule). The
// back end answers two questions, whether a face is installed and how far the form's texts
// overflow their controls in a face at a height; the search is the same for all.

#include "toolkit/Geometry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::toolkit {

// SetFont's defaults: an empty or null name is "MS Sans Serif", a height of 0 is -11.
TFont WithFontDefaults(TFont font);

// Where the design's face is missing or too wide, faces of about its width first, wider ones
// after: the names Windows (and Wine) know, and the names fontconfig knows.
std::span<const std::string_view> WindowsStandIns();
std::span<const std::string_view> FontconfigStandIns();

// What a back end answers about the form being fitted. A height is in the back end's own unit
// and sign (a pixel size, or a Windows font height, negative for a character height); a
// smaller magnitude is a smaller letter.
class TFontMeasure {
public:
    virtual ~TFontMeasure() = default;
    // Installed under exactly this name, not only reachable through a substitute.
    virtual bool IsInstalled(const std::string& face) = 0;
    // How many pixels the form's texts overflow their controls, summed; 0 when all fit whole.
    // Nothing when no font of this face and height can be made.
    virtual std::optional<int> Overflow(const std::string& face, int height) = 0;
};

struct TFontChoice {
    std::string Face;
    int Height = 0;

    friend bool operator==(const TFontChoice&, const TFontChoice&) = default;
};

// The design's face where it is installed and every text fits with it; else the first installed
// stand-in with which they all fit, at `height`. Where none fits, the height comes down one at a
// time to three quarters of it, every installed face tried at each, until one fits; else what
// came closest (the first of the least overflow). With nothing installed, the design's face is
// measured as the platform stands it in. Nothing when no font could be made at all.
std::optional<TFontChoice> ChooseFont(TFontMeasure& measure, const std::string& designed,
                                      int height, std::span<const std::string_view> standIns);

// The face a form has until its texts are measured: the design's where it is installed, else the
// first installed stand-in, else the design's.
std::string FirstInstalledFace(TFontMeasure& measure, const std::string& designed,
                               std::span<const std::string_view> standIns);

} // namespace quillmark::toolkit
