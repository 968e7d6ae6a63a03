// Bulk decoding (the one-line-per-value form of decode, as for a million lines of isql output)
// of a column as the built-in catalogue gives it, against the same column written out by
// `catalogue export` and read back from the file. Goal: the file's column within 10% of the
// built-in one's CPU time. Both run side by side in one process on the same random values.
#include "CatalogueText.h"
#include "CatalogueWriter.h"
#include "StreamDecoder.h"
#include "TCatalogueSet.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <random>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Takes the output and throws it away, as a pipe to a fast reader would.
class TDiscard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

const std::vector<std::string>& Values() {
    static const std::vector<std::string> values = [] {
        std::mt19937 random(20261222);
        std::vector<std::string> texts;
        for (int i = 0; i < 100000; ++i)
            texts.push_back(std::to_string(static_cast<std::int32_t>(random())));
        return texts;
    }();
    return values;
}

quillmark::TStatusColumn BuiltIn(const char* name) {
    return *quillmark::TCatalogueSet::BuiltIn().Find(name);
}

quillmark::TStatusColumn FromExportedFile(const char* name) {
    const quillmark::TStatusColumn builtIn = BuiltIn(name);
    const std::string text = quillmark::files::CatalogueFileText({&builtIn, 1});
    const auto result = quillmark::files::ParseCatalogueText(text, "exported.toml");
    if (!result.Ok())
        throw std::runtime_error("the exported file does not read back");
    return result.File->Columns.at(0);
}

void BM_BulkDecode(benchmark::State& state, const quillmark::TStatusColumn& column) {
    TDiscard discard;
    std::ostream out(&discard), err(&discard);
    const std::vector<std::string>& values = Values();
    quillmark::cli::TDecodeOptions options;
    options.Column = &column;
    for (auto _ : state) {
        quillmark::cli::TStreamDecoder decoder(options, out, err);
        std::size_t number = 0;
        for (const std::string& value : values)
            decoder.Line(value, quillmark::cli::TSource::InputLine, ++number);
        decoder.Flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

const quillmark::TStatusColumn DatabasesBuiltIn = BuiltIn("sysdatabases.status");
const quillmark::TStatusColumn DatabasesFromFile = FromExportedFile("sysdatabases.status");
const quillmark::TStatusColumn ObjectsBuiltIn = BuiltIn("sysobjects.sysstat2");
const quillmark::TStatusColumn ObjectsFromFile = FromExportedFile("sysobjects.sysstat2");

// Interleaved, so that a drift of the machine's speed touches both alike.
BENCHMARK_CAPTURE(BM_BulkDecode, sysdatabases_status_builtin, DatabasesBuiltIn);
BENCHMARK_CAPTURE(BM_BulkDecode, sysdatabases_status_from_file, DatabasesFromFile);
BENCHMARK_CAPTURE(BM_BulkDecode, sysobjects_sysstat2_builtin, ObjectsBuiltIn);
BENCHMARK_CAPTURE(BM_BulkDecode, sysobjects_sysstat2_from_file, ObjectsFromFile);

} // namespace

BENCHMARK_MAIN();
