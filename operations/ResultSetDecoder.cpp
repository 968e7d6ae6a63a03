/*
 * Reads a result set line by line and writes it back with the flags of its status values added, as
 * text or as JSON lines. Line hands each line to the reader of the current shape; while that is
 * undecided, lines are held and later replayed through Line. isql lines gather into rows and CSV
 * lines into records; SelectFields turns the heading into selected_, ReadCells fills cells_ in
 * step with it, and EmitRow writes from both. Finish must follow the last line, or lines still
 * held, an open row or an open record are not written.
 */
#include "operations/ResultSetDecoder.h"

#include "decode/StrToInt.h"
#include "operations/Blanks.h"
#include "operations/DetectFormat.h"
#include "operations/FieldRule.h"
#include "operations/InputLines.h"
#include "operations/JsonWriter.h"
#include "operations/RecentTexts.h"
#include "operations/ShortNumber.h"
#include "operations/ValueDecode.h"
#include "text/AsciiCase.h"
#include "text/MessageQuote.h"
#include "text/Suggestion.h"

#include <algorithm>

namespace quillmark::operations {

// What decoding one column needs, made once and shared by the fields that decode it. Recent is
// kept per column because the same number stands for other flags in another one; Leftover and the
// shape do not change between rows, so a value's text does not either.
struct TResultSetDecoder::TColumnOutput {
    TColumnOutput(const catalogue::TStatusColumn& column, bool json) : Text(column) {
        if (json)
            Json.emplace(column);
        for (const catalogue::TStatusFlag& flag : column.Flags)
            if (flag.Description.find_first_of("\"\r\n") != std::string::npos)
                PlainCsv = false;
    }
    TFlagText Text;
    // No description holds a quote or a line break: the flags need CSV's quotes only for the
    // comma that joins them.
    bool PlainCsv = true;
    // Filled only for JSON output; EmitRow dereferences it there without a look.
    std::optional<TJsonLineWriter> Json;
    // The flags as the rows are written (one shape a run), of the values seen lately.
    TRecentTexts Recent;
};

namespace {

// Adds to `fields` without clearing it, and the views point into `line`. A line with n tabs gives
// n + 1 fields: a, two tabs and b give a, an empty field and b, and an empty line gives one empty
// field.
void SplitAtTabs(std::string_view line, std::vector<std::string_view>& fields) {
    for (std::size_t begin = 0;;) {
        const std::size_t end = line.find('\t', begin);
        fields.push_back(line.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos)
            return;
        begin = end + 1;
    }
}

// The room is made ready first, so PutJsonString writes straight into the output; the end it
// returns becomes the end of the text.
void AppendJsonString(TPendingText& out, std::string_view text) {
    out.Advance(PutJsonString(out.Room(JsonStringRoom(text)), text));
}

std::string FieldList(std::span<const std::string> names) {
    return text::ListedNames(names, "the heading");
}

} // namespace

TResultSetDecoder::TResultSetDecoder(TResultSetOptions options)
    : options_(std::move(options)), format_(options_.Format) {
    // Nothing to find in a heading: each line is a value, as it always was.
    if (format_ == TInputFormat::Detect && options_.FieldNumber == 0 &&
        options_.FieldName.empty() && options_.Table.empty())
        format_ = TInputFormat::Words;
    // A shape known from the start is set up before the first line. With Detect nothing is set up
    // yet: DetectLine or Replay calls Decide later.
    if (format_ != TInputFormat::Detect)
        Decide(format_);
}

TResultSetDecoder::~TResultSetDecoder() = default;

// Looks a column up by its address, not its name. An output once made is kept, so the texts in
// Recent outlast a change of heading.
TResultSetDecoder::TColumnOutput&
TResultSetDecoder::OutputOf(const catalogue::TStatusColumn& column) {
    // A heading names a few columns: a look along them beats a tree.
    for (const auto& [known, output] : outputs_)
        if (known == &column)
            return *output;
    // The list holds pointers, so the addresses that selected_ keeps stay good when it grows.
    outputs_.emplace_back(&column, std::make_unique<TColumnOutput>(column, options_.Json));
    return *outputs_.back().second;
}

std::string TResultSetDecoder::Where(std::size_t line) const {
    return options_.InputName.empty() ? "line " + std::to_string(line)
                                      : options_.InputName + ":" + std::to_string(line);
}

void TResultSetDecoder::Report(std::size_t line, std::string text, bool ofHeading) {
    reports_.push_back({Where(line) + ": " + std::move(text), ofHeading});
}

void TResultSetDecoder::Decide(TInputFormat format) {
    format_ = format;
    if (format == TInputFormat::Words) {
        if (!options_.FieldName.empty() || !options_.Table.empty()) {
            // A name or a table needs a heading, and words have none. The lines were held
            // back: nothing is written.
            const std::string asked = options_.FieldName.empty() ? "--table " + options_.Table
                                                                 : "--field " + options_.FieldName;
            reports_.push_back({asked + " names a field of a heading, and the input has none "
                                        "(isql, TSV or CSV; see --format): give a field number",
                                true, true});
            // From here Line drops what it is given, the held lines about to be replayed included.
            noHeading_ = true;
        } else
            words_.emplace(*options_.Column, TLineDecodeOptions{options_.Leftover, options_.Json,
                                                                options_.FieldNumber});
    }
    // Made only where the field is chosen by number: IsqlLine shows it the lines, and Notes asks
    // for its note when no row was decoded.
    if (format == TInputFormat::Isql && options_.FieldNumber != 0)
        survey_.emplace(options_.FieldNumber);
}

void TResultSetDecoder::Line(std::string_view line, std::size_t number, TPendingText& out) {
    if (noHeading_)
        return;
    ++lines_;
    switch (format_) {
    case TInputFormat::Detect:
        DetectLine(line, number, out);
        return;
    case TInputFormat::Words:
        WordsLine(line, number, out);
        return;
    case TInputFormat::Isql:
        IsqlLine(line, number, out);
        return;
    case TInputFormat::Tsv:
        TsvLine(line, number, out);
        return;
    case TInputFormat::Csv:
        CsvLine(line, number, out);
        return;
    }
}

// Each shape's line in a function of its own: Line, for every line, stays a switch.
void TResultSetDecoder::WordsLine(std::string_view line, std::size_t number, TPendingText& out) {
    if (!words_)
        PassThrough(line, number, out);
    else if (!words_->Decode(line, TLineSource::InputLine, number, out))
        reports_.push_back(
            {words_->InvalidLineMessage(line, TLineSource::InputLine, number), false});
}

void TResultSetDecoder::TsvLine(std::string_view line, std::size_t number, TPendingText& out) {
    raw_.clear();
    SplitAtTabs(line, raw_);
    TableLine(raw_, raw_, line, number, out); // the decoded fields lose their spaces in ReadCells
}

// Goes straight to words_, so the shape must already be Words, with no field name or table asked
// for.
void TResultSetDecoder::Argument(std::string_view value, std::size_t number, TPendingText& out) {
    if (!words_->Decode(value, TLineSource::Argument, number, out))
        reports_.push_back(
            {words_->InvalidLineMessage(value, TLineSource::Argument, number), false});
}

void TResultSetDecoder::DetectLine(std::string_view line, std::size_t number, TPendingText& out) {
    // The replay numbers held line i as heldFirst_ + i, which is right only while the held lines
    // follow one another without a gap. LineNotRead keeps to this by calling Replay before it goes
    // on.
    if (held_.empty())
        heldFirst_ = number;
    held_.emplace_back(line);
    // The false says that more lines may come, so Undecided is an answer and the line just waits.
    const TDetection detection = DetectFormat(held_, false);
    if (detection == TDetection::Undecided)
        return;
    static constexpr TInputFormat Formats[] = {TInputFormat::Detect, TInputFormat::Words,
                                               TInputFormat::Isql, TInputFormat::Tsv,
                                               TInputFormat::Csv};
    // The table is indexed by the detection's number, so its order must follow TDetection. Decide
    // has to come before the loop: with format_ still Detect, Line would hold the same lines
    // again.
    Decide(Formats[static_cast<int>(detection)]);
    std::vector<std::string> held = std::move(held_);
    held_.clear();
    --lines_;
    for (std::size_t i = 0; i < held.size(); ++i)
        Line(held[i], heldFirst_ + i, out);
}

// isql: a dash line goes with those before it, which were passed through as lines of text, and
// after the last of them the heading is read; until then a line is text, after it a row of the
// heading's k lines.
void TResultSetDecoder::IsqlLine(std::string_view line, std::size_t number, TPendingText& out) {
    if (survey_)
        survey_->Line(line);
    // A line with the indent of a row's next line goes on the row: no dash line has it.
    if (rowCount_ > 0 && layout_->Indents(rowCount_) && layout_->HasIndent(rowCount_, line)) {
        RowLine(line, out);
        return;
    }
    // Most lines are rows, and most rows are known by their first byte: one look instead of a
    // look for each kind of line that is no row.
    const bool rowLike = StartsAlphanumeric(line);
    if (!rowLike && DashLine(line, number, out))
        return;
    // This line is the first after a run of dash lines, so the number of heading lines is now
    // known. The layout must be replaced before the line is read, or it would be cut by the old
    // one.
    if (!dashes_.empty())
        EndHeading();
    // Without a layout there are no rows yet, or the last dash lines had no heading. The row in
    // hand goes out first to keep the input's order, and the line is remembered since it may
    // belong to the next heading.
    if (!layout_ || (!rowLike && (IsBlankLine(line) || IsRowCountLine(line)))) {
        FlushRow(out);
        PassThrough(line, number, out);
        Remember(line);
        return;
    }
    const std::size_t k = layout_->LineCount();
    // An unwrapped row is cut where it stands, with no copy into rowText_.
    if (k == 1) {
        IsqlRow({&line, 1}, number, out);
        return;
    }
    // A continuation line carries isql's indent where its heading line had one.
    const bool continues =
        rowCount_ > 0 && (!layout_->Indents(rowCount_) || layout_->HasIndent(rowCount_, line));
    // A line that does not go on the row starts a new one. The row in hand then goes out with
    // fewer lines than its heading, and IsqlRow reports it if it looks like data. With no row in
    // hand FlushRow does nothing.
    if (!continues) {
        FlushRow(out);
        rowFirst_ = number;
    }
    RowLine(line, out);
}

// True for a dash line, which goes with the heading above it. Out of line: IsqlLine, for every
// line, then holds no dash line of its own.
bool TResultSetDecoder::DashLine(std::string_view line, std::size_t number, TPendingText& out) {
    std::optional<TDashLine> dashes = ReadDashLine(line);
    if (!dashes)
        return false;
    // The row in hand belongs to the heading before this one, and IsqlRow cuts it by layout_, so
    // it must go out before EndHeading replaces that.
    FlushRow(out);
    if (dashes_.empty())
        dashesFirst_ = number;
    dashes_.push_back(std::move(*dashes));
    PassThrough(line, number, out);
    return true;
}

// The next line of the row in hand.
void TResultSetDecoder::RowLine(std::string_view line, TPendingText& out) {
    // rowText_ holds the lines without their LFs, and rowCount_ stands for the LFs the joined row
    // would have. Two kept lines of 80 bytes and a third of 80 make 160 + 2 + 80 = 242.
    const std::size_t held = rowText_.Size() + rowCount_ + line.size(); // joined by LF
    if (held > MaxLineLength) {
        RowTooLong(line, out);
        return;
    }
    // rowCount_ counts the lines kept, without this one: a row of 3 lines is whole when its third
    // comes with rowCount_ at 2.
    if (rowCount_ + 1 == layout_->LineCount()) {
        // The row's last line is read where it stands; only those before it were kept.
        TakeRow();
        rowViews_.push_back(line);
        IsqlRow(rowViews_, rowFirst_, out);
        return;
    }
    rowText_ += line;
    // rowEnds_ grows to the longest row and its entries are then written over, so rowCount_, not
    // its size, says how many of them count.
    if (rowEnds_.size() == rowCount_)
        rowEnds_.emplace_back();
    rowEnds_[rowCount_++] = rowText_.Size();
}

// Out of line, so that RowLine, for every line of a wrapped row, stays small.
void TResultSetDecoder::RowTooLong(std::string_view line, TPendingText& out) {
    const std::size_t number = rowFirst_ + rowCount_;
    FlushRow(out);
    Report(number, "the row's lines are longer than " + std::string(MaxLineLengthText) +
                       " together: not a row");
    PassThrough(line, number, out);
}

// Sends on a row that has fewer lines than its heading; a whole one does not wait here, as RowLine
// passes it on together with its last line.
void TResultSetDecoder::FlushRow(TPendingText& out) {
    if (rowCount_ == 0)
        return;
    TakeRow();
    IsqlRow(rowViews_, rowFirst_, out);
}

// The lines kept of the row in hand into rowViews_; the next row starts anew.
void TResultSetDecoder::TakeRow() {
    rowViews_.resize(rowCount_);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < rowCount_; ++i) {
        // Each line begins where the one before it ended: ends of 5 and 9 give the bytes from 0 up
        // to 5 and from 5 up to 9.
        rowViews_[i] = {rowText_.Data() + begin, rowEnds_[i] - begin};
        begin = rowEnds_[i];
    }
    // The views stay valid: the text is only written over by the next row's lines.
    rowText_.Clear();
    rowCount_ = 0;
}

