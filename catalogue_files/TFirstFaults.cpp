#include "catalogue_files/TFirstFaults.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace quillmark::catalogue_files {

TFirstFaults::TFirstFaults(std::string file, std::size_t kept)
    : file_(std::move(file)), kept_(kept) {}

bool TFirstFaults::Before(const TEntry& a, const TEntry& b) {
    return std::tie(a.Fault.Line, a.Fault.Column, a.Order) <
           std::tie(b.Fault.Line, b.Fault.Column, b.Order);
}

void TFirstFaults::Add(std::size_t line, std::size_t column, std::string message) {
    TEntry entry{count_++, {file_, line, column, std::move(message)}};
    if (first_.size() < kept_) {
        first_.push_back(std::move(entry));
        std::push_heap(first_.begin(), first_.end(), Before);
        return;
    }
    // Checks go table by table, but a table's keys come out in name order and a table of the
    // file's top level may stand anywhere in it: a fault found later can stand before a kept one.
    if (first_.empty() || !Before(entry, first_.front()))
        return;
    std::pop_heap(first_.begin(), first_.end(), Before);
    first_.back() = std::move(entry);
    std::push_heap(first_.begin(), first_.end(), Before);
}

std::vector<TFileFault> TFirstFaults::Take() {
    std::sort_heap(first_.begin(), first_.end(), Before);
    std::vector<TFileFault> faults;
    faults.reserve(first_.size() + 1);
    for (TEntry& entry : first_)
        faults.push_back(std::move(entry.Fault));
    if (count_ > first_.size())
        faults.push_back(
            {file_, 0, 0, std::to_string(count_ - first_.size()) + " more faults not shown"});
    first_.clear();
    count_ = 0;
    return faults;
}

} // namespace quillmark::catalogue_files
