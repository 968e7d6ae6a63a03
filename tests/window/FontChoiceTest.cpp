// The form's font choice that every back end shares, against a back end made up for the test:
// which faces are installed, and up to which height each one's texts fit.
#include "toolkit/FontChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::toolkit {
namespace {

constexpr std::string_view StandIns[] = {"Narrow A", "Narrow B", "Wide C"};

// A face's texts fit up to a height of `FitsUpTo` in magnitude and overflow by a pixel for each
// above it; a face without an entry cannot be made into a font.
class TFakeMeasure final : public TFontMeasure {
public:
    TFakeMeasure(std::set<std::string> installed, std::map<std::string, int> fitsUpTo)
        : installed_(std::move(installed)), fitsUpTo_(std::move(fitsUpTo)) {}

    // Both questions are logged before they are answered, so the tests can check what was asked,
    // in which order and how often.
    bool IsInstalled(const std::string& face) override {
        asked.push_back(face);
        return installed_.count(face) > 0;
    }

    // A face fitting up to 9 overflows by 2 at -11 and by 0 at -8. An empty result is not an
    // overflow of 0: it means no font at all, and the attempt is still in the log.
    std::optional<int> Overflow(const std::string& face, int height) override {
        measured.push_back(TFontChoice{face, height});
        const auto fits = fitsUpTo_.find(face);
        if (fits == fitsUpTo_.end())
            return std::nullopt;
        return std::max(std::abs(height) - fits->second, 0);
    }

    std::vector<std::string> asked;
    std::vector<TFontChoice> measured;

private:
    std::set<std::string> installed_;
    std::map<std::string, int> fitsUpTo_;
};

// Installed and FitsUpTo are independent: a face may be missing from the first and still be
// measurable, or be installed and yet not be makeable into a font.
struct TChoiceCase {
    std::string_view Name;
    std::set<std::string> Installed;
    std::map<std::string, int> FitsUpTo;
    int Height;
    std::optional<TFontChoice> Expected;

    friend void PrintTo(const TChoiceCase& c, std::ostream* os) { *os << c.Name; }
};

class ChooseFontTest : public testing::TestWithParam<TChoiceCase> {};

TEST_P(ChooseFontTest, DesignedFaceElseFirstFittingStandInElseSmaller) {
    const TChoiceCase& c = GetParam();
    TFakeMeasure measure(c.Installed, c.FitsUpTo);
    EXPECT_EQ(ChooseFont(measure, "Design", c.Height, StandIns), c.Expected);
}

// The search tries the faces in order at the full height, then one pixel smaller at a time, down
// to three quarters: from 11 that is 10, 9 and 8 (8.25 cut to 8). With Design fitting 8 and Narrow
// A 9, nothing fits at 11 or 10, and Narrow A wins at 9. With 5 and 7 they still overflow by 3 and
// 1 at 8, so the smaller overflow wins. The sign of the height is kept. No choice is expected only
// when no face can be made into a font.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseFontTest,
    testing::Values(
        TChoiceCase{"DesignedInstalledAndFitting",
                    {"Design", "Narrow A"},
                    {{"Design", 11}, {"Narrow A", 11}},
                    -11,
                    TFontChoice{"Design", -11}},
        TChoiceCase{"DesignedNotInstalledFirstInstalledStandInThatFits",
                    {"Narrow B", "Wide C"},
                    {{"Design", 11}, {"Narrow B", 11}, {"Wide C", 11}},
                    -11,
                    TFontChoice{"Narrow B", -11}},
        TChoiceCase{"DesignedTooWideAStandInFits",
                    {"Design", "Narrow A", "Narrow B"},
                    {{"Design", 10}, {"Narrow A", 9}, {"Narrow B", 11}},
                    -11,
                    TFontChoice{"Narrow B", -11}},
        TChoiceCase{"NoneFitsTheLargestHeightThatFitsComesFirst",
                    {"Design", "Narrow A"},
                    {{"Design", 8}, {"Narrow A", 9}},
                    -11,
                    TFontChoice{"Narrow A", -9}},
        TChoiceCase{"AtOneHeightTheFacesInTheirOrder",
                    {"Design", "Narrow A"},
                    {{"Design", 10}, {"Narrow A", 10}},
                    -11,
                    TFontChoice{"Design", -10}},
        // 8 is three quarters of 11: below it nothing is tried, so the closest at 8 wins.
        TChoiceCase{"NothingFitsDownToThreeQuartersTheClosest",
                    {"Design", "Narrow A"},
                    {{"Design", 5}, {"Narrow A", 7}},
                    -11,
                    TFontChoice{"Narrow A", -8}},
        TChoiceCase{"EqualOverflowTheFirstFace",
                    {"Design", "Narrow A"},
                    {{"Design", 7}, {"Narrow A", 7}},
                    -11,
                    TFontChoice{"Design", -8}},
        TChoiceCase{"PositiveHeightsComeDownToo",
                    {"Narrow A"},
                    {{"Narrow A", 10}},
                    12,
                    TFontChoice{"Narrow A", 10}},
        TChoiceCase{"NothingInstalledTheDesignAsThePlatformStandsItIn",
                    {},
                    {{"Design", 9}},
                    -11,
                    TFontChoice{"Design", -9}},
        TChoiceCase{"AFaceThatCannotBeMadeIsPassedOver",
                    {"Design", "Narrow A"},
                    {{"Narrow A", 11}},
                    -11,
                    TFontChoice{"Narrow A", -11}},
        TChoiceCase{"NoFontCanBeMade", {"Design", "Narrow A"}, {}, -11, std::nullopt},
        TChoiceCase{"AHeightOfOneIsNotMadeSmaller",
                    {"Design"},
                    {{"Design", 0}},
                    -1,
                    TFontChoice{"Design", -1}}));

