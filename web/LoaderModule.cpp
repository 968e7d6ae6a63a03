// The catalogue-file module: the command line's own reader and checks of catalogue files, loaded
// by the page only when a file is first loaded (the TOML reader is most of its size).

#include "CatalogueText.h"
#include "ColumnObjects.h"

#include <emscripten/bind.h>

#include <string>

namespace quillmark::web {
namespace {

using emscripten::val;

// {columns: [column objects], faults: ["FILE:LINE:COLUMN: what is wrong", ...]}: the columns
// only when there is no fault, since a file is used whole or not at all. `bytes` is the file as
// read (at most one byte over the limit, which is then refused), `shown` its name.
val ReadCatalogue(const std::string& bytes, const std::string& shown) {
    const files::TCatalogueFileResult result = files::ParseCatalogueBytes(bytes, shown);
    val object = val::object();
    val faults = val::array();
    for (const files::TFileFault& fault : result.Faults)
        faults.call<void>("push", files::FaultText(fault));
    object.set("faults", faults);
    object.set("columns", result.File ? ColumnObjects(result.File->Columns) : val::array());
    return object;
}

} // namespace
} // namespace quillmark::web

EMSCRIPTEN_BINDINGS(quillmark_loader) {
    emscripten::function("readCatalogue", &quillmark::web::ReadCatalogue);
    emscripten::constant("maxCatalogueFileBytes", quillmark::files::MaxCatalogueFileBytes);
}
