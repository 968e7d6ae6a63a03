#pragma once

#include <string_view>

namespace quillmark::toolkit {

// The modal message: centred on the screen, captioned with the application's title, the text, one
// OK button and no icon. Returns when the user dismisses it. Without an application object:
// std::logic_error.
void ShowMessage(std::string_view text);

} // namespace quillmark::toolkit
