#pragma once

// For the back ends only: the one road from native code into the window's code. Every event
// handler runs through Fire, every native callback that runs our code through Guard, so a failing
// handler is reported in the application's error box and the program carries on: no exception
// crosses the native event loop.

#include <exception>
#include <utility>

namespace quillmark::toolkit {

// Reports the exception being handled in the application's error box (its message, or "Unknown
// exception" for one that is not a std::exception). Only inside a catch block; never throws.
void ReportHandlerFailure() noexcept;

// Runs `callback` and returns what it returns; when it throws, reports the failure and returns
// `fallback`.
template <class TResult, class TCallback>
TResult Guard(TResult fallback, TCallback&& callback) noexcept {
    try {
        return std::forward<TCallback>(callback)();
    } catch (...) {
        ReportHandlerFailure();
    }
    return fallback;
}

// Runs `callback`; false when it failed (and was reported).
template <class TCallback> bool RunHandler(TCallback&& callback) noexcept {
    return Guard(false, [&] {
        std::forward<TCallback>(callback)();
        return true;
    });
}

// Fires an event: runs its handler with `args` if one is set. False only when the handler failed;
// an empty event does nothing and counts as done.
template <class TEvent, class... TArgs> bool Fire(const TEvent& event, TArgs&&... args) noexcept {
    if (!event)
        return true;
    return RunHandler([&] { event(std::forward<TArgs>(args)...); });
}

} // namespace quillmark::toolkit
