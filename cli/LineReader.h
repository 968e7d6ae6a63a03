#pragma once

#include "operations/InputLines.h"
#include "text/ByteWords.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// The most of one input line the program holds, and how the messages name it (InputLines.h).
using operations::MaxLineLength;
using operations::MaxLineLengthText;

// One line of the input. A line longer than MaxLineLength comes as TooLong with no text: its
// bytes were read and dropped up to its LF.
struct TInputLine {
    std::string_view Text; // valid until the next call of TLineReader::Next
    bool TooLong = false;
};

// The first LF in [from, to), or `to`. Lines are short, a few dozen bytes: a look at eight
// bytes at a time costs less than a call of memchr for each line.
inline const char* FindLineFeed(const char* from, const char* to) {
    for (; to - from >= 8; from += 8)
        if (const std::uint64_t found = text::BytesEqual(text::ReadWord(from), '\n'); found != 0)
            return from + std::countr_zero(found) / 8; // the lowest byte is the first

    while (from < to && *from != '\n')
        ++from;
    return from;
}

// Splits a stream into lines as it arrives: memory holds one chunk of input plus at most
// MaxLineLength of a line, whatever the input. Lines end at LF; one CR before it is dropped, so
// CRLF input reads the same; a last line without LF still counts. A UTF-8 byte-order mark at the
// very start of the input is dropped, and an input of nothing else (Notepad's empty UTF-8 file)
// has no line at all.
class TLineReader {
public:
    // `beforeWaiting` runs whenever the next read would have to wait for more input, so the
    // caller can flush its output: a user typing values, or a slow isql, then sees each answer
    // as soon as its line is in.
    TLineReader(std::streambuf& source, std::function<void()> beforeWaiting);

    // The next line; false at the end of the input.
    bool Next(TInputLine& line) {
        // Most lines stand whole in the chunk: found here, without the calls of the general way,
        // which add as much as the rest of a short line's reading. Between two calls no line is
        // half read (the general way hands on what it carried before it returns), and the first
        // line's chunk is yet to be read, so an LF in the chunk ends a line that starts at begin_.
        const char* const start = chunk_.data() + begin_;
        const char* const end = chunk_.data() + end_;
        if (const char* newline = FindLineFeed(start, end); newline != end) {
            const auto length = static_cast<std::size_t>(newline - start);
            begin_ += length + 1;
            line = {operations::WithoutCr({start, length})}; // never too long: see ChunkSize
            return true;
        }
        return NextInGeneral(line);
    }

    // True when reading stopped on an error rather than at the end of the input.
    bool Failed() const { return failed_; }
    // The system's reason for the failure, when it gave one.
    const std::string& FailureReason() const { return reason_; }

private:
    bool NextInGeneral(TInputLine& line);
    bool Refill();
    bool NextLine(TInputLine& line);
    // Keeps the piece of a line that runs past the chunk, unless the line has grown too long.
    void Carry(const char* start, std::size_t length);
    // The carried line, or the too-long one that was dropped.
    TInputLine HandCarry();

    std::streambuf& source_;
    std::function<void()> beforeWaiting_;
    std::vector<char> chunk_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string carry_; // the start of a line that runs past the chunk
    bool carryHanded_ = false;
    bool dropping_ = false; // the line in hand ran past what is held: read on to its LF
    bool atEnd_ = false;
    bool failed_ = false;
    bool first_ = true;
    std::string reason_;
};

} // namespace quillmark::cli
