#pragma once

#include "catalogue/TStatusColumn.h"
#include "cli/Cli.h"
#include "operations/LineDecoder.h"
#include "operations/PendingText.h"
#include "operations/ResultSetDecoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::cli {

// Where a value came from, for the messages: "line 7" of standard input or "value 2" of the
// command line.
using TSource = operations::TLineSource;

struct TDecodeOptions {
    const catalogue::TStatusColumn* Column =
        nullptr;           // of the catalogue in use, which outlives the run
    bool Leftover = false; // name the bits no flag explains
    bool Json = false;     // one JSON document per line instead of text
    std::size_t Field = 0; // take the value from this field; 0: whole line
    std::string FieldName; // --field NAME
    operations::TInputFormat Format = operations::TInputFormat::Detect;
    std::string Table; // --table TABLE, with the column of each field name it has
    const catalogue::TCatalogueSet* Columns = nullptr; // in use, where TABLE's columns are
};

// The one-line-per-value form of decode over streams: each line decoded by
// operations::TLineDecoder goes to the output stream; an invalid value goes to the error stream
// with where it stood, and the run goes on. So every line reaches one of the two streams.
class TStreamDecoder {
public:
    // `inputName`: an --input FILE, which the messages of a result set's rows then name.
    TStreamDecoder(const TDecodeOptions& options, std::ostream& out, std::ostream& err,
                   std::string inputName = {});

    // `number` counts from 1 within its source. What the line gives is held back; Emit hands it
    // on.
    void Line(std::string_view line, TSource source, std::size_t number);
    // Hands on the whole blocks of output held back, once there are any: true then. Between two
    // lines; DecodeInput calls it before the next line, not right after the last (see there).
    bool Emit();

    // An input line longer than the reader holds (MaxLineLength): an error at its place, with
    // --field too, as its text is gone and cannot be echoed.
    void LineTooLong(std::size_t number);

    // ExitOk, ExitInvalidValue when a value or a row was not valid, ExitUsage when a heading
    // could not be read as the options ask.
    int Status() const { return status_; }

    // Hands the lines held back so far to the output stream and flushes it.
    void Flush();

    // Flush, once every line is done, then the notes of what the run may not have meant (see
    // operations::TLineDecoder::Notes) on the error stream: the output and the exit status are
    // those of the lines alone.
    void Finish();

private:
    void EmitBlocks(); // Emit's writing, out of line
    void Report();     // the decoder's reports, after the output before them

    std::ostream& out_;
    std::ostream& err_;
    operations::TResultSetDecoder decoder_;
    operations::TPendingText pending_; // output lines not yet handed on: a line costs no call
    int status_ = ExitOk;
};

// decode COLUMN - : the lines of io.In. Exit status 0, 1 if any value was invalid, 3 if the input
// could not be read ("cannot read `inputName` after line 7: " and the system's reason).
// `inputFile`: the --input FILE, as the messages about a result set's rows name it.
int DecodeInput(const TDecodeOptions& options, TStreams io,
                std::string_view inputName = "the input", std::string_view inputFile = {});

// decode COLUMN V1 V2 ...: the same form, one line per value. Exit status 0, or 1 if any was
// invalid.
int DecodeValues(const TDecodeOptions& options, std::span<const std::string_view> values,
                 TStreams io);

} // namespace quillmark::cli
