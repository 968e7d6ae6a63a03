// decode over a result set, a line at a time: isql's or sqsh's output, a TSV grid copy or bcp
// file, a CSV export, or words (TLineDecoder). The heading names the fields; the fields decoded
// are --field's (a number or a name) or every one that --table's table has as a column. The
// output keeps the input's shape: an isql row is followed, per decoded field, by a tab and
// "NAME: flags" (one field: a tab and its flags, as in words); TSV and CSV get one column after
// each decoded one, "NAME flags"; in JSON one record a data row,
// {"line", "fields": {NAME: text...}, "decoded": {NAME: the decode --json document...}}.
// Memory holds at most a heading, a row's lines or a CSV record, each within MaxLineLength, and
// MaxDetectionLines lines while the shape is not known.
#pragma once

#include "catalogue/TCatalogueSet.h"
#include "catalogue/TStatusColumn.h"
#include "operations/CsvRecord.h"
#include "operations/FieldSurvey.h"
#include "operations/FlagText.h"
#include "operations/InputFormat.h"
#include "operations/IsqlLayout.h"
#include "operations/JsonLineWriter.h"
#include "operations/LineDecoder.h"
#include "operations/OutOfTypeCount.h"
#include "operations/PendingText.h"
#include "operations/RowObserver.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmark::operations {

struct TResultSetOptions {
    TInputFormat Format = TInputFormat::Detect;
    bool Leftover = false;
    bool Json = false;
    std::size_t FieldNumber = 0;                      // --field N
    std::string FieldName;                            // --field NAME, any case
    const catalogue::TStatusColumn* Column = nullptr; // what --field decodes; outlives the decoder
    // --table TABLE: the columns of TABLE in `Columns` (which outlives the decoder) that a
    // heading's fields name.
    std::string Table;
    const catalogue::TCatalogueSet* Columns = nullptr;
    // Of --table's columns, only those named here (any case) are decoded; empty: all of them.
    std::vector<std::string> Chosen;
    // Told of every heading and decoded row (not with Json); outlives the decoder.
    TRowObserver* Observer = nullptr;
    // An --input FILE, which then names the places of the messages: "FILE:7: ...", not "line 7:".
    std::string InputName;
};

// A message about the input, without the program's name: "line 7: ..." or "FILE:7: ...".
struct TInputReport {
    std::string Text;
    bool OfHeading = false; // a heading that cannot be read as asked (exit 2), not a row (exit 1)
    // The input has no heading for the field names asked for: the run is a usage error, and
    // nothing of the input was written, nor will be.
    bool NoHeading = false;
};

class TResultSetDecoder {
public:
    explicit TResultSetDecoder(TResultSetOptions options);
    ~TResultSetDecoder();

    // An input line (`number` from 1): what it gives is appended to `out`, and what is wrong
    // with it to Reports(); a row of several lines or a held-back line gives it later.
    void Line(std::string_view line, std::size_t number, TPendingText& out);
    // A VALUE of the command line (`number` from 1), read as words without --field read it.
    void Argument(std::string_view value, std::size_t number, TPendingText& out);
    // A line longer than MaxLineLength, which the front end could not hold.
    void LineNotRead(std::size_t number, TPendingText& out);
    // The input is over: what was held back.
    void Finish(TPendingText& out);

    // The reports so far, in input order; the front end takes them after each call.
    std::vector<TInputReport>& Reports() { return reports_; }

    // What the run may not have meant (see TLineDecoder::Notes), once the input is over.
    std::vector<std::string> Notes() const;

private:
    struct TColumnOutput;
    struct TSelected {
        std::size_t Index;
        TColumnOutput* Output;
        std::string Prefix = {}; // "\tNAME: ", before its flags after an isql row
    };
    enum class TRowShape { Isql, Tsv, Csv };