// Keeps lines that went through as text, newest last, for EndHeading to take its heading from.
// DashLine adds none of its own, so the newest line here is the one above the dashes.
void TResultSetDecoder::Remember(std::string_view line) {
    if (recent_.size() == MaxDetectionLines)
        recent_.erase(recent_.begin()); // past a heading's most lines: the oldest is none of it
    recent_.emplace_back(line);
}

void TResultSetDecoder::EndHeading() {
    const std::size_t count = dashes_.size();
    // Dropped before the checks: if they fail, the old layout must not cut the rows that follow.
    layout_.reset();
    // The size is tested first because the iterator would otherwise step back past the start of
    // recent_. Only the last `count` lines are looked at for a blank one; older text may have
    // some.
    if (recent_.size() < count || std::any_of(recent_.end() - static_cast<std::ptrdiff_t>(count),
                                              recent_.end(), IsBlankLine)) {
        Report(dashesFirst_,
               count == 1 ? "a dash line with no heading above it: its rows are passed through"
                          : "dash lines with no heading of as many lines above them: their rows "
                            "are passed through",
               true);
        selected_.clear();
        names_.clear();
        dashes_.clear();
        return;
    }
    const std::vector<std::string> heading(recent_.end() - static_cast<std::ptrdiff_t>(count),
                                           recent_.end());
    std::string fault;
    layout_.emplace(heading, dashes_, fault);
    const std::size_t first = dashesFirst_ - count;
    if (fault.empty()) {
        SelectFields(layout_->Names(), first);
    } else {
        Report(first,
               fault + " (line " + std::to_string(dashesFirst_) + "): its rows are passed through",
               true);
        // After a fault layout_ is still filled, and it is the empty selected_ that lets the rows
        // through: ReadCells then finds nothing like data, and IsqlRow passes the lines on and
        // remembers them. With headingSeen_ false the next heading is read anew.
        selected_.clear();
        names_.clear();
        headingSeen_ = false;
    }
    // Both are used up. With dashes_ left as it is, the next line would make IsqlLine end the same
    // heading again.
    dashes_.clear();
    recent_.clear();
}

