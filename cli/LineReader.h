#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// Splits a stream into lines as it arrives: memory holds one chunk of input plus the longest line,
// whatever the length of the input. Lines end at LF; one CR before it is dropped, so CRLF input
// reads the same; a last line without LF still counts. A UTF-8 byte-order mark at the very start
// of the input is dropped.
class TLineReader {
public:
    // `beforeWaiting` runs whenever the next read would have to wait for more input, so the
    // caller can flush its output: a user typing values, or a slow isql, then sees each answer
    // as soon as its line is in.
    TLineReader(std::streambuf& source, std::function<void()> beforeWaiting);

    // The next line, valid until the following call; false at the end of the input.
    bool Next(std::string_view& line);

    // True when reading stopped on an error rather than at the end of the input.
    bool Failed() const { return failed_; }
    // The system's reason for the failure, when it gave one.
    const std::string& FailureReason() const { return reason_; }

private:
    bool Refill();
    bool NextLine(std::string_view& line);

    std::streambuf& source_;
    std::function<void()> beforeWaiting_;
    std::vector<char> chunk_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string carry_; // the start of a line that runs past the chunk
    bool carryHanded_ = false;
    bool atEnd_ = false;
    bool failed_ = false;
    bool first_ = true;
    std::string reason_;
};

} // namespace quillmark::cli