    void Decide(TInputFormat format);
    void Replay(TPendingText& out);
    void DetectLine(std::string_view line, std::size_t number, TPendingText& out);
    void WordsLine(std::string_view line, std::size_t number, TPendingText& out);
    void TsvLine(std::string_view line, std::size_t number, TPendingText& out);
    void IsqlLine(std::string_view line, std::size_t number, TPendingText& out);
    [[gnu::noinline]] bool DashLine(std::string_view line, std::size_t number, TPendingText& out);
    void EndHeading();
    [[gnu::noinline]] void RowTooLong(std::string_view line, TPendingText& out);
    void FlushRow(TPendingText& out);
    void TakeRow();
    void RowLine(std::string_view line, TPendingText& out);
    void IsqlRow(std::span<const std::string_view> lines, std::size_t first, TPendingText& out);
    [[gnu::noinline]] void MisfitRow(std::span<const std::string_view> lines, std::size_t first,
                                     TPendingText& out);
    void TableLine(std::span<const std::string_view> raw, std::span<const std::string_view> values,
                   std::string_view text, std::size_t first, TPendingText& out);
    void CsvLine(std::string_view line, std::size_t number, TPendingText& out);
    void EndCsvRecord(std::size_t number, TPendingText& out);

    void SelectFields(std::vector<std::string> names, std::size_t line);
    // Reads each decoded field of a row into cells_: true when one holds neither a number nor
    // NULL (in TSV and CSV also nothing). `dataLike` is set when one looks like a number or is
    // NULL.
    bool ReadCells(std::span<const std::string_view> values, TRowShape shape, bool& dataLike);
    // A row whose cells_ ReadCells read; `invalid` as it returned.
    void EmitRow(std::span<const std::string_view> values, std::span<const std::string_view> shown,
                 std::span<const std::string_view> raw, std::span<const std::string_view> lines,
                 std::size_t first, TRowShape shape, bool invalid, TPendingText& out);
    void AppendFlags(TColumnOutput& output, std::int32_t value, TPendingText& out);
    std::string_view Joined(std::span<const std::string_view> lines);
    std::string InvalidFields(std::span<const std::string_view> values,
                              std::span<const std::string_view> lines, std::size_t first);
    template <typename TAdded>
    void AppendRecord(std::span<const std::string_view> raw, TPendingText& out, TAdded added);
    void AppendHeaderRow(std::span<const std::string_view> raw, TPendingText& out);
    void PassThrough(std::string_view text, std::size_t first, TPendingText& out);
    void Observe(std::span<const std::string_view> shown, std::size_t first);
    void Remember(std::string_view line);
    void Report(std::size_t line, std::string text, bool ofHeading = false);
    std::string Where(std::size_t line) const;
    TColumnOutput& OutputOf(const catalogue::TStatusColumn& column);

    TResultSetOptions options_;
    TInputFormat format_;
    std::vector<std::string> held_; // while the shape is not known
    std::size_t heldFirst_ = 0;
    std::optional<TLineDecoder> words_;
    std::vector<std::pair<const catalogue::TStatusColumn*, std::unique_ptr<TColumnOutput>>>
        outputs_;
    std::vector<TInputReport> reports_;
    bool noHeading_ = false; // see TInputReport::NoHeading

    // The heading in force.
    std::vector<std::string> names_;
    std::vector<TSelected> selected_;
    std::size_t headingLine_ = 0;
    bool headingSeen_ = false;

    // isql
    std::optional<TIsqlLayout> layout_;
    std::vector<std::string> recent_; // the lines since the last data row: a heading's lines
    std::vector<TDashLine> dashes_;
    std::size_t dashesFirst_ = 0;
    // A wrapped row's lines so far, the first rowCount_ of its lines one after the other in
    // rowText_, and where each ends: copied at the cost of their bytes, in memory kept from row
    // to row.
    TPendingText rowText_{256};
    std::vector<std::size_t> rowEnds_; // the first rowCount_ of them
    std::size_t rowCount_ = 0;
    std::vector<std::string_view> rowViews_;
    std::size_t rowFirst_ = 0;
    std::optional<TFieldSurvey> survey_; // --field N over isql: which field held numbers
    std::string misfit_;                 // why the last row that did not fit its heading did not

    // TSV and CSV
    std::size_t fieldCount_ = 0;
    TCsvRecord csv_;
    std::size_t csvFirst_ = 0;

    struct TCell {
        std::optional<std::int32_t> Value; // none for NULL
        std::string_view Text;
    };
    std::vector<TCell> cells_;             // scratch of a row's decoded fields
    std::vector<TDecodedField> observed_;  // the same for the observer
    std::vector<std::string_view> values_; // scratch of a row's fields
    std::vector<std::string_view> raw_;
    std::string scratch_;
    TPendingText cell_{256}; // one decoded field's flags, for CSV quoting
    std::size_t lines_ = 0;
    std::size_t dataRows_ = 0;
    TOutOfTypeCount outOfType_;
};

} // namespace quillmark::operations