// Fills selected_ by the first of three that applies: the field number, the field name, the table.
// Where nothing can be chosen selected_ stays empty, which is what makes the rows pass through.
// The entries are in rising order of Index, and AppendRecord relies on that.
void TResultSetDecoder::SelectFields(std::vector<std::string> names, std::size_t line) {
    // isql repeats its heading every -h rows: the same heading reads the same, once.
    if (headingSeen_ && names == names_) {
        // Only the line moves on, for messages that point at the heading. The fields chosen stay,
        // and a problem reported for the first copy is not reported again.
        headingLine_ = line;
        return;
    }
    headingSeen_ = true;
    names_ = std::move(names);
    headingLine_ = line;
    selected_.clear();
    // Gives indexes from 0 in the heading's order, with the case of letters ignored. An empty name
    // finds nothing, so two fields without a name do not count as one name given twice.
    const auto named = [&](std::string_view name) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (!name.empty() && text::EqualsIgnoringCase(names_[i], name))
                found.push_back(i);
        return found;
    };
    // Reads found[0] and found[1], so it needs at least two; a third is not mentioned. Indexes 0
    // and 2 are shown as fields 1 and 3.
    const auto twice = [&](std::string_view name, std::span<const std::size_t> found) {
        Report(line,
               "the heading names " + text::QuoteForMessage(name) + " twice (fields " +
                   std::to_string(found[0] + 1) + " and " + std::to_string(found[1] + 1) +
                   "): its rows are passed through",
               true);
    };
    // With a table the observer is told further down, once tableFields is known. If a field to be
    // decoded is named twice, the function returns before that call.
    if (options_.Observer && options_.Table.empty())
        options_.Observer->Heading(names_, {});
    // The number counts from 1 and Index from 0, so field 3 has Index 2; 0 means that no number
    // was given. This branch and the next need options_.Column set, while the table takes its
    // columns from options_.Columns.
    if (options_.FieldNumber != 0) {
        if (options_.FieldNumber <= names_.size())
            selected_.push_back({options_.FieldNumber - 1, &OutputOf(*options_.Column)});
        else if (format_ != TInputFormat::Isql) // isql's note says which field held numbers
            Report(line,
                   "no field " + std::to_string(options_.FieldNumber) + ": the heading has " +
                       std::to_string(names_.size()) + " (" + FieldList(names_) +
                       "): its rows are passed through",
                   true);
        return;
    }
    if (!options_.FieldName.empty()) {
        const std::vector<std::size_t> found = named(options_.FieldName);
        if (found.empty())
            Report(line,
                   "no field " + text::QuoteForMessage(options_.FieldName) +
                       " in the heading: its fields are " + FieldList(names_) +
                       "; its rows are passed through",
                   true);
        else if (found.size() > 1)
            twice(options_.FieldName, found);
        else
            selected_.push_back({found[0], &OutputOf(*options_.Column)});
        return;
    }
    // Gathered in a local list, so that a name found twice can return with selected_ still empty
    // instead of half filled.
    std::vector<TSelected> selected;
    std::vector<std::string> tableFields;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const catalogue::TStatusColumn* column = options_.Columns->Find(options_.Table, names_[i]);
        if (!column)
            continue;
        // Added before the look at Chosen, so the observer also learns of the table's fields that
        // were not chosen. An empty Chosen leaves none out.
        tableFields.push_back(names_[i]);
        if (!options_.Chosen.empty() && std::none_of(options_.Chosen.begin(), options_.Chosen.end(),
                                                     [&](const std::string& name) {
                                                         return text::EqualsIgnoringCase(name,
                                                                                         names_[i]);
                                                     }))
            continue;
        // Tested only for fields about to be decoded: a double name elsewhere in the heading does
        // no harm.
        const std::vector<std::size_t> found = named(names_[i]);
        if (found.size() > 1) {
            twice(names_[i], found);
            return;
        }
        selected.push_back({i, &OutputOf(*column)});
    }
    if (selected.empty())
        Report(line,
               "no field of the heading is a column of " + options_.Table +
                   " that can be decoded: its fields are " + FieldList(names_) +
                   "; its rows are passed through",
               true);
    // Made once per heading, for isql rows with several decoded fields: a field called status gets
    // a tab and "status: ".
    for (TSelected& field : selected)
        field.Prefix = "\t" + names_[field.Index] + ": ";
    selected_ = std::move(selected);
    if (options_.Observer)
        options_.Observer->Heading(names_, tableFields);
}

