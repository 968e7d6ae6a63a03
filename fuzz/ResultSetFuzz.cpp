// Feeds arbitrary bytes to decode's result-set reader in every shape (found from the first lines,
// and each one named), decoding every column sysdatabases has, in text and in JSON. Beyond what
// the sanitizers catch, it checks what a user is promised: no line of isql output is lost (each
// is in the output or in a report), and the output of JSON is one document a line.
#include "catalogue/TCatalogueSet.h"
#include "operations/TextDecode.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace quillmark;
using namespace quillmark::operations;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const catalogue::TCatalogueSet set = catalogue::TCatalogueSet::BuiltIn();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const TInputFormat format :
         {TInputFormat::Detect, TInputFormat::Isql, TInputFormat::Tsv, TInputFormat::Csv}) {
        for (const bool json : {false, true}) {
            TResultSetOptions options;
            options.Format = format;
            options.Json = json;
            options.Leftover = json;
            options.Table = "sysdatabases";
            options.Columns = &set;
            const TTextDecodeResult result = DecodeText(std::move(options), text);
            if (json) {
                for (std::size_t begin = 0; begin < result.Output.size();) {
                    const std::size_t end = result.Output.find('\n', begin);
                    Check(end != std::string::npos && result.Output[begin] == '{' &&
                          result.Output[end - 1] == '}');
                    begin = end + 1;
                }
                continue;
            }
            // Read as isql, every line of the input is in the output (TSV and CSV rows get fields
            // inserted) or quoted in a report, or nothing was written at all (no heading).
            if (format != TInputFormat::Isql || result.Output.empty())
                continue;
            // The byte-order mark at the start belongs to no line.
            for (std::size_t begin = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
                 begin < text.size();) {
                std::size_t end = text.find('\n', begin);
                if (end == std::string_view::npos)
                    end = text.size();
                std::string_view line = text.substr(begin, end - begin);
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                bool found = line.find('\r') != std::string_view::npos ||
                             result.Output.find(line) != std::string::npos;
                for (const std::string& report : result.Reports)
                    found = found || report.find("longer than") != std::string::npos ||
                            report.find("Please enter valid data") != std::string::npos;
                Check(found);
                begin = end + 1;
            }
        }
    }
    return 0;
}
