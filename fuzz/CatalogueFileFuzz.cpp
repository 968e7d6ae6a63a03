// Feeds arbitrary bytes to the catalogue file reader. Whatever it accepts must keep every rule a
// file is checked for, and must come back the same when written out by export and read again;
// whatever it refuses must say where. Any breach aborts the run. Run with catalogue.dict and inputs
// up to the size limit, so that deep keys and long strings are reached.
#include "catalogue/Identifier.h"
#include "catalogue_files/CatalogueText.h"
#include "catalogue_files/CatalogueWriter.h"
#include "text/Utf8.h"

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

// One line of plain text that shows as it is: UTF-8, no control character, no line or
// paragraph separator, no bidirectional control.
void CheckText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto character = quillmark::text::Utf8CharAt(text, i);
        Require(character.has_value(), "a text that is not UTF-8");
        const char32_t c = character->CodePoint;
        const std::size_t length = character->Length;
        Require(c >= 0x20 && !(c >= 0x7F && c <= 0x9F), "a control character in a text");
        Require(c != 0x2028 && c != 0x2029, "a line or paragraph separator in a text");
        Require(!(c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                  (c >= 0x2066 && c <= 0x2069)),
                "a bidirectional control in a text");
        i += length;
    }
}

void CheckColumn(const quillmark::catalogue::TStatusColumn& column) {
    using namespace quillmark;
    Require(catalogue::IsPlainIdentifier(column.Table) &&
                catalogue::IsPlainIdentifier(column.Column),
            "a name that is not a plain identifier");
    for (const std::string& key : column.Keys)
        Require(catalogue::IsPlainIdentifier(key), "a key that is not a plain identifier");
    Require(!column.Flags.empty(), "a column without flags");
    for (const catalogue::TStatusFlag& flag : column.Flags) {
        Require(flag.Mask != 0, "a mask of 0");
        Require((static_cast<std::uint32_t>(flag.Value) & ~static_cast<std::uint32_t>(flag.Mask)) ==
                    0,
                "value bits outside the mask");
        Require(catalogue::FitsColumnType(column.Type, flag.Mask) &&
                    catalogue::FitsColumnType(column.Type, flag.Value),
                "a mask or value the type cannot hold");
        Require(!flag.Description.empty() &&
                    flag.Description.size() <= quillmark::catalogue_files::MaxTextBytes,
                "a description of the wrong length");
        CheckText(flag.Description);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmark::catalogue_files;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TCatalogueFileResult result = ParseCatalogueText(text, "fuzz.toml");
    Require(result.Ok() == result.File.has_value(), "a file that is both taken and faulty");
    if (!result.Ok()) {
        Require(result.Faults.size() <= MaxFaultsShown + 1, "too many faults listed");
        for (const TFileFault& fault : result.Faults) {
            Require(fault.File == "fuzz.toml" && !fault.Message.empty(), "a fault without text");
            // A fault stands at a line and column of the text, or is about the whole file.
            Require(fault.Line == 0 ? fault.Column == 0 : fault.Column >= 1,
                    "a fault without its place");
        }
        return 0;
    }
    CheckText(result.File->Name.empty() ? "-" : result.File->Name);
    for (const quillmark::catalogue::TStatusColumn& column : result.File->Columns) {
        CheckColumn(column);
        if (!column.Source.empty())
            CheckText(column.Source);
    }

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