// A row ends in one of three ways. Without a value that looks like data it is text and passes
// through; data that does not fit the heading is reported; the rest goes to EmitRow. Text is
// sorted out first, so that messages between the rows do not bring reports of a misfit.
void TResultSetDecoder::IsqlRow(std::span<const std::string_view> lines, std::size_t first,
                                TPendingText& out) {
    values_.clear();
    bool fits = true;
    // A line that does not fit does not end the loop, as ReadCells still needs the values of the
    // others to tell data from text.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!layout_->Cut(i, lines[i], values_, misfit_))
            fits = false;
    // Only the fields that are shown lose their padding: a row's other fields cost nothing more.
    if (options_.Json)
        for (std::string_view& value : values_)
            value = IsqlValue(value);
    bool dataLike = false;
    const bool invalid = ReadCells(values_, TRowShape::Isql, dataLike);
    if (!dataLike) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            PassThrough(lines[i], first + i, out);
            // The heading of a next result set comes through here too, since the old layout still
            // holds; EndHeading must find it in recent_.
            Remember(lines[i]);
        }
        return;
    }
    if (lines.size() < layout_->LineCount() || !fits) {
        MisfitRow(lines, first, out);
        return;
    }
    // The empty list is `raw`, which only AppendRecord reads, and isql rows do not get there.
    EmitRow(values_, values_, {}, lines, first, TRowShape::Isql, invalid, out);
}

