// The catalogue-file module: the command line's own reader and checks of catalogue files, loaded
// by the page only when a file is first loaded (the TOML reader is most of its size). The page
// calls the functions at the end of this file through LoaderCalls.js; like the core's, they
// answer in JSON and throw nothing to the page.

#include "CatalogueText.h"
#include "ColumnObjects.h"
#include "JsonText.h"
#include "PageText.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmark::web {

// Holds the reader's last answer for the page to read.
class TWebReader {
public:
    // {columns: [column objects], faults: ["FILE:LINE:COLUMN: what is wrong", ...]}: the columns
    // only when there is no fault, since a file is used whole or not at all. `bytes` is the file
    // as read (at most one byte over the limit, which is then refused), `shown` its name.
    const char* Read(std::string_view bytes, std::string_view shown) {
        const files::TCatalogueFileResult result = files::ParseCatalogueBytes(bytes, shown);
        std::vector<std::string> faults;
        for (const files::TFileFault& fault : result.Faults)
            faults.push_back(JsonString(files::FaultText(fault)));
        answer_ = TJsonObject()
                      .Add("faults", JsonArray(faults))
                      .Add("columns", result.File ? ColumnsJson(result.File->Columns) : "[]")
                      .Take();
        return answer_.c_str();
    }

private:
    std::string answer_;
};

} // namespace quillmark::web

using quillmark::web::TextOf;
using quillmark::web::TWebReader;

extern "C" {

// The page keeps one reader for as long as it runs.
EMSCRIPTEN_KEEPALIVE TWebReader* QuillmarkReaderCreate() {
    return std::make_unique<TWebReader>().release();
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkReadCatalogue(TWebReader* reader, const char* bytes,
                                                        std::size_t size, const char* shown,
                                                        std::size_t shownSize) {
    return reader->Read(TextOf(bytes, size), TextOf(shown, shownSize));
}

EMSCRIPTEN_KEEPALIVE std::size_t QuillmarkMaxCatalogueFileBytes() {
    return quillmark::files::MaxCatalogueFileBytes;
}

} // extern "C"