// Design is asked about but, not being installed, is not measured. Narrow A fits at the full
// height, so Narrow B is neither asked about nor measured although it would fit too.
TEST(ChooseFont, AsksNoFurtherThanTheFirstFaceThatFits) {
    TFakeMeasure measure({"Narrow A", "Narrow B"}, {{"Narrow A", 11}, {"Narrow B", 11}});
    ChooseFont(measure, "Design", -11, StandIns);
    EXPECT_EQ(measure.asked, (std::vector<std::string>{"Design", "Narrow A"}));
    EXPECT_EQ(measure.measured, (std::vector<TFontChoice>{{"Narrow A", -11}}));
}

// The expected log has height as the outer loop and face as the inner one: both faces at 11, at 10
// and at 9, where Wide C fits and the search ends after six measurements. Design overflows at each
// height tried.
TEST(ChooseFont, ShrinksEveryInstalledFaceOnePixelAtATime) {
    TFakeMeasure measure({"Design", "Wide C"}, {{"Design", 0}, {"Wide C", 9}});
    ChooseFont(measure, "Design", -11, StandIns);
    EXPECT_EQ(measure.measured, (std::vector<TFontChoice>{{"Design", -11},
                                                          {"Wide C", -11},
                                                          {"Design", -10},
                                                          {"Wide C", -10},
                                                          {"Design", -9},
                                                          {"Wide C", -9}}));
}

// The face is picked by installation alone. The fake's log of measurements must stay empty, so a
// choice that measured would be caught. With nothing installed the design's own name comes back.
TEST(FirstInstalledFace, TheDesignsElseTheFirstInstalledStandInElseTheDesigns) {
    const struct {
        std::set<std::string> Installed;
        std::string Expected;
    } cases[] = {
        {{"Design", "Narrow A"}, "Design"},
        {{"Narrow B", "Wide C"}, "Narrow B"},
        {{}, "Design"},
    };
    for (const auto& c : cases) {
        TFakeMeasure measure(c.Installed, {});
        EXPECT_EQ(FirstInstalledFace(measure, "Design", StandIns), c.Expected);
        EXPECT_TRUE(measure.measured.empty());
    }
}

// A null name and an empty one are treated alike, and name and height get their defaults
// independently of each other. A height other than 0 is kept with its sign, as 13 and -13 show.
TEST(WithFontDefaults, AnEmptyNameIsMsSansSerifAndHeightZeroIsMinusEleven) {
    const struct {
        TFont Given;
        std::string_view Name;
        int Height;
    } cases[] = {
        {{nullptr, 0}, "MS Sans Serif", -11},
        {{"", 13}, "MS Sans Serif", 13},
        {{"Tahoma", 0}, "Tahoma", -11},
        {{"Tahoma", -13}, "Tahoma", -13},
    };
    for (const auto& c : cases) {
        const TFont font = WithFontDefaults(c.Given);
        EXPECT_EQ(std::string_view(font.Name), c.Name);
        EXPECT_EQ(font.Height, c.Height);
    }
}

} // namespace

// Kept outside the unnamed namespace: GoogleTest finds it by argument-dependent lookup in the
// namespace of TFontChoice, which does not look into an unnamed namespace nested there.
void PrintTo(const TFontChoice& choice, std::ostream* os) {
    *os << "'" << choice.Face << "' at " << choice.Height;
}

} // namespace quillmark::toolkit
