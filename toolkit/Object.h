#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

// What every event of the toolkit does, on every back end:
// - Handlers get the object the event came from.
// - An empty event (no handler set, or set back to nullptr) runs nothing; the control then does
//   what it does without one.
// - A handler may throw: the layer catches whatever escapes it and reports it in the
//   application's error box (its what(), or "Unknown exception"), and the program carries on. What
//   the user did stays done (a new radio selection stays selected); see each event for the rest.
//   No exception ever reaches the native event loop.
// - Events come only from the user; no setter of the toolkit fires one.
using TNotifyEvent = std::function<void(TObject& sender)>;

// A typed character, as a Unicode code point; carriage return (13) is the Enter key. Setting `key`
// to 0 keeps the control from handling the character itself; setting another code point types
// that one instead. When the handler throws, the character is dropped.
using TKeyPressEvent = std::function<void(TObject& sender, char32_t& key)>;

// Binds a member function as an event handler: `Button1.OnClick = Bind(this,
// &TMyForm::Button1Click);`. The object must outlive the control whose event it handles, as a
// form outlives its fields.
template <class TOwner, class... TArgs>
auto Bind(TOwner* owner, void (TOwner::*handler)(TArgs...)) {
    return [owner, handler](TArgs... args) {
        (owner->*handler)(std::forward<TArgs>(args)...);
    };
}

} // namespace quillmark::toolkit
