// decode --json's one-line documents (JSON Lines), written straight into the output, with no
// document tree per line: the bytes DecodeDocument (TJsonLayout::OneLine) would give. The column
// and each flag are written once, when the writer is made, by the code of the single documents
// (JsonOutput.cpp), and the flags of a value are joined as the text form joins its descriptions
// (TFlagJoiner); a line adds what is its own: its number, its input, the value and its pattern,
// its strings by the documents' own string routine (PutJsonString, JsonWriter.h).
#pragma once

#include "catalogue/TStatusColumn.h"
#include "operations/FlagJoiner.h"
#include "operations/LineNumberText.h"
#include "operations/PendingText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::operations {

class TJsonLineWriter {
public:
    // The column must outlive the writer.
    explicit TJsonLineWriter(const catalogue::TStatusColumn& column);

    // {"line"?, "column", "input", "value", "pattern", "flags": [...], "leftover"?: [...]} and
    // '\n', as DecodeDocument has it.
    void Decoded(std::optional<std::size_t> lineNumber, std::string_view input, std::int32_t value,
                 bool leftover, TPendingText& out) const;

    // The same document without "line" and '\n', as a member of a row's record
    // (ResultSetDecoder.h).
    void DecodedObject(std::string_view input, std::int32_t value, bool leftover,
                       TPendingText& out) const;

    // {"column", "input", "value": null, "pattern": null, "flags": []}: a NULL of a result set.
    void NullObject(std::string_view input, TPendingText& out) const;

    // {"line", "input", "passed_through": true} and '\n': a line of --field input with no value.
    static void PassedThrough(std::size_t lineNumber, std::string_view input, TPendingText& out);

    // {"line"?, "input", "error"} and '\n': a line that holds no valid value, where its document
    // would have stood ("input" null for a line too long to hold, "line" left out for a value of
    // the command line).
    static void Invalid(std::optional<std::size_t> lineNumber,
                        std::optional<std::string_view> input, std::string_view error,
                        TPendingText& out);

private:
    // "column": ... up to the "]" that ends "flags" or "leftover".
    void Body(std::string_view input, std::int32_t value, bool leftover, TPendingText& out) const;

    const catalogue::TStatusColumn& column_;
    std::string columnJson_;              // "column":{...}, its key included
    TFlagJoiner flags_;                   // the flag objects, joined by ","
    std::array<std::string, 32> bitJson_; // by bit: {"mask",..., "(no flag for this bit)"}
    // A field's value without a name is left over whole (Leftovers), not as bits.
    bool hasFields_;
    // The digits of the last line number written: a cache, so one writer is not for two
    // threads at once.
    mutable TLineNumberText lineNumbers_;
};

} // namespace quillmark::operations
