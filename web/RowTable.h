// The page's table of a decoded result set, made beside decode's text from the rows the decoder
// reads (operations/RowObserver.h): one line per heading that rows came under, "H" and its
// names with "NAME flags" after each decoded one, and one per data row, "R" and
// its fields with the flags after each decoded one, all parted by tabs. A tab, CR or LF inside a
// field (a CSV field may hold line breaks) is a space there, so that every line is a table row
// and the table copies as TSV.
#pragma once

#include "operations/PendingText.h"
#include "operations/RowObserver.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::web {

class TRowTable : public operations::TRowObserver {
public:
    // `maxSize`: the most text the table may take; past it the table is given up (Stopped).
    TRowTable(bool leftover, std::size_t maxSize);

    void Heading(std::span<const std::string> names,
                 std::span<const std::string> tableFields) override;
    void Row(std::size_t line, std::span<const std::string_view> fields,
             std::span<const operations::TDecodedField> decoded) override;

    // The table's lines, empty when it was given up.
    std::string Take();
    bool Stopped() const { return stopped_; }
    // The fields of --table's table that the headings name, each once (any case), in the order
    // they came.
    const std::vector<std::string>& TableFields() const { return tableFields_; }

private:
    void AppendField(std::string_view text);
    void AppendFlags(const operations::TDecodedField& field);

    bool leftover_;
    std::size_t maxSize_;
    bool stopped_ = false;
    operations::TPendingText text_{4096};
    operations::TPendingText flags_{256};
    std::vector<std::string> names_;
    std::vector<std::size_t> headed_; // the decoded fields of the last "H" line written
    bool headingWritten_ = false;
    std::vector<std::string> tableFields_;
};

} // namespace quillmark::web