// A data row that does not fit its heading: reported and passed through. Out of line, so that
// the rows that fit, the most of them, make no room for its message.
void TResultSetDecoder::MisfitRow(std::span<const std::string_view> lines, std::size_t first,
                                  TPendingText& out) {
    // A row that is short of lines is reported as such, even if one of those it has does not fit
    // either.
    std::string fault = lines.size() < layout_->LineCount()
                            ? "the row has " + std::to_string(lines.size()) + " of the " +
                                  std::to_string(layout_->LineCount()) +
                                  " lines of its heading (line " + std::to_string(headingLine_) +
                                  ")"
                            : "the row does not fit its heading (line " +
                                  std::to_string(headingLine_) + "): " + misfit_;
    fault += ": not decoded";
    Report(first, fault);
    if (options_.Json) {
        TJsonLineWriter::Invalid(first, Joined(lines), fault, out);
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out += lines[i];
            out += '\n';
        }
    }
}

// Fills cells_[s] for selected_[s] and judges the row. One number or NULL is enough to make it
// data, while one value that is neither makes it invalid. With 12 and an empty value an isql row
// is data and invalid; a TSV row is data and valid, with the second cell left undecoded.
// `dataLike` is only ever raised here, so the caller must start it at false.
bool TResultSetDecoder::ReadCells(std::span<const std::string_view> values, TRowShape shape,
                                  bool& dataLike) {
    cells_.resize(selected_.size());
    bool invalid = false;
    for (std::size_t s = 0; s < selected_.size(); ++s) {
        const std::size_t index = selected_[s].Index;
        TCell& cell = cells_[s];
        // Most values are short numbers, read at once; the rest the long way.
        if (index < values.size())
            if (const std::optional<TShortNumber> number = ReadShortNumber(values[index])) {
                cell = {number->Value, number->Text};
                dataLike = true;
                continue;
            }
        // A row shorter than its heading gives an empty value here, not a read past the end.
        const std::string_view value =
            index < values.size() ? decode::WithoutPadding(values[index]) : std::string_view();
        // The whole cell is set because cells_ is used again for each row: a Value left from the
        // row before would be decoded for this one.
        cell = {std::nullopt, value};
        dataLike = dataLike || LooksLikeNumber(value) || value == "NULL";
        // NULL, or an empty field of TSV or CSV, holds no number but is no fault, so the cell
        // stays without a Value. An empty isql value goes on to be invalid.
        if (value == "NULL" || (value.empty() && shape != TRowShape::Isql))
            continue;
        if (!value.empty())
            if (const auto number = decode::TryStrToInt(value)) {
                cell.Value = *number;
                continue;
            }
        invalid = true;
    }
    return invalid;
}

// Reports each decoded field of the row that holds no value, and returns the first report.
std::string TResultSetDecoder::InvalidFields(std::span<const std::string_view> values,
                                             std::span<const std::string_view> lines,
                                             std::size_t first) {
    // Call this only when ReadCells found the same row invalid. The tests below pick the same
    // cells as it did, so there is a problem to return at the end; for a valid row there would be
    // none to dereference.
    std::optional<std::string> firstProblem;
    for (std::size_t s = 0; s < selected_.size(); ++s) {
        if (cells_[s].Value || cells_[s].Text == "NULL")
            continue;
        const std::size_t index = selected_[s].Index;
        const std::string_view value =
            index < values.size() ? decode::WithoutPadding(values[index]) : std::string_view();
        if (value.empty() && format_ != TInputFormat::Isql)
            continue;
        std::string problem =
            value.empty()
                ? "no value for " + names_[index] + " (the row is shorter than its heading)"
                : "Please enter valid data: field " + std::to_string(index + 1) + " (" +
                      names_[index] + ") " + text::QuoteWhole(value) +
                      " is not a valid number in " + text::QuoteWhole(Joined(lines));
        Report(first, problem);
        // Each problem is reported, but the row's JSON record holds one, the first. Report was
        // given a copy, so the text can be moved from here.
        if (!firstProblem)
            firstProblem = std::move(problem);
    }
    return *firstProblem;
}

// A row's text: its one line, or its lines joined by LF (in scratch_).
std::string_view TResultSetDecoder::Joined(std::span<const std::string_view> lines) {
    // One line is returned without a copy. For more, the view points into scratch_ and holds only
    // until that is next written.
    if (lines.size() == 1)
        return lines[0];
    scratch_.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            scratch_ += '\n';
        scratch_ += lines[i];
    }
    return scratch_;
}

