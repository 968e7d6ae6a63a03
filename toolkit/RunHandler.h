#pragma once

#include "Application.h"

#include <exception>
#include <utility>

namespace quillmark::toolkit {

// Every back end calls event handlers through this, so a failing handler is reported in the
// application's error box and the program carries on: no exception crosses the native event loop.
template <class THandler> void RunHandler(THandler&& handler) noexcept {
    try {
        std::forward<THandler>(handler)();
    } catch (const std::exception& error) {
        Application().ShowException(error.what());
    } catch (...) {
        Application().ShowException("Unknown exception");
    }
}

} // namespace quillmark::toolkit
