// Bulk decoding (the one-line-per-value form of decode, as for a million lines of isql output)
// of a column as the built-in catalogue gives it, against the same column written out by
// `catalogue export` and read back from the file. Goal: the file's column within 10% of the
// built-in one's CPU time. Both run side by side in one process on the same random values. And
// a code column (systransactions.state, 16 codes) against a bit column of as many rows
// (sysdevices.status, 15 flags), each on values such a column holds: the code column's within 10%
// of the bit column's.
#include "catalogue/TCatalogueSet.h"
#include "catalogue_files/CatalogueText.h"
#include "catalogue_files/CatalogueWriter.h"
#include "cli/StreamDecoder.h"
#include "shipped/ShippedColumns.h"
#include "sources/CatalogueSearch.h"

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

quillmark::catalogue::TStatusColumn BuiltIn(const char* name) {
    return *quillmark::catalogue::TCatalogueSet::BuiltIn().Find(name);
}

quillmark::catalogue::TStatusColumn FromExportedFile(const char* name) {
    const quillmark::catalogue::TStatusColumn builtIn = BuiltIn(name);
    const std::string text = quillmark::catalogue_files::CatalogueFileText({&builtIn, 1});
    const auto result = quillmark::catalogue_files::ParseCatalogueText(text, "exported.toml");
    if (!result.Ok())
        throw std::runtime_error("the exported file does not read back");
    return result.File->Columns.at(0);
}

quillmark::catalogue::TStatusColumn Shipped(const char* name) {
    for (quillmark::catalogue::TStatusColumn& column :
         quillmark::shipped::ShippedCatalogueColumns())
        if (column.QualifiedName() == name)
            return column;
    throw std::runtime_error("no shipped column " + std::string(name));
}

// Values a column holds: of a code column one of its codes, one in ten a value it does not name;
// of a bit column any set of its bits, one in ten with a bit no flag explains.
std::vector<std::string> ValuesOf(const quillmark::catalogue::TStatusColumn& column) {
    std::mt19937 random(20261226);
    std::uint32_t bits = 0;
    for (const quillmark::catalogue::TStatusFlag& flag : column.Flags)
        bits |= static_cast<std::uint32_t>(flag.Mask);
    std::vector<std::string> texts;
    for (int i = 0; i < 100000; ++i) {
        const bool unnamed = random() % 10 == 0;
        std::int32_t value = 0;
        if (column.IsCode())
            value = unnamed ? 1000000 + static_cast<std::int32_t>(random() % 1000)
                            : column.Flags[random() % column.Flags.size()].Value;
        else
            value = static_cast<std::int32_t>((random() & bits) | (unnamed ? 0x100000u : 0u));
        texts.push_back(std::to_string(value));
    }
    return texts;
}

void BM_BulkDecodeOf(benchmark::State& state, const quillmark::catalogue::TStatusColumn& column,
                     const std::vector<std::string>& values, bool leftover) {
    TDiscard discard;
    std::ostream out(&discard), err(&discard);
    quillmark::cli::TDecodeOptions options;
    options.Column = &column;
    options.Leftover = leftover;
    for (auto _ : state) {
        quillmark::cli::TStreamDecoder decoder(options, out, err);
        std::size_t number = 0;
        for (const std::string& value : values) {
            decoder.Line(value, quillmark::cli::TSource::InputLine, ++number);
            decoder.Emit();
        }
        decoder.Flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_BulkDecode(benchmark::State& state, const quillmark::catalogue::TStatusColumn& column) {
    BM_BulkDecodeOf(state, column, Values(), false);
}

const quillmark::catalogue::TStatusColumn DatabasesBuiltIn = BuiltIn("sysdatabases.status");
const quillmark::catalogue::TStatusColumn DatabasesFromFile =
    FromExportedFile("sysdatabases.status");
const quillmark::catalogue::TStatusColumn ObjectsBuiltIn = BuiltIn("sysobjects.sysstat2");
const quillmark::catalogue::TStatusColumn ObjectsFromFile = FromExportedFile("sysobjects.sysstat2");

// What the shipped columns cost a run that loads the default catalogue and decodes a value of
// one column, against --builtin-only: the compiled-in columns merged, the one asked for made, and
// the folders looked at, nothing read; and what list pays, every column made.
void BM_LoadCatalogues(benchmark::State& state, bool builtinOnly, bool everyColumn) {
    quillmark::sources::TProcessEnvironment environment;
    environment.ExecutableDir = "/nonexistent/bin";
    environment.XdgConfigHome = "/nonexistent/config";
    const auto sources = quillmark::sources::SourcesFor(environment, {}, builtinOnly);
    for (auto _ : state) {
        quillmark::sources::TLoadedCatalogues loaded = quillmark::sources::LoadCatalogues(sources);
        if (everyColumn)
            benchmark::DoNotOptimize(loaded.Set.Columns().data());
        else
            benchmark::DoNotOptimize(loaded.Set.Find("sysdatabases.status"));
    }
}
BENCHMARK_CAPTURE(BM_LoadCatalogues, builtin_only, true, false);
BENCHMARK_CAPTURE(BM_LoadCatalogues, with_shipped_columns, false, false);
BENCHMARK_CAPTURE(BM_LoadCatalogues, with_shipped_columns_every_one_made, false, true);

// Interleaved, so that a drift of the machine's speed touches both alike.
BENCHMARK_CAPTURE(BM_BulkDecode, sysdatabases_status_builtin, DatabasesBuiltIn);
BENCHMARK_CAPTURE(BM_BulkDecode, sysdatabases_status_from_file, DatabasesFromFile);
BENCHMARK_CAPTURE(BM_BulkDecode, sysobjects_sysstat2_builtin, ObjectsBuiltIn);
BENCHMARK_CAPTURE(BM_BulkDecode, sysobjects_sysstat2_from_file, ObjectsFromFile);

const quillmark::catalogue::TStatusColumn StateCodes = Shipped("systransactions.state");
const quillmark::catalogue::TStatusColumn DeviceFlags = BuiltIn("sysdevices.status");
const std::vector<std::string> StateValues = ValuesOf(StateCodes);
const std::vector<std::string> DeviceValues = ValuesOf(DeviceFlags);

BENCHMARK_CAPTURE(BM_BulkDecodeOf, sysdevices_status_bits, DeviceFlags, DeviceValues, false);
BENCHMARK_CAPTURE(BM_BulkDecodeOf, systransactions_state_codes, StateCodes, StateValues, false);
BENCHMARK_CAPTURE(BM_BulkDecodeOf, sysdevices_status_bits_leftover, DeviceFlags, DeviceValues,
                  true);
BENCHMARK_CAPTURE(BM_BulkDecodeOf, systransactions_state_codes_leftover, StateCodes, StateValues,
                  true);

} // namespace

BENCHMARK_MAIN();
