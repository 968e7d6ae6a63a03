// What our JSON must be, made the way the documents were made before they had a writer of their
// own: nlohmann-json's dump, then a pass over the whole text that gives every character
// NeedsUnicodeEscape names its \u escape. The writers' tests compare their bytes with it.
#pragma once

#include <string>

namespace quillmark::operations {

// The JSON text with every character NeedsUnicodeEscape names written as PutUnicodeEscape
// writes it; what each string reads back to is unchanged. Outside strings a JSON text is ASCII,
// so this reads all of it.
std::string EscapeInvisibleInJson(std::string json);

} // namespace quillmark::operations