// `raw` is what is counted and written back, `values` what is read; TSV gives one list for both.
// The first line that is not blank settles the names and the number of fields for the rest of the
// input.
void TResultSetDecoder::TableLine(std::span<const std::string_view> raw,
                                  std::span<const std::string_view> values, std::string_view text,
                                  std::size_t first, TPendingText& out) {
    if (IsBlankLine(text)) {
        PassThrough(text, first, out);
        return;
    }
    if (!headingSeen_) {
        // A bcp -c file has no header: with --field N its first row has a number there.
        const std::size_t n = options_.FieldNumber;
        fieldCount_ = raw.size();
        if (n != 0 && n <= values.size() &&
            LooksLikeNumber(decode::WithoutPadding(values[n - 1]))) {
            // The fields are named 1, 2, 3 and so on, and there is no return on this path: the
            // line is data and is decoded below like the rows after it.
            std::vector<std::string> numbers;
            for (std::size_t i = 0; i < values.size(); ++i)
                numbers.push_back(std::to_string(i + 1));
            SelectFields(std::move(numbers), first);
        } else {
            std::vector<std::string> names;
            for (const std::string_view value : values)
                names.emplace_back(decode::WithoutPadding(value));
            SelectFields(std::move(names), first);
            // Only text output with a field to decode gets a wider heading, one name for each
            // added field, to stay in line with its rows.
            if (options_.Json)
                PassThrough(text, first, out);
            else if (selected_.empty()) {
                out += text;
                out += '\n';
            } else
                AppendHeaderRow(raw, out);
            return;
        }
    }
    // A field missing or too many may have shifted the values under other names, so the row is not
    // decoded even if the wanted field is there.
    if (raw.size() != fieldCount_) {
        const std::string fault = "the row has " + std::to_string(raw.size()) +
                                  (raw.size() == 1 ? " field" : " fields") + ", its header (line " +
                                  std::to_string(headingLine_) + ") " +
                                  std::to_string(fieldCount_) + ": not decoded";
        Report(first, fault);
        if (options_.Json) {
            TJsonLineWriter::Invalid(first, text, fault, out);
        } else {
            out += text;
            out += '\n';
        }
        return;
    }
    if (selected_.empty()) {
        PassThrough(text, first, out);
        return;
    }
    const TRowShape shape = format_ == TInputFormat::Csv ? TRowShape::Csv : TRowShape::Tsv;
    bool dataLike = false;
    const bool invalid = ReadCells(values, shape, dataLike);
    EmitRow(values,
            format_ == TInputFormat::Csv ? std::span<const std::string_view>(csv_.Values()) : raw,
            raw, {&text, 1}, first, shape, invalid, out);
}

void TResultSetDecoder::CsvLine(std::string_view line, std::size_t number, TPendingText& out) {
    // With no record open a blank line is just passed through; within one it belongs to the record
    // and must go to Add. csvFirst_ stays at the record's first line, which is where reports
    // point.
    if (csv_.Empty()) {
        if (IsBlankLine(line)) {
            PassThrough(line, number, out);
            return;
        }
        csvFirst_ = number;
    }
    const TCsvRecord::TState state = csv_.Add(line);
    if (state == TCsvRecord::TState::Open)
        return;
    if (state == TCsvRecord::TState::Fault) {
        EndCsvRecord(number, out);
        return;
    }
    const std::string_view text = csv_.Text();
    raw_.clear();
    for (const TPlace place : csv_.Places())
        raw_.push_back(text.substr(place.Begin, place.End - place.Begin));
    // The values as they are: the decoded ones lose their spaces in ReadCells.
    TableLine(raw_, csv_.Values(), text, csvFirst_, out);
    // Only now, as raw_ holds views into the record's text. Without it the next line would be
    // added to this record.
    csv_.Clear();
}

// A record that cannot be read: reported, and its text passed through.
void TResultSetDecoder::EndCsvRecord(std::size_t number, TPendingText& out) {
    (void)number;
    // Expects csv_ to have its fault by now: the callers come here after Add refused a line or
    // after EndOfInput.
    Report(csvFirst_, csv_.Fault() + ": not decoded");
    if (options_.Json) {
        TJsonLineWriter::Invalid(csvFirst_, csv_.Text(), csv_.Fault() + ": not decoded", out);
    } else {
        out += csv_.Text();
        out += '\n';
    }
    csv_.Clear();
}

// A TSV or CSV record as it came, with one field after each decoded one, which `added(s)`
// writes for selected_[s].
template <typename TAdded>
void TResultSetDecoder::AppendRecord(std::span<const std::string_view> raw, TPendingText& out,
                                     TAdded added) {
    const char separator = format_ == TInputFormat::Csv ? ',' : '\t';
    // `next` walks selected_ in step with the fields, which needs rising indexes: an entry out of
    // order would hold up those after it. For fields a, b, c with Index 1 selected the record is
    // a, b, the added field, c.
    std::size_t next = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (i > 0)
            out += separator;
        out += raw[i];
        if (next < selected_.size() && selected_[next].Index == i) {
            // The separator is written even where `added` writes nothing, as for NULL, so each row
            // has as many fields as the heading.
            out += separator;
            added(next++);
        }
    }
    out += '\n';
}

