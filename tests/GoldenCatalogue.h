#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quillmark {

struct TGoldenRow {
    int Column;
    std::int32_t Mask;
    std::string Pattern;
    std::string Description;
};

// The reference rows, kept as a data file so a typo in the code cannot also be a typo in the test.
inline std::vector<TGoldenRow> ReadGolden() {
    std::ifstream file(QUILLMARK_TEST_DATA "/catalogue.tsv", std::ios::binary);
    std::vector<TGoldenRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        TGoldenRow row;
        std::string column, mask;
        std::getline(fields, column, '\t');
        std::getline(fields, mask, '\t');
        std::getline(fields, row.Pattern, '\t');
        std::getline(fields, row.Description);
        row.Column = std::stoi(column);
        row.Mask = std::stoi(mask);
        rows.push_back(row);
    }
    return rows;
}

} // namespace quillmark
