/*
 * Builds the rows of the two listings, one string per column or flag in the catalogue's order,
 * with no line end.
 */
#include "operations/ListRows.h"

#include "decode/StrToInt.h"
#include "operations/ColumnLookup.h"
#include "text/HexPattern.h"
#include "text/MessageQuote.h"

namespace quillmark::operations {

std::vector<std::string> ColumnListRows(const catalogue::TCatalogueSet& catalogue) {
    std::vector<std::string> rows;
    for (const catalogue::TStatusColumn& column : catalogue.Columns()) {
        const auto index = catalogue::ColumnIndexOf(column);
        // A column without an index still gets its leading tab, so the later fields keep their
        // positions.
        rows.push_back((index ? std::to_string(*index) : std::string()) + '\t' +
                       column.QualifiedName() + '\t' + column.ItemText() + '\t' +
                       std::to_string(column.Flags.size()) + '\t' +
                       std::string(catalogue::ColumnTypeName(column.Type)) + '\t' +
                       text::EscapeForMessage(OriginText(column)) + '\t' +
                       std::string(catalogue::ColumnKindName(column.Kind)));
    }
    return rows;
}

std::vector<std::string> FlagListRows(const catalogue::TStatusColumn& column) {
    std::vector<std::string> rows;
    for (const catalogue::TStatusFlag& flag : column.Flags) {
        // In a code column the row shows Value, and Mask is not used.
        if (column.IsCode()) {
            rows.push_back(decode::IntToStr(flag.Value) + '\t' + text::HexPattern(flag.Value) +
                           '\t' + flag.Description);
            continue;
        }
        std::string row = decode::IntToStr(flag.Mask) + '\t' + text::HexPattern(flag.Mask) + '\t' +
                          flag.Description;
        // The fourth field appears only where the value differs from the mask: mask 12 with value
        // 4 ends in a tab and 4, while mask 4 with value 4 stops at the description.
        if (flag.Value != flag.Mask)
            row += '\t' + decode::IntToStr(flag.Value);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace quillmark::operations
