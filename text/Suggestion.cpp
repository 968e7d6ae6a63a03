/*
 * Picks the known names nearest to a mistyped word and words them for a message. DidYouMean asks
 * ClosestNames for the candidates, which measures each name with Distance against the limit
 * Tolerance sets for it, then quotes and joins them. ListedNames applies the same cap to a plain
 * list.
 */
#include "text/Suggestion.h"

#include "text/AsciiCase.h"
#include "text/MessageQuote.h"

#include <algorithm>
#include <limits>

namespace quillmark::text {
namespace {

std::size_t Tolerance(std::string_view name) {
    return name.size() <= 5 ? 1 : name.size() <= 11 ? 2 : 3;
}

// Optimal string alignment distance: Levenshtein plus the swap of two neighbours, the commonest
// typing slip ("decoed").
std::size_t Distance(std::string_view a, std::string_view b) {
    const std::size_t width = b.size() + 1;
    // Three rows of the distance table are enough: a swap of neighbours looks back two rows, the
    // other edits one. Row 0 is the cost of inserting the first j characters of `b`.
    std::vector<std::size_t> previous2(width), previous(width), current(width);
    for (std::size_t j = 0; j < width; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j < width; ++j) {
            const bool same = AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]);
            current[j] =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            // "decoed" against "decode": at i = 6, j = 6 the last two letters are crossed, so the
            // cost is that of "deco" against "deco" plus one, which is 1.
            if (i > 1 && j > 1 && AsciiLower(a[i - 1]) == AsciiLower(b[j - 2]) &&
                AsciiLower(a[i - 2]) == AsciiLower(b[j - 1]))
                current[j] = std::min(current[j], previous2[j - 2] + 1);
        }
        // Rotates the rows: `current` receives the oldest buffer, which the next round overwrites,
        // and the row just finished becomes `previous`.
        std::swap(previous2, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

std::vector<std::string_view> ClosestNames(std::string_view word,
                                           std::span<const std::string_view> names) {
    std::vector<std::string_view> closest;
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (const std::string_view name : names) {
        const std::size_t tolerance = Tolerance(name);
        // The distance is at least the difference in length: a long word costs nothing here.
        const std::size_t gap =
            word.size() > name.size() ? word.size() - name.size() : name.size() - word.size();
        // A gap equal to `best` goes on, since the name may still tie.
        if (gap > tolerance || gap > best)
            continue;
        const std::size_t distance = Distance(word, name);
        if (distance > tolerance || distance > best)
            continue;
        // A strictly nearer name discards those gathered so far; a tie is added beside them, in
        // the order of `names`. The views returned point at the caller's text.
        if (distance < best) {
            best = distance;
            closest.clear();
        }
        if (std::find(closest.begin(), closest.end(), name) == closest.end())
            closest.push_back(name);
    }
    return closest;
}

std::string ListedNames(std::span<const std::string> names, std::string_view seeAll) {
    const std::size_t listed = std::min(names.size(), MaxNamesListed);
    std::string text;
    for (std::size_t i = 0; i < listed; ++i)
        text += (i > 0 ? ", " : "") + names[i];
    if (listed < names.size())
        text += " and " + std::to_string(names.size() - listed) + " more (see " +
                std::string(seeAll) + ")";
    return text;
}

std::string DidYouMean(std::string_view word, std::span<const std::string_view> names,
                       std::string_view seeAll) {
    const std::vector<std::string_view> closest = ClosestNames(word, names);
    if (closest.empty())
        return {};
    const std::size_t listed = std::min(closest.size(), MaxNamesListed);
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < listed; ++i) {
        // With three names this gives 'a', 'b' or 'c'. When the list is cut, no listed name is the
        // last of `closest`, so commas run through and "and 2 more" follows, for twelve names.
        if (i > 0)
            text += i + 1 == closest.size() ? " or " : ", ";
        text += QuoteForMessage(closest[i]);
    }
    if (listed < closest.size())
        text += " and " + std::to_string(closest.size() - listed) + " more (see " +
                std::string(seeAll) + ")";
    return text + "?";
}

} // namespace quillmark::text
