// The page's table of a decoded result set, from the rows the decoder reads
// (operations/RowObserver.h): one line per heading that rows came under, its names with "NAME
// flags" after each decoded one, and one per data row, its fields with the flags after each
// decoded one, all parted by tabs, which is the TSV the page copies. A tab, CR or LF inside a
// field (a CSV field may hold line breaks) is a space there, so that every line is a table row.
//
// The page shows only the rows near the view (quillmark.js), so the rows are kept as an index of
// their cells rather than as text, and only the lines asked for are written (Lines): a field as
// the place it stands in the pasted text, a decoded field as its value. Written whole while
// decoding, the table took as long as the decoding itself.
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/FlagText.h"
#include "operations/PendingText.h"
#include "operations/RowObserver.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::web {

class TRowTable : public operations::TRowObserver {
public:
    // `input`: the text decoded, where most fields stand; it must outlive the table. `maxSize`:
    // the most memory the index may take; past it the table is given up (Stopped).
    TRowTable(std::string_view input, bool leftover, std::size_t maxSize);

    void Heading(std::span<const std::string> names,
                 std::span<const std::string> tableFields) override;
    void Row(std::size_t line, std::span<const std::string_view> fields,
             std::span<const operations::TDecodedField> decoded) override;

    // The table's lines, none when it was given up.
    std::size_t LineCount() const { return lineStarts_.size(); }
    // The lines that are headings, by their place among the lines.
    const std::vector<std::uint32_t>& Headings() const { return headings_; }
    // Lines `first` to `end` (not included), each with its LF.
    std::string Lines(std::size_t first, std::size_t end) const;

    bool Stopped() const { return stopped_; }
    // The fields of --table's table that the headings name, each once (any case), in the order
    // they came.
    const std::vector<std::string>& TableFields() const { return tableFields_; }

private:
    // Each cell is two words: a field's text, where it stands in the input (or in extra_, with
    // InExtra in its size), or a decoded field's value and the index of its column in columns_
    // (NullValue for NULL). Which cells of a row are decoded fields is its heading's (kinds_).
    static constexpr std::uint32_t InExtra = 0x80000000u;
    static constexpr std::uint32_t NullValue = 0xFFFFFFFFu;
    // A decoded column's flags, written as the decoder writes them: the catalogue's columns may
    // move once a column is added, so the table holds its own.
    struct TColumnText {
        explicit TColumnText(const catalogue::TStatusColumn& column)
            : Column(column), Text(Column) {}
        catalogue::TStatusColumn Column;
        operations::TFlagText Text;
    };

    std::uint32_t* NewCells(std::size_t count);
    void PutText(std::uint32_t* cell, std::string_view text);
    std::uint32_t ColumnOf(const operations::TFlagText* flags);
    void WriteCell(const std::uint32_t* cell, bool decoded, bool heading,
                   operations::TPendingText& out) const;

    std::string_view input_;
    bool leftover_;
    std::size_t maxSize_;
    bool stopped_ = false;
    std::vector<std::uint32_t> cells_; // the first cellCount_ words of it
    std::size_t cellCount_ = 0;
    std::vector<std::uint32_t> lineStarts_; // where each line's cells start in cells_
    std::vector<std::uint32_t> headings_;
    std::vector<std::vector<bool>> kinds_; // of each heading: which cells of its rows are decoded
    std::string extra_; // the fields that are not in the input as they are, the headings' names
    std::vector<const operations::TFlagText*> decodedBy_; // the decoder's text of columns_[i]
    std::vector<std::unique_ptr<TColumnText>> columns_;
    std::vector<std::string> names_;
    std::vector<std::size_t> headed_;          // the decoded fields of the last heading line
    std::vector<std::uint32_t> headedColumns_; // and their columns in columns_
    bool headingWritten_ = false;
    std::vector<std::string> tableFields_;
};

} // namespace quillmark::web
