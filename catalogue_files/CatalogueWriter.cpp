/*
 * Writes status columns back as the TOML text that ParseCatalogueText reads. CatalogueFileText
 * builds the whole text in one string, column by column, and sends names, keys, sources and
 * descriptions through TomlString so that no character in them can end a value early. An empty
 * list gives just the leading comment, which the reader refuses for having no [[column]] table.
 */
#include "catalogue_files/CatalogueWriter.h"

#include "text/HexPattern.h"
#include "text/MessageQuote.h"

#include <cstdint>
#include <cstdio>

namespace quillmark::catalogue_files {

std::string TomlString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string CatalogueFileText(std::span<const catalogue::TStatusColumn> columns) {
    std::string text = "# Status columns as quillmark-cli knew them; a flag matches when\n"
                       "# (number & mask) == value, value being the mask where none is given;\n"
                       "# a code (kind = \"code\") when number == value.\n";
    for (const catalogue::TStatusColumn& column : columns) {
        // A comment ends at the line's end, so nothing in the name may end it early, and it is
        // read on a terminal: escaped as every message escapes a name (which also keeps it UTF-8,
        // as TOML wants its comments).
        text += "\n# from " +
                (column.IsBuiltIn() ? std::string("the built-in catalogue")
                                    : text::EscapeForMessage(column.Origin)) +
                "\n[[column]]\n"
                "table = " +
                TomlString(column.Table) + "\ncolumn = " + TomlString(column.Column) +
                (column.IsCode() ? "\nkind = \"code\"" : "") +
                "\ntype = " + TomlString(catalogue::ColumnTypeName(column.Type)) + "\nkeys = [";
        for (std::size_t i = 0; i < column.Keys.size(); ++i)
            text += (i == 0 ? "" : ", ") + TomlString(column.Keys[i]);
        text += "]\n";
        // Has to come before the flags: in TOML a key after a [[column.flag]] header belongs to
        // that flag.
        if (!column.Source.empty())
            text += "source = " + TomlString(column.Source) + "\n";
        for (const catalogue::TStatusFlag& flag : column.Flags) {
            // The reader's Code refuses a row with a mask, so none is written.
            if (column.IsCode()) {
                text += "\n[[column.flag]]\nvalue = " + std::to_string(flag.Value) + "  # " +
                        text::HexPattern(flag.Value) +
                        "\ndescription = " + TomlString(flag.Description) + "\n";
                continue;
            }
            text += "\n[[column.flag]]\nmask = " + std::to_string(flag.Mask) + "  # " +
                    text::HexPattern(flag.Mask) + "\n";
            // The reader takes the mask for a missing value, so value is written only where it
            // differs: mask 6 with value 4 needs the line, mask 4 with value 4 does not.
            if (flag.Value != flag.Mask)
                text += "value = " + std::to_string(flag.Value) + "  # " +
                        text::HexPattern(flag.Value) + "\n";
            text += "description = " + TomlString(flag.Description) + "\n";
        }
    }
    return text;
}

} // namespace quillmark::catalogue_files
