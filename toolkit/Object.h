#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillmark::toolkit {

// The root of everything an event can come from. Its name is the one the window's code uses for
// it ("Edit1"), and the back end gives the same name to the native control, so tests and tools can
// find it.
class TObject {
public:
    explicit TObject(std::string name) : name_(std::move(name)) {}
    virtual ~TObject() = default;

    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    const std::string& Name() const noexcept { return name_; }

private:
    std::string name_;
};

// Handlers get the object the event came from. A handler may throw: the layer catches whatever
// escapes it and reports it (see RunHandler), so no exception ever reaches the native event loop.
using TNotifyEvent = std::function<void(TObject& sender)>;

// A typed character, as a Unicode code point; carriage return (13) is the Enter key. Setting `key`
// to 0 keeps the control from handling the character itself.
using TKeyPressEvent = std::function<void(TObject& sender, char32_t& key)>;

} // namespace quillmark::toolkit
