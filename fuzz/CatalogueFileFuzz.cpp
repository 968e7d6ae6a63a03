// Feeds arbitrary bytes to the catalogue file reader. Whatever it accepts must keep every rule a
// file is checked for, and must come back the same when written out by export and read again;
// whatever it refuses must say where. Any breach aborts the run.
#include "CatalogueText.h"
#include "CatalogueWriter.h"
#include "Identifier.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "catalogue fuzz: %s\n", what);
        std::abort();
    }
}

void CheckColumn(const quillmark::TStatusColumn& column) {
    using namespace quillmark;
    Require(IsPlainIdentifier(column.Table) && IsPlainIdentifier(column.Column),
            "a name that is not a plain identifier");
    for (const std::string& key : column.Keys)
        Require(IsPlainIdentifier(key), "a key that is not a plain identifier");
    Require(!column.Flags.empty(), "a column without flags");
    for (const TStatusFlag& flag : column.Flags) {
        Require(flag.Mask != 0, "a mask of 0");
        Require((static_cast<std::uint32_t>(flag.Value) & ~static_cast<std::uint32_t>(flag.Mask)) ==
                    0,
                "value bits outside the mask");
        Require(FitsColumnType(column.Type, flag.Mask) && FitsColumnType(column.Type, flag.Value),
                "a mask or value the type cannot hold");
        Require(!flag.Description.empty() &&
                    flag.Description.size() <= quillmark::files::MaxTextBytes,
                "a description of the wrong length");
        for (const char c : flag.Description)
            Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                    "a control character in a description");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmark::files;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TCatalogueFileResult result = ParseCatalogueText(text, "fuzz.toml");
    Require(result.Ok() == result.File.has_value(), "a file that is both taken and faulty");
    if (!result.Ok()) {
        Require(result.Faults.size() <= MaxFaultsShown + 1, "too many faults listed");
        for (const TFileFault& fault : result.Faults)
            Require(fault.File == "fuzz.toml" && !fault.Message.empty(), "a fault without text");
        return 0;
    }
    for (const quillmark::TStatusColumn& column : result.File->Columns)
        CheckColumn(column);

    const TCatalogueFileResult again =
        ParseCatalogueText(CatalogueFileText(result.File->Columns), "fuzz.toml");
    Require(again.Ok(), "export wrote a file its own reader refuses");
    const auto& before = result.File->Columns;
    const auto& after = again.File->Columns;
    Require(before.size() == after.size(), "export changed the number of columns");
    for (std::size_t i = 0; i < before.size(); ++i)
        Require(before[i].Table == after[i].Table && before[i].Column == after[i].Column &&
                    before[i].Type == after[i].Type && before[i].Keys == after[i].Keys &&
                    before[i].Source == after[i].Source && before[i].Flags == after[i].Flags,
                "export changed a column");
    return 0;
}
