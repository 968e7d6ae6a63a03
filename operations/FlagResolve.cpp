/*
 * Finds the flag each FLAG word names and reports the words and pairs that cannot be used.
 * ResolveFlags hands each word to Resolve, which sends numbers to ResolveNumber and compares other
 * words with the descriptions; the outcome is one row of the column or a message listing the
 * candidates. FieldConflicts then takes the chosen rows and looks for pairs that contradict each
 * other. Rows are passed as pointers into column.Flags throughout, so the column must outlive the
 * choice and its flags must not be moved meanwhile.
 */
#include "operations/FlagResolve.h"

#include "decode/StrToInt.h"
#include "operations/ColumnFields.h"
#include "text/AsciiCase.h"
#include "text/HexPattern.h"
#include "text/MessageQuote.h"
#include "text/Suggestion.h"

#include <algorithm>
#include <optional>

namespace quillmark::operations {
namespace {

// What a FLAG word and a description are compared as: ASCII case folded, and the en dash read as
// the hyphen everyone types for it.
std::string MatchKey(std::string_view text) {
    // The en dash is three bytes in UTF-8. The loop's own step skips one of them, so only two are
    // added below.
    constexpr std::string_view EnDash = "\xE2\x80\x93";
    std::string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, EnDash.size()) == EnDash) {
            key += '-';
            i += EnDash.size() - 1;
        } else {
            key += text::AsciiLower(text[i]);
        }
    }
    return key;
}

// What the messages call a column's rows: a code column holds codes, each a name for a value.
struct TRowWords {
    std::string_view Row;  // "flag", "code"
    std::string_view Rows; // "flags", "codes"
    std::string_view Key;  // "the mask", "the value"
};

TRowWords WordsFor(const catalogue::TStatusColumn& column) {
    if (column.IsCode())
        return {"code", "codes", "the value"};
    return {"flag", "flags", "the mask"};
}

// The rows one a line, at most MaxNamesListed of them, as every list of names in a message: one
// column of 18,784 codes made a message of as many lines. The rest are counted, and `list` shows
// them all.
std::string RowsForMessage(const catalogue::TStatusColumn& column, const std::string& columnName,
                           std::span<const catalogue::TStatusFlag* const> rows) {
    // The column name in the closing line is the qualified one, so that the command can be copied
    // as it stands.
    const std::size_t listed = std::min(rows.size(), text::MaxNamesListed);
    std::string text;
    for (std::size_t i = 0; i < listed; ++i)
        text += FlagForMessage(column, *rows[i]);
    if (listed < rows.size())
        text += "  and " + std::to_string(rows.size() - listed) + " more (see quillmark-cli list " +
                columnName + ")\n";
    return text;
}

std::string AllFlags(const catalogue::TStatusColumn& column, const std::string& columnName) {
    std::vector<const catalogue::TStatusFlag*> rows;
    rows.reserve(column.Flags.size());
    for (const catalogue::TStatusFlag& flag : column.Flags)
        rows.push_back(&flag);
    return RowsForMessage(column, columnName, rows);
}

// One of the two is set: a null Flag means that Problem holds the message.
struct TResolved {
    const catalogue::TStatusFlag* Flag = nullptr;
    std::string Problem;
};

// Lists only the rows that fit, not the whole column, so the user can pick a longer description or
// a number from them.
std::string Ambiguous(const catalogue::TStatusColumn& column, std::string_view word,
                      const std::vector<const catalogue::TStatusFlag*>& candidates,
                      const std::string& columnName) {
    const TRowWords words = WordsFor(column);
    std::string problem = text::QuoteForMessage(word) + " fits " +
                          std::to_string(candidates.size()) + " " + std::string(words.Rows) +
                          " of " + columnName + "; give more of the description or " +
                          std::string(words.Key) + ":\n";
    return problem + RowsForMessage(column, columnName, candidates);
}

// The number is compared with Value, not Mask, so rows that have the same value under different
// masks all fit, and the word is refused as ambiguous.
TResolved ResolveNumber(const catalogue::TStatusColumn& column, const std::string& columnName,
                        std::string_view word, std::int32_t number) {
    std::vector<const catalogue::TStatusFlag*> candidates;
    for (const catalogue::TStatusFlag& flag : column.Flags)
        if (flag.Value == number)
            candidates.push_back(&flag);
    if (candidates.size() == 1)
        return {candidates.front(), {}};
    if (candidates.size() > 1)
        return {nullptr, Ambiguous(column, word, candidates, columnName)};
    if (column.IsCode())
        return {nullptr, text::QuoteForMessage(word) + " is not a code of " + columnName +
                             "; its codes are:\n" + AllFlags(column, columnName)};
    std::string problem = text::QuoteForMessage(word) + " is not a mask of " + columnName +
                          " (a FLAG names one flag);";
    // Catches a 16-bit mask typed without its sign: 32768 is 0x8000, the low half of a stored
    // -32768 (0xFFFF8000). Only numbers from 0 to 65535 can equal a low half, so others get no
    // such hint. The word is still refused; the message just gives the number to type.
    for (const catalogue::TStatusFlag& flag : column.Flags)
        if (flag.Mask < 0 &&
            (static_cast<std::uint32_t>(flag.Mask) & 0xFFFFu) ==
                static_cast<std::uint32_t>(number) &&
            flag.Mask != number)
            problem += " the server stores that flag sign-extended as " +
                       decode::IntToStr(flag.Mask) + " (" + text::HexPattern(flag.Mask) + ");";
    return {nullptr, problem + " its flags are:\n" + AllFlags(column, columnName)};
}

