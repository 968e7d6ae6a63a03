// The catalogue-file module: the command line's own reader and checks of catalogue files, loaded
// by the page only when a file is first loaded (the TOML reader is most of its size). The page
// calls the members of LoaderCalls.def through the one entry point at the end of this file
// (ModuleCalls.h); like the core's, they answer in the operations library's JSON and throw
// nothing to the page.

#include "catalogue_files/CatalogueText.h"
#include "operations/JsonOutput.h"
#include "web/ModuleCalls.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::web {

// Holds the reader's last answer for the page to read.
class TWebReader {
public:
    const char* Answer(std::string json) {
        answer_ = std::move(json);
        return answer_.c_str();
    }

    // The columns only when there is no fault, since a file is used whole or not at all. `bytes`
    // is the file as read (at most one byte over the limit, which is then refused), `shown` its
    // name.
    std::string Read(std::string_view bytes, std::string_view shown) const {
        const catalogue_files::TCatalogueFileResult result =
            catalogue_files::ParseCatalogueBytes(bytes, shown);
        std::vector<std::string> faults;
        for (const catalogue_files::TFileFault& fault : result.Faults)
            faults.push_back(catalogue_files::FaultText(fault));
        return operations::LoadedFileDocument(
            faults, result.File ? std::span<const catalogue::TStatusColumn>(result.File->Columns)
                                : std::span<const catalogue::TStatusColumn>());
    }

    std::string MaxBytes() const { return std::to_string(catalogue_files::MaxCatalogueFileBytes); }

private:
    std::string answer_;
};

namespace {

#define QUILLMARK_CALL(...) QUILLMARK_MODULE_CALL(TWebReader, __VA_ARGS__)
constexpr TModuleCall<TWebReader> LoaderCalls[] = {
#include "web/LoaderCalls.def"
};
#undef QUILLMARK_CALL

#define QUILLMARK_CALL QUILLMARK_CALL_SIGNATURE
constexpr char LoaderSignatures[] =
#include "web/LoaderCalls.def"
    "";
#undef QUILLMARK_CALL

} // namespace
} // namespace quillmark::web

using quillmark::web::TCallArgument;
using quillmark::web::TWebReader;

extern "C" {

// The page keeps one reader for as long as it runs.
EMSCRIPTEN_KEEPALIVE TWebReader* QuillmarkReaderCreate() {
    return std::make_unique<TWebReader>().release();
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkLoaderSignatures() {
    return quillmark::web::LoaderSignatures;
}

EMSCRIPTEN_KEEPALIVE const char* QuillmarkLoaderCall(TWebReader* reader, std::size_t call,
                                                     const TCallArgument* args) {
    return reader->Answer(
        quillmark::web::CallAt<TWebReader>(quillmark::web::LoaderCalls, *reader, call, args));
}

} // extern "C"
