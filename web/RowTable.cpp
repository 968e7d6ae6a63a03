#include "web/RowTable.h"

#include "decode/StrToInt.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <optional>

namespace quillmark::web {
namespace {

// A cell's tabs and line breaks as spaces, so that it stays one cell of one line.
void SpacesForBreaks(char* begin, const char* end) {
    for (char* c = begin; c != end; ++c)
        if (*c == '\t' || *c == '\r' || *c == '\n')
            *c = ' ';
}

std::uint32_t Word(std::size_t size) {
    return static_cast<std::uint32_t>(size);
}

} // namespace

TRowTable::TRowTable(std::string_view input, bool leftover, std::size_t maxSize)
    : input_(input), leftover_(leftover), maxSize_(maxSize) {}

void TRowTable::Heading(std::span<const std::string> names,
                        std::span<const std::string> tableFields) {
    names_.assign(names.begin(), names.end());
    headingWritten_ = false;
    for (const std::string& field : tableFields)
        if (std::none_of(tableFields_.begin(), tableFields_.end(), [&](const std::string& known) {
                return text::EqualsIgnoringCase(known, field);
            }))
            tableFields_.push_back(field);
}

// Most fields are the input's own bytes (an isql or TSV field, with its padding); a CSV field
// without its quotes, or one of a row isql wrapped, is kept apart.
void TRowTable::PutText(std::uint32_t* cell, std::string_view text) {
    const auto begin = reinterpret_cast<std::uintptr_t>(input_.data());
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    if (text.empty() || (at >= begin && at + text.size() <= begin + input_.size())) {
        cell[0] = Word(text.empty() ? 0 : at - begin);
        cell[1] = Word(text.size());
        return;
    }
    cell[0] = Word(extra_.size());
    cell[1] = Word(text.size()) | InExtra;
    extra_ += text;
}

// Room for `count` more words of cells: the vector grows by doubling, and its words are set only
// where they are written (a resize for each row zeroed them first, a loop of its own).
std::uint32_t* TRowTable::NewCells(std::size_t count) {
    if (cellCount_ + count > cells_.size())
        cells_.resize(std::max(2 * cells_.size(), cellCount_ + count + 1024));
    std::uint32_t* const cells = cells_.data() + cellCount_;
    cellCount_ += count;
    return cells;
}

std::uint32_t TRowTable::ColumnOf(const operations::TFlagText* flags) {
    // A heading decodes a few columns: a look along them beats a tree.
    const auto known = std::find(decodedBy_.begin(), decodedBy_.end(), flags);
    if (known != decodedBy_.end())
        return Word(static_cast<std::size_t>(known - decodedBy_.begin()));
    decodedBy_.push_back(flags);
    columns_.push_back(std::make_unique<TColumnText>(flags->Column()));
    return Word(columns_.size() - 1);
}

void TRowTable::Row(std::size_t /*line*/, std::span<const std::string_view> fields,
                    std::span<const operations::TDecodedField> decoded) {
    if (stopped_)
        return;
    const bool sameFields =
        headed_.size() == decoded.size() &&
        std::equal(headed_.begin(), headed_.end(), decoded.begin(),
                   [](std::size_t index, const operations::TDecodedField& field) {
                       return index == field.Index;
                   });
    if (!headingWritten_ || !sameFields) {
        headed_.clear();
        headedColumns_.clear();
        for (const operations::TDecodedField& field : decoded) {
            headed_.push_back(field.Index);
            headedColumns_.push_back(ColumnOf(field.Flags));
        }
        headings_.push_back(Word(lineStarts_.size()));
        lineStarts_.push_back(Word(cellCount_));
        std::vector<bool>& kinds = kinds_.emplace_back();
        std::size_t next = 0;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            PutText(NewCells(2), names_[i]);
            kinds.push_back(false);
            if (next < decoded.size() && decoded[next].Index == i) {
                PutText(NewCells(2), names_[i] + " flags");
                kinds.push_back(true);
                ++next;
            }
        }
        headingWritten_ = true;
    }
    // Every decoded field is one the heading names, so a row has a cell for each of its fields
    // (or the heading's, if more) and one more for each decoded field.
    lineStarts_.push_back(Word(cellCount_));
    const std::size_t count = std::max(fields.size(), names_.size());
    std::uint32_t* cell = NewCells(2 * (count + decoded.size()));
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i, cell += 2) {
        PutText(cell, i < fields.size() ? fields[i] : std::string_view());
        if (next < decoded.size() && decoded[next].Index == i) {
            const std::optional<std::int32_t> value = decoded[next].Value;
            cell += 2;
            cell[0] = value ? static_cast<std::uint32_t>(*value) : 0;
            cell[1] = value ? headedColumns_[next] : NullValue;
            ++next;
        }
    }
    if (sizeof(std::uint32_t) * (cellCount_ + lineStarts_.size()) + extra_.size() > maxSize_) {
        stopped_ = true;
        cells_ = {};
        cellCount_ = 0;
        lineStarts_ = {};
        headings_ = {};
        kinds_ = {};
        extra_ = {};
    }
}

void TRowTable::WriteCell(const std::uint32_t* cell, bool decoded, bool heading,
                          operations::TPendingText& out) const {
    const std::size_t start = out.Size();
    if (decoded) {
        if (cell[1] != NullValue)
            columns_[cell[1]]->Text.Append(static_cast<std::int32_t>(cell[0]), leftover_, out);
    } else {
        const std::string_view text = (cell[1] & InExtra) != 0 ? std::string_view(extra_) : input_;
        const std::string_view field = text.substr(cell[0], cell[1] & ~InExtra);
        out += heading ? field : decode::WithoutPadding(field);
    }
    // A description may hold a tab or a line break as well, from a catalogue file.
    char* const cursor = out.Room(0);
    SpacesForBreaks(cursor - (out.Size() - start), cursor);
}

std::string TRowTable::Lines(std::size_t first, std::size_t end) const {
    end = std::min(end, lineStarts_.size());
    operations::TPendingText out(4096);
    for (std::size_t line = first; line < end; ++line) {
        // The heading the line is, or comes under.
        const std::size_t heading = static_cast<std::size_t>(
            std::upper_bound(headings_.begin(), headings_.end(), line) - headings_.begin() - 1);
        const bool isHeading = headings_[heading] == line;
        const std::vector<bool>& kinds = kinds_[heading];
        const std::size_t last = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : cellCount_;
        for (std::size_t c = lineStarts_[line]; c < last; c += 2) {
            if (c > lineStarts_[line])
                out += '\t';
            const std::size_t k = (c - lineStarts_[line]) / 2;
            WriteCell(&cells_[c], !isHeading && k < kinds.size() && kinds[k], isHeading, out);
        }
        out += '\n';
    }
    return out.Take();
}

} // namespace quillmark::web