TResolved Resolve(const catalogue::TStatusColumn& column, const std::string& columnName,
                  std::string_view word) {
    // A word that reads as a number is settled here, found or not, and is never looked for inside
    // the descriptions.
    if (const std::optional<std::int32_t> number = decode::TryValueAsCopied(word))
        return ResolveNumber(column, columnName, word, *number);

    const TRowWords words = WordsFor(column);
    const std::string wanted = MatchKey(word);
    // An empty key is found in every description, so without this check an empty word would fit
    // all the rows, and in a column of one flag would choose it.
    if (wanted.empty())
        return {nullptr, "an empty FLAG names no " + std::string(words.Row) + "; the " +
                             std::string(words.Rows) + " of " + columnName + " are:\n" +
                             AllFlags(column, columnName)};
    // Both lists are filled before either is used, as a whole match may come after rows that
    // merely hold the word.
    std::vector<const catalogue::TStatusFlag*> whole, holding;
    for (const catalogue::TStatusFlag& flag : column.Flags) {
        const std::string description = MatchKey(flag.Description);
        if (description == wanted)
            whole.push_back(&flag);
        else if (description.find(wanted) != std::string::npos)
            holding.push_back(&flag);
    }
    // Partial matches count only when no description equals the word. Two rows with the same
    // description both land in whole, and the word is then ambiguous.
    const std::vector<const catalogue::TStatusFlag*>& candidates = whole.empty() ? holding : whole;
    if (candidates.size() == 1)
        return {candidates.front(), {}};
    if (candidates.empty())
        return {nullptr, "no " + std::string(words.Row) + " of " + columnName + " matches " +
                             text::QuoteForMessage(word) + "; its " + std::string(words.Rows) +
                             " are:\n" + AllFlags(column, columnName)};
    return {nullptr, Ambiguous(column, word, candidates, columnName)};
}

} // namespace

// The mask is named only where it differs from the value: value 4 under mask 6 shows both, an
// ordinary flag just its value.
std::string FlagForMessage(const catalogue::TStatusFlag& flag) {
    std::string text = "  " + decode::IntToStr(flag.Value) + " (" + text::HexPattern(flag.Value);
    if (flag.Value != flag.Mask)
        text += " under mask " + text::HexPattern(flag.Mask);
    return text + ") " + flag.Description + "\n";
}

std::string FlagForMessage(const catalogue::TStatusColumn& column,
                           const catalogue::TStatusFlag& flag) {
    if (column.IsCode())
        return "  " + decode::IntToStr(flag.Value) + " (" + text::HexPattern(flag.Value) + ") " +
               flag.Description + "\n";
    return FlagForMessage(flag);
}

// The words are kept as views for later messages, so their text must outlive the choice. A flag
// named twice is listed twice; FieldConflicts passes over such a pair.
TFlagChoice ResolveFlags(const catalogue::TStatusColumn& column,
                         std::span<const std::string_view> words) {
    const std::string columnName = column.QualifiedName();
    TFlagChoice choice;
    for (const std::string_view word : words) {
        TResolved resolved = Resolve(column, columnName, word);
        if (resolved.Flag != nullptr)
            choice.Flags.push_back({word, resolved.Flag});
        else
            choice.Problems.push_back(std::move(resolved.Problem));
    }
    return choice;
}

std::vector<std::string> FieldConflicts(const catalogue::TStatusColumn& column,
                                        std::span<const TNamedFlag> chosen) {
    const std::string columnName = column.QualifiedName();
    std::vector<std::string> conflicts;
    // Starting j after i takes each pair once, in the order named. Three different codes of a code
    // column therefore give three messages.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        for (std::size_t j = i + 1; j < chosen.size(); ++j) {
            const catalogue::TStatusFlag& a = *chosen[i].Flag;
            const catalogue::TStatusFlag& b = *chosen[j].Flag;
            // The same row named by two words, say by number and by description, is no
            // contradiction. Comparing addresses works because both pointers lead into the same
            // column.
            if (&a == &b)
                continue;
            // Settled before the masks are looked at: two codes exclude each other whatever their
            // bits.
            if (column.IsCode()) {
                conflicts.push_back(text::QuoteForMessage(chosen[i].Word) + " and " +
                                    text::QuoteForMessage(chosen[j].Word) + " are two codes of " +
                                    columnName + ", which holds one; give one of them:\n" +
                                    FlagForMessage(column, a) + FlagForMessage(column, b));
                continue;
            }
            // A pair conflicts only if the masks share bits and at least one row is a field's
            // value; two ordinary flags with overlapping masks may stand together. Field values 2
            // and 4 under mask 6 share the bits 0x00000006, which the message names.
            if ((static_cast<std::uint32_t>(a.Mask) & static_cast<std::uint32_t>(b.Mask)) == 0 ||
                (!IsFieldValue(column, a) && !IsFieldValue(column, b)))
                continue;
            conflicts.push_back(text::QuoteForMessage(chosen[i].Word) + " and " +
                                text::QuoteForMessage(chosen[j].Word) + " set the same field of " +
                                columnName + " (mask " + text::HexPattern(a.Mask & b.Mask) +
                                "); give one value of it:\n" + FlagForMessage(a) +
                                FlagForMessage(b));
        }
    }
    return conflicts;
}

} // namespace quillmark::operations
