// Writes the shipped catalogue files as the rows of ShippedColumns.h, for every program at once:
//   quillmark_shipped_generator OUTPUT.cpp --catalogues FILE... --overlays FILE...
// Each file is read by the catalogue-file reader the programs use, so a shipped file with a fault
// fails the build, every fault as FILE:LINE:COLUMN: what is wrong. The output is written only when
// it changes, so that a build which changes nothing compiles nothing again.
#include "catalogue_files/CatalogueFileReader.h"
#include "catalogue_files/CatalogueText.h"
#include "catalogue_files/TFileFault.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quillmark;

// A C++ literal of the text's bytes: printable ASCII as it is, anything else as a three-digit
// octal escape, which (unlike \x) never runs on into the characters after it; no ?, which could
// begin a trigraph.
std::string Literal(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte >= 0x20 && byte < 0x7F && c != '?') {
            literal += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            literal += escape;
        }
    }
    return literal + "\"";
}

std::string_view TypeName(catalogue::TColumnType type) {
    switch (type) {
    case catalogue::TColumnType::Tinyint:
        return "Tinyint";
    case catalogue::TColumnType::Smallint:
        return "Smallint";
    case catalogue::TColumnType::Int:
        break;
    }
    return "Int";
}

class TWriter {
public:
    // "{Columns3, 40}": the columns as an array of rows, defined before whatever names it.
    std::string Rows(const std::vector<catalogue::TStatusColumn>& columns) {
        std::string rows;
        for (const catalogue::TStatusColumn& column : columns) {
            std::string keys = "nullptr";
            if (!column.Keys.empty()) {
                std::string body;
                for (std::size_t i = 0; i < column.Keys.size(); ++i)
                    body += (i == 0 ? "" : ", ") + Literal(column.Keys[i]);
                keys = ArrayOf("const char* const", "Keys", body);
            }
            std::string body = "\n";
            for (const catalogue::TStatusFlag& flag : column.Flags)
                body += "    {" + Int(flag.Mask) + ", " + Int(flag.Value) + ", " +
                        Literal(flag.Description) + "},\n";
            const std::string flags = ArrayOf("const TFlagRow", "Flags", body);
            rows += "    {" + Literal(column.Table) + ", " + Literal(column.Column) +
                    ", TColumnType::" + std::string(TypeName(column.Type)) +
                    ", TColumnKind::" + (column.IsCode() ? "Code" : "Flags") + ", " + keys + ", " +
                    std::to_string(column.Keys.size()) + ", " + Literal(column.Origin) + ", " +
                    Literal(column.Name) + ", " + Literal(column.Source) + ", " + flags + ", " +
                    std::to_string(column.Flags.size()) + "},\n";
        }
        const int id = next_++;
        definitions_ +=
            "const TColumnRow Columns" + std::to_string(id) + "[] = {\n" + rows + "};\n";
        return "{Columns" + std::to_string(id) + ", " + std::to_string(columns.size()) + "}";
    }

    const std::string& Definitions() const { return definitions_; }

private:
    // The name of an array of `type` holding `body`, defined once: columns with the same rows
    // (the eight audit tables' event numbers) or keys share one array, which a program holds
    // once.
    std::string ArrayOf(std::string_view type, std::string_view prefix, const std::string& body) {
        std::string& name = arrays_[std::string(type) + '\0' + body];
        if (name.empty()) {
            name = std::string(prefix) + std::to_string(next_++);
            definitions_ += std::string(type) + " " + name + "[] = {" + body + "};\n";
        }
        return name;
    }

    // -2147483648 is no literal of an int: the minus applies to 2147483648, a long.
    static std::string Int(std::int32_t value) {
        return value == INT32_MIN ? "INT32_MIN" : std::to_string(value);
    }

    std::string definitions_;
    std::map<std::string, std::string> arrays_; // type and body: the array's name
    int next_ = 0;
};

// The file's columns, each with the file's own name as its origin and a word that it is compiled
// in: a list that names it says where it came from, not a path this machine had at build time.
bool Read(const std::string& file, std::vector<catalogue::TStatusColumn>& columns) {
    const std::filesystem::path path = catalogue_files::PathFromUtf8(file);
    catalogue_files::TCatalogueFileResult result = catalogue_files::ReadCatalogueFile(path, file);
    if (!result.Ok()) {
        std::cerr << catalogue_files::FaultsText(result.Faults);
        return false;
    }
    const std::string origin = catalogue_files::Utf8FromPath(path.filename()) + " (compiled in)";
    for (catalogue::TStatusColumn& column : result.File->Columns) {
        column.Origin = origin;
        // A later file's column replaces an earlier one of the same table.column in its place,
        // as the programs merge catalogues: the rows name each column once, which lets a run add
        // them without looking for one among the others.
        const auto same = [&](const catalogue::TStatusColumn& earlier) {
            return text::EqualsIgnoringCase(earlier.Table, column.Table) &&
                   text::EqualsIgnoringCase(earlier.Column, column.Column);
        };
        if (const auto earlier = std::find_if(columns.begin(), columns.end(), same);
            earlier != columns.end())
            *earlier = std::move(column);
        else
            columns.push_back(std::move(column));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0]
                  << " OUTPUT.cpp --catalogues FILE... --overlays FILE...\n";
        return 2;
    }
    const std::string output = argv[1];
    std::vector<std::string> catalogues, overlays;
    std::vector<std::string>* list = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--catalogues")
            list = &catalogues;
        else if (word == "--overlays")
            list = &overlays;
        else if (list != nullptr)
            list->emplace_back(word);
        else {
            std::cerr << argv[0] << ": a file before --catalogues or --overlays: " << word << "\n";
            return 2;
        }
    }
    if (overlays.empty()) {
        std::cerr << argv[0] << ": no shipped overlay\n";
        return 2;
    }

    bool ok = true;
    std::vector<catalogue::TStatusColumn> shipped;
    for (const std::string& file : catalogues)
        ok = Read(file, shipped) && ok;
    TWriter writer;
    const std::string catalogueRows = writer.Rows(shipped);
    std::string overlayRows;
    for (const std::string& file : overlays) {
        std::vector<catalogue::TStatusColumn> columns;
        ok = Read(file, columns) && ok;
        overlayRows +=
            "    {" +
            Literal(catalogue_files::Utf8FromPath(catalogue_files::PathFromUtf8(file).stem())) +
            ", " + writer.Rows(columns) + "},\n";
    }
    if (!ok)
        return 1;

    const std::string text =
        "// Generated by tools/ShippedColumnsGenerator.cpp from the shipped catalogue files.\n"
        "#include \"shipped/ShippedColumns.h\"\n\n#include <cstdint>\n\nnamespace "
        "quillmark::shipped {\n"
        "namespace {\n\n"
        "using catalogue::TColumnKind;\nusing catalogue::TColumnType;\n\n" +
        writer.Definitions() +
        "\n} // namespace\n\nconst TShippedRows ShippedCatalogueRows = " + catalogueRows +
        ";\nconst TShippedOverlay ShippedOverlayRows[] = {\n" + overlayRows +
        "};\nconst std::size_t ShippedOverlayCount = " + std::to_string(overlays.size()) +
        ";\n\n} // namespace quillmark::shipped\n";

    std::ifstream before(output, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(before)), {});
    if (before && old == text)
        return 0;
    before.close();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << argv[0] << ": cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
