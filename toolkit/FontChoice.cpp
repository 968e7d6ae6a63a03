// The form's font, chosen once for every back end: the design's face where it is installed and
// fits, else the first stand-in that fits, else a smaller height. A face's name alone says
// nothing of its width, so faces are measured rather than trusted.
#include "toolkit/FontChoice.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace quillmark::toolkit {
namespace {

constexpr std::string_view WindowsFaces[] = {
    "Microsoft Sans Serif",
    "Arial Narrow",
    "Liberation Sans Narrow",
    "Tahoma",
    "Arial",
    "Liberation Sans",
    "DejaVu Sans Condensed",
    "Verdana",
};

constexpr std::string_view FontconfigFaces[] = {
    "Liberation Sans Narrow",
    "Nimbus Sans Narrow",
    "Arial Narrow",
    "DejaVu Sans Condensed",
    "Liberation Sans",
    "Arimo",
    "Arial",
    "Nimbus Sans",
    "DejaVu Sans",
    "Helvetica",
};

// The search's state: the installed faces met so far, and the closest candidate.
class TSearch {
public:
    explicit TSearch(TFontMeasure& measure) : measure_(measure) {}

    // True when every text fits in `face` at `height`.
    bool Fits(const std::string& face, int height) {
        const std::optional<int> overflow = measure_.Overflow(face, height);
        if (!overflow)
            return false;
        if (*overflow < bestOverflow_) {
            best_ = TFontChoice{face, height};
            bestOverflow_ = *overflow;
        }
        return *overflow == 0;
    }

    std::optional<TFontChoice> Best() const { return best_; }

private:
    TFontMeasure& measure_;
    std::optional<TFontChoice> best_;
    int bestOverflow_ = std::numeric_limits<int>::max();
};

} // namespace

TFont WithFontDefaults(TFont font) {
    if (font.Name == nullptr || *font.Name == '\0')
        font.Name = TFont{}.Name;
    if (font.Height == 0)
        font.Height = TFont{}.Height;
    return font;
}

std::span<const std::string_view> WindowsStandIns() {
    return WindowsFaces;
}

std::span<const std::string_view> FontconfigStandIns() {
    return FontconfigFaces;
}

std::optional<TFontChoice> ChooseFont(TFontMeasure& measure, const std::string& designed,
                                      int height, std::span<const std::string_view> standIns) {
    TSearch search(measure);
    // Faces in order at the design's height, stopping at the first that fits, so the common case
    // asks after few faces.
    std::vector<std::string> faces;
    if (measure.IsInstalled(designed)) {
        faces.push_back(designed);
        if (search.Fits(designed, height))
            return search.Best();
    }
    for (const std::string_view standIn : standIns) {
        std::string face(standIn);
        if (face == designed || !measure.IsInstalled(face))
            continue;
        faces.push_back(face);
        if (search.Fits(faces.back(), height))
            return search.Best();
    }
    if (faces.empty()) {
        faces.push_back(designed); // whatever the platform makes of it
        if (search.Fits(designed, height))
            return search.Best();
    }
    // No face fits: one smaller at a time, down to three quarters of the height, since a smaller
    // letter reads better than a cut word.
    const int magnitude = std::abs(height);
    const int sign = height < 0 ? -1 : 1;
    for (int size = magnitude - 1; size >= std::max(magnitude * 3 / 4, 1); --size)
        for (const std::string& face : faces)
            if (search.Fits(face, sign * size))
                return search.Best();
    // Nothing installed fits: what comes closest.
    return search.Best();
}

std::string FirstInstalledFace(TFontMeasure& measure, const std::string& designed,
                               std::span<const std::string_view> standIns) {
    if (measure.IsInstalled(designed))
        return designed;
    for (const std::string_view standIn : standIns) {
        std::string face(standIn);
        if (measure.IsInstalled(face))
            return face;
    }
    return designed;
}

} // namespace quillmark::toolkit
