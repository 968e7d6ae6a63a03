#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace quillmark::operations {

// The decimal digits of a line number, made from the last one's when it is the next: the JSON
// Lines of a stream number every line, and adding one to the last digits costs a tenth of
// writing them anew.
class TLineNumberText {
public:
    // Room enough at a cursor for Put.
    static constexpr std::size_t Room = 24;

    std::string_view Of(std::size_t number) {
        if (length_ == 0 || number != last_ + 1 || !Increment())
            length_ = static_cast<std::size_t>(
                std::to_chars(digits_, digits_ + sizeof digits_, number).ptr - digits_);
        last_ = number;
        return {digits_, length_};
    }

    // The digits of `number` at `cursor`, which has Room bytes of room; the end of them. All of
    // the room is written, a copy of a size known here, which costs less than one of the
    // digits' own length.
    char* Put(char* cursor, std::size_t number) {
        Of(number);
        std::memcpy(cursor, digits_, Room);
        return cursor + length_;
    }

private:
    // False when the number gets one digit more (999 to 1000), which is written anew.
    bool Increment() {
        for (std::size_t i = length_; i-- > 0;) {
            if (digits_[i] != '9') {
                ++digits_[i];
                return true;
            }
            digits_[i] = '0';
        }
        return false;
    }

    char digits_[Room] = {};
    std::size_t length_ = 0;
    std::size_t last_ = 0;
};

} // namespace quillmark::operations