void TResultSetDecoder::AppendHeaderRow(std::span<const std::string_view> raw, TPendingText& out) {
    AppendRecord(raw, out, [&](std::size_t s) {
        // A field called status gets a neighbour called "status flags". For CSV the name goes
        // through AppendCsvField, since it may hold a comma or a quote.
        const std::string name = names_[selected_[s].Index] + " flags";
        if (format_ == TInputFormat::Csv) {
            std::string quoted;
            AppendCsvField(name, quoted);
            out += quoted;
        } else {
            out += name;
        }
    });
}

// Writes the row whose cells ReadCells has just put into cells_. `values` serve the messages,
// `shown` the JSON and the observer, `raw` the TSV and CSV records, and `lines` are the row as it
// came. A refused row is dealt with first; what follows may take each cell as a number, a NULL or
// an empty field.
void TResultSetDecoder::EmitRow(std::span<const std::string_view> values,
                                std::span<const std::string_view> shown,
                                std::span<const std::string_view> raw,
                                std::span<const std::string_view> lines, std::size_t first,
                                TRowShape shape, bool invalid, TPendingText& out) {
    const TCell* cell = cells_.data();
    // Done before the refusal, so the numbers of a refused row count as well. The place is given
    // as a function, which saves making its text for each value.
    for (std::size_t s = 0; s < selected_.size(); ++s)
        if (cell[s].Value)
            outOfType_.Add(selected_[s].Output->Text.Column(), *cell[s].Value,
                           [&] { return Where(first); });
    std::optional<std::string> error;
    if (invalid)
        error = InvalidFields(values, lines, first);
    // One bad field refuses the whole row: its good fields are not decoded, and dataRows_ does not
    // rise.
    if (error) {
        if (options_.Json) {
            TJsonLineWriter::Invalid(first, Joined(lines), *error, out);
        } else if (!(shape == TRowShape::Isql && selected_.size() == 1)) {
            // One field of isql output keeps decode's way: the refused line is in its message.
            for (const std::string_view line : lines) {
                out += line;
                out += '\n';
            }
        }
        return;
    }
    ++dataRows_;
    // A row of data parts the text above it from any heading below. If those lines were kept,
    // later dash lines could take them for their heading.
    if (!recent_.empty())
        recent_.clear();
    if (options_.Observer && !options_.Json)
        Observe(shown, first);
    if (options_.Json) {
        out += "{\"line\":";
        out += std::to_string(first);
        out += ",\"fields\":{";
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (i > 0)
                out += ',';
            // A field without a name gets its number as the key, so the third is "3" and two such
            // fields do not share an empty key.
            AppendJsonString(out, names_[i].empty() ? std::to_string(i + 1) : names_[i]);
            out += ':';
            AppendJsonString(out, i < shown.size() ? shown[i] : std::string_view());
        }
        out += "},\"decoded\":{";
        for (std::size_t s = 0; s < selected_.size(); ++s) {
            if (s > 0)
                out += ',';
            AppendJsonString(out, names_[selected_[s].Index]);
            out += ':';
            const TJsonLineWriter& json = *selected_[s].Output->Json;
            if (cell[s].Value)
                json.DecodedObject(cell[s].Text, *cell[s].Value, options_.Leftover, out);
            else
                json.NullObject(cell[s].Text, out);
        }
        out += "}}\n";
        return;
    }
    if (shape == TRowShape::Isql) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The LF goes between the lines and not after the last one, because the flags are
            // added to the row's last line.
            if (i > 0)
                out += '\n';
            out += lines[i];
        }
        if (selected_.size() == 1) {
            // One field: decode's one-line form, a NULL passed through as it always was.
            if (cell[0].Value) {
                out += '\t';
                AppendFlags(*selected_[0].Output, *cell[0].Value, out);
            }
        } else {
            // With several fields each is written with its name, a NULL too, which then has
            // nothing after it.
            for (std::size_t s = 0; s < selected_.size(); ++s) {
                out += selected_[s].Prefix;
                if (cell[s].Value)
                    AppendFlags(*selected_[s].Output, *cell[s].Value, out);
            }
        }
        out += '\n';
        return;
    }
    AppendRecord(raw, out, [&](std::size_t s) {
        if (!cell[s].Value)
            return;
        TColumnOutput& output = *selected_[s].Output;
        if (shape == TRowShape::Tsv) {
            AppendFlags(output, *cell[s].Value, out);
            return;
        }
        // What is kept is the finished CSV field, quotes included, so a value seen again needs no
        // new look for a comma.
        output.Recent.Append(*cell[s].Value, out, [&](TPendingText& field) {
            if (output.PlainCsv) {
                // The opening quote is written before it is known to be needed, because putting it
                // in later would mean moving the text. With a comma in the flags the closing quote
                // follows; without one the opening quote is taken out again.
                const std::size_t quote = field.Size();
                field += '"';
                output.Text.Append(*cell[s].Value, options_.Leftover, field);
                const std::string_view flags = field.Text().substr(quote + 1);
                if (std::find(flags.begin(), flags.end(), ',') != flags.end())
                    field += '"';
                else
                    field.Erase(quote);
            } else {
                // Here quotes within the text may need escaping, which a pair around it does not
                // do, so the flags are built aside and AppendCsvField does the quoting.
                cell_.Clear();
                output.Text.Append(*cell[s].Value, options_.Leftover, cell_);
                scratch_.clear();
                AppendCsvField(cell_.Text(), scratch_);
                field += scratch_;
            }
        });
    });
}

