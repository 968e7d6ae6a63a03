/*
 * Keeps an ordered list of status columns, finds them by table and column in any case, and puts
 * off making deferred ones until a call returns them. columns_ and deferred_ run in parallel, and
 * byName_ leads from a hash of the names to a position in both. Adding looks the name up first: a
 * replacement keeps its position and hash entry, and a new column is appended and then indexed.
 * Lookups that return columns go through Made, which fills the slot and lowers unmade_.
 */
#include "catalogue/TCatalogueSet.h"

#include "catalogue/BuiltInColumns.h"
#include "catalogue/ColumnName.h"
#include "catalogue/ColumnTable.h"
#include "text/AsciiCase.h"

#include <cstdint>
#include <stdexcept>

namespace quillmark::catalogue {
namespace {

// FNV-1a over the table, a NUL and the column, in lower case: the same for every spelling that
// EqualsIgnoringCase takes as the same name.
std::size_t NameHash(std::string_view table, std::string_view column) {
    std::uint64_t hash = 14695981039346656037u;
    const auto mix = [&hash](std::string_view text) {
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(text::AsciiLower(c));
            hash *= 1099511628211u;
        }
    };
    mix(table);
    // Without this separator "ab" + "c" and "a" + "bc" would feed the same bytes to the hash.
    mix(std::string_view("", 1));
    mix(column);
    return static_cast<std::size_t>(hash);
}

} // namespace

TCatalogueSet TCatalogueSet::BuiltIn() {
    TCatalogueSet set;
    set.columns_ = BuiltInColumns();
    // Each built-in gets an empty TDeferredColumn, whose null Make marks the column as made, so
    // unmade_ rightly stays 0.
    set.deferred_.resize(set.columns_.size());
    for (std::size_t i = 0; i < set.columns_.size(); ++i)
        set.Index(i);
    return set;
}

void TCatalogueSet::Index(std::size_t index) {
    // Reads the names back through both vectors, so the entry must be in each of them before this
    // runs.
    byName_.emplace(NameHash(TableNameAt(index), ColumnNameAt(index)), index);
}

// For a made column the view points into its own string, so it may not outlast a later Add or
// AddDeferred.
std::string_view TCatalogueSet::TableNameAt(std::size_t index) const {
    return deferred_[index].Make != nullptr ? deferred_[index].Table
                                            : std::string_view(columns_[index].Table);
}

std::string_view TCatalogueSet::ColumnNameAt(std::size_t index) const {
    return deferred_[index].Make != nullptr ? deferred_[index].Column
                                            : std::string_view(columns_[index].Column);
}

std::optional<std::size_t> TCatalogueSet::IndexOf(std::string_view table, std::string_view column,
                                                  std::size_t count) const {
    const auto [first, last] = byName_.equal_range(NameHash(table, column));
    for (auto it = first; it != last; ++it) {
        const std::size_t i = it->second;
        // Different names can share a hash, so the names themselves decide; positions from `count`
        // on are passed over.
        if (i < count && text::EqualsIgnoringCase(ColumnNameAt(i), column) &&
            text::EqualsIgnoringCase(TableNameAt(i), table))
            return i;
    }
    return std::nullopt;
}

const TStatusColumn& TCatalogueSet::Made(std::size_t index) const {
    TDeferredColumn& deferred = deferred_[index];
    if (deferred.Make != nullptr) {
        // Made into a local and checked before the set changes, so a throw leaves the column
        // deferred and still counted.
        TStatusColumn made = deferred.Make(deferred.Index);
        // Found under the names it was deferred with, it must bear them.
        if (made.Table != deferred.Table || made.Column != deferred.Column)
            throw std::logic_error("a deferred column made as another: " + made.QualifiedName());
        columns_[index] = std::move(made);
        deferred = {};
        --unmade_;
    }
    return columns_[index];
}

void TCatalogueSet::Add(TStatusColumn column) {
    if (const auto earlier = IndexOf(column.Table, column.Column, columns_.size())) {
        // A column replaced before it was made must lose its deferral, or Made would later
        // overwrite the new one.
        if (deferred_[*earlier].Make != nullptr) {
            deferred_[*earlier] = {};
            --unmade_;
        }
        columns_[*earlier] = std::move(column);
        return;
    }
    columns_.push_back(std::move(column));
    deferred_.emplace_back();
    Index(columns_.size() - 1);
}

void TCatalogueSet::AddDeferred(std::span<const TDeferredColumn> columns) {
    // Fixed before the loop: with 7 columns held, a match at position 7 or later came from this
    // call and is not replaced.
    const std::size_t before = columns_.size();
    columns_.reserve(before + columns.size());
    deferred_.reserve(before + columns.size());
    for (const TDeferredColumn& column : columns) {
        if (column.Make == nullptr)
            throw std::logic_error("a deferred column with no way to make it");
        if (const auto earlier = IndexOf(column.Table, column.Column, before)) {
            // One still deferred is already counted in unmade_; only a made column adds to it by
            // being deferred again.
            if (deferred_[*earlier].Make == nullptr)
                ++unmade_;
            columns_[*earlier] = {};
            deferred_[*earlier] = column;
            continue;
        }
        columns_.emplace_back();
        deferred_.push_back(column);
        ++unmade_;
        Index(columns_.size() - 1);
    }
}

const std::vector<TStatusColumn>& TCatalogueSet::Columns() const {
    // Stops as soon as nothing is left to make, so once all are made a call costs no walk.
    for (std::size_t i = 0; unmade_ > 0 && i < columns_.size(); ++i)
        Made(i);
    return columns_;
}

const TStatusColumn* TCatalogueSet::Find(std::string_view table, std::string_view column) const {
    const auto index = IndexOf(table, column, columns_.size());
    return index ? &Made(*index) : nullptr;
}

const TStatusColumn* TCatalogueSet::Find(std::string_view name) const {
    const std::optional<TColumnName> parsed = ParseColumnName(name);
    if (!parsed)
        return nullptr;
    if (!parsed->Index)
        return Find(parsed->Table, parsed->Column);
    // Checked here because ColumnAt would throw, while an unknown name must give null.
    if (*parsed->Index < 0 || *parsed->Index >= ColumnCount)
        return nullptr;
    const TColumnInfo& info = ColumnAt(*parsed->Index);
    // Goes back through the names, so a file's replacement of a built-in column is what the index
    // finds.
    return Find(info.SystemTable, info.Column);
}

std::vector<const TStatusColumn*> TCatalogueSet::ColumnsNamedPartly(std::string_view word) const {
    std::vector<const TStatusColumn*> found;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (text::EqualsIgnoringCase(TableNameAt(i), word) ||
            text::EqualsIgnoringCase(ColumnNameAt(i), word))
            found.push_back(&Made(i));
    return found;
}

std::optional<int> ColumnIndexOf(const TStatusColumn& column) {
    return BuiltInIndex(column.Table, column.Column);
}

} // namespace quillmark::catalogue
