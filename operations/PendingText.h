#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace quillmark::operations {

// Output lines not yet handed to the front end, written through a cursor: the one-line form puts a
// few short pieces on each line, and std::string checks its capacity and calls out of line for
// every one of them. Grows to hold what is put in it and keeps that size until it goes.
class TPendingText {
public:
    explicit TPendingText(std::size_t capacity) : bytes_(capacity, '\0') {}

    // The cursor, with room for `size` bytes after it, valid until the next call; whatever is
    // written there counts once Advance moves the cursor past it.
    char* Room(std::size_t size) {
        if (size > bytes_.size() - used_)
            Grow(size);
        return bytes_.data() + used_;
    }
    void Advance(const char* end) { used_ = static_cast<std::size_t>(end - bytes_.data()); }

    TPendingText& operator+=(std::string_view text) {
        char* out = Room(text.size());
        if (!text.empty())
            std::memcpy(out, text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    TPendingText& operator+=(char c) {
        *Room(1) = c;
        ++used_;
        return *this;
    }

    // Takes out the byte at `position`, what follows it moving one back: a quote put in before
    // it was known to be needed.
    void Erase(std::size_t position) {
        std::memmove(bytes_.data() + position, bytes_.data() + position + 1, used_ - position - 1);
        --used_;
    }

    const char* Data() const { return bytes_.data(); }
    std::string_view Text() const { return {bytes_.data(), used_}; }
    std::size_t Size() const { return used_; }
    void Clear() { used_ = 0; }
    // What was put in, without a copy; the text is empty after.
    std::string Take() {
        bytes_.resize(used_);
        used_ = 0;
        std::string text = std::move(bytes_);
        bytes_.clear();
        return text;
    }

private:
    void Grow(std::size_t size); // out of line: the rare way

    // A string, not a vector: its resize fills and copies with memset and memcpy where libc++'s
    // vector<char> at -Oz (the web page's build) goes byte by byte, most of a pasted paste's time.
    std::string bytes_;
    std::size_t used_ = 0;
};

} // namespace quillmark::operations
