// What an operation raises when the words it was given name nothing it can work on. The message
// is the text a user reads, the same on the command line and on the web page.
#pragma once

#include <stdexcept>
#include <string>

namespace quillmark::operations {

enum class TErrorKind {
    InvalidValue, // a VALUE outside the number syntax
    Usage,        // an unknown column or flag, options that do not go together
};

class EOperationError : public std::runtime_error {
public:
    EOperationError(TErrorKind kind, const std::string& message)
        : std::runtime_error(message), Kind(kind) {}

    TErrorKind Kind;
};

} // namespace quillmark::operations
