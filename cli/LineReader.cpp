#include "cli/LineReader.h"

#include <algorithm>
#include <cstring>
#include <streambuf>
#include <system_error>

namespace quillmark::cli {
namespace {

using operations::ByteOrderMark;
using operations::WithoutCr;

constexpr std::size_t ChunkSize = 64 * 1024;
// A line found whole in a chunk is then within MaxLineLength (Next's short way counts on it).
static_assert(ChunkSize <= MaxLineLength);
// A line of MaxLineLength may come with a byte-order mark before it and a CR after it.
constexpr std::size_t HeldLimit = MaxLineLength + ByteOrderMark.size() + 1;

} // namespace

TLineReader::TLineReader(std::streambuf& source, std::function<void()> beforeWaiting)
    : source_(source), beforeWaiting_(std::move(beforeWaiting)), chunk_(ChunkSize) {}

// Returns false at the end and on failure, with failed_ telling them apart; once atEnd_ is set the
// source is not touched again.
bool TLineReader::Refill() {
    begin_ = end_ = 0;
    if (atEnd_)
        return false;
    // Called only when nothing is ready, so the callback runs before a read that may block.
    if (source_.in_avail() <= 0)
        beforeWaiting_();
    try {
        if (source_.sgetc() == std::char_traits<char>::eof()) {
            atEnd_ = true;
            return false;
        }
        // Take what is there without waiting for a full chunk.
        const std::streamsize ready = std::max<std::streamsize>(source_.in_avail(), 1);
        const std::streamsize got = source_.sgetn(
            chunk_.data(),
            std::min<std::streamsize>(ready, static_cast<std::streamsize>(ChunkSize)));
        end_ = static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
    } catch (const std::system_error& error) {
        failed_ = atEnd_ = true;
        reason_ = error.code().message();
        return false;
    } catch (...) {
        failed_ = atEnd_ = true;
        return false;
    }
    if (end_ == 0)
        atEnd_ = true;
    return end_ > 0;
}

bool TLineReader::NextInGeneral(TInputLine& line) {
    if (!NextLine(line))
        return false;
    // Notepad starts a UTF-8 file with a byte-order mark: it belongs to no line.
    if (first_ && line.Text.starts_with(ByteOrderMark))
        line.Text.remove_prefix(ByteOrderMark.size());
    first_ = false;
    if (line.Text.size() > MaxLineLength)
        line = {{}, true};
    return true;
}

void TLineReader::Carry(const char* start, std::size_t length) {
    if (dropping_)
        return;
    // From here the rest of the line is skipped up to its newline, and HandCarry reports it as too
    // long.
    if (carry_.size() + length > HeldLimit) {
        dropping_ = true;
        carry_.clear();
        return;
    }
    carry_.append(start, length);
}

TInputLine TLineReader::HandCarry() {
    if (dropping_) {
        dropping_ = false;
        return {{}, true};
    }
    // The returned view points into carry_, so clearing waits until the next NextLine.
    carryHanded_ = true;
    return {WithoutCr(carry_)};
}

bool TLineReader::NextLine(TInputLine& line) {
    if (carryHanded_) {
        carry_.clear();
        carryHanded_ = false;
    }
    for (;;) {
        const char* start = chunk_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (newline != nullptr) {
            const auto length = static_cast<std::size_t>(newline - start);
            begin_ += length + 1;
            if (carry_.empty() && !dropping_) {
                line = {WithoutCr({start, length})};
            } else {
                Carry(start, length);
                line = HandCarry();
            }
            return true;
        }
        Carry(start, end_ - begin_);
        if (!Refill()) {
            // Notepad's empty UTF-8 file, its byte-order mark alone, is as empty as a file of
            // no byte.
            if ((carry_.empty() || (first_ && carry_ == ByteOrderMark)) && !dropping_)
                return false;
            line = HandCarry();
            return true;
        }
    }
}

} // namespace quillmark::cli