// The flags of a value as isql rows and TSV have them.
void TResultSetDecoder::AppendFlags(TColumnOutput& output, std::int32_t value, TPendingText& out) {
    // Recent keeps one form per value. CSV rows fill it with quoted text in EmitRow, so a CSV run
    // must not come through here.
    output.Recent.Append(value, out, [&](TPendingText& flags) {
        output.Text.Append(value, options_.Leftover, flags);
    });
}

// The views in `shown` point into text that later rows write over, so an observer has to copy what
// it wants to keep. A cell without a number is passed on without a value.
void TResultSetDecoder::Observe(std::span<const std::string_view> shown, std::size_t first) {
    observed_.clear();
    for (std::size_t s = 0; s < selected_.size(); ++s)
        observed_.push_back({selected_[s].Index, &selected_[s].Output->Text, cells_[s].Value});
    options_.Observer->Row(first, shown, observed_);
}

// In JSON output the text gets a record of its own, since a bare line would break the output for a
// reader of JSON lines.
void TResultSetDecoder::PassThrough(std::string_view text, std::size_t first, TPendingText& out) {
    if (options_.Json) {
        TJsonLineWriter::PassedThrough(first, text, out);
        return;
    }
    out += text;
    out += '\n';
}

void TResultSetDecoder::LineNotRead(std::size_t number, TPendingText& out) {
    Replay(out); // what came before decides; the long line is none of a heading's
    ++lines_;
    if (format_ == TInputFormat::Words && words_) {
        words_->LineNotRead(number, LineTooLongReason(), out);
        reports_.push_back({"line " + std::to_string(number) + ": " + LineTooLongReason(), false});
        return;
    }
    // The line not read may have been the next of an open row or record, so neither can go on past
    // it. Both are written before this line's own report, which keeps the input's order.
    FlushRow(out);
    if (!csv_.Empty()) {
        csv_.Add(std::string(MaxLineLength + 1, ' ')); // the record is over: a fault
        EndCsvRecord(number, out);
    }
    Report(number, LineTooLongReason());
    if (options_.Json)
        TJsonLineWriter::Invalid(number, std::nullopt, LineTooLongReason(), out);
}

// The shape from the lines held back, once no more of them will come, and those lines read in it.
void TResultSetDecoder::Replay(TPendingText& out) {
    // Does nothing once the shape is settled, so Finish and LineNotRead need not ask first.
    if (format_ != TInputFormat::Detect || held_.empty())
        return;
    std::vector<std::string> held = std::move(held_);
    held_.clear();
    static constexpr TInputFormat Formats[] = {TInputFormat::Words, TInputFormat::Words,
                                               TInputFormat::Isql, TInputFormat::Tsv,
                                               TInputFormat::Csv};
    // The true says that no more lines will come. The table begins with Words, where DetectLine's
    // has Detect: a shape must be settled now, and Words needs no heading.
    Decide(Formats[static_cast<int>(DetectFormat(held, true))]);
    // The held lines were counted as they came, and Line counts them again.
    lines_ -= held.size();
    for (std::size_t i = 0; i < held.size(); ++i)
        Line(held[i], heldFirst_ + i, out);
}

void TResultSetDecoder::Finish(TPendingText& out) {
    // Comes first because it may settle the shape asked about below, and may itself leave dash
    // lines, a row or a record open.
    Replay(out);
    if (format_ == TInputFormat::Isql) {
        // Dash lines at the very end have no line after them to bring about EndHeading. DashLine
        // has already sent out the row before them, so no row is cut by the wrong layout.
        if (!dashes_.empty())
            EndHeading();
        FlushRow(out);
    }
    if (format_ == TInputFormat::Csv && !csv_.Empty()) {
        // The record is still open, so it is not whole; this call comes before EndCsvRecord, which
        // reports the fault.
        csv_.EndOfInput();
        EndCsvRecord(0, out);
    }
}

std::vector<std::string> TResultSetDecoder::Notes() const {
    // words_ keeps its own account of the lines, and none of the counts below are raised for it by
    // a row.
    if (words_)
        return words_->Notes();
    std::vector<std::string> notes;
    // Where there is a survey, the general note is left out, even if the survey has nothing to
    // say. That note also needs a selected field, as it speaks of the decoded ones.
    if (survey_) {
        if (dataRows_ == 0)
            if (auto note = survey_->Note())
                notes.push_back(std::move(*note));
    } else if (dataRows_ == 0 && lines_ > 0 && !selected_.empty()) {
        notes.push_back("no row had a value in the decoded fields, so every line was passed "
                        "through");
    }
    if (auto note = outOfType_.Note())
        notes.push_back(std::move(*note));
    return notes;
}

} // namespace quillmark::operations
