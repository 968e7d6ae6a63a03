#include "FlagJoiner.h"

#include "ColumnDecode.h"

namespace quillmark::operations {

TFlagJoiner::TFlagJoiner(const std::vector<TStatusFlag>& table) {
    for (std::size_t first = 0; first < table.size(); first += 8) {
        TRun run;
        run.Count = std::min<std::size_t>(8, table.size() - first);
        for (std::size_t i = 0; i < run.Count; ++i) {
            run.Masks[i] = table[first + i].Mask;
            run.Values[i] = table[first + i].Value;
        }
        run.Texts.resize(std::size_t{1} << run.Count);
        for (std::size_t pattern = 0; pattern < run.Texts.size(); ++pattern)
            for (std::size_t i = 0; i < run.Count; ++i)
                if ((pattern >> i) & 1u)
                    run.Texts[pattern] += ", " + std::string(table[first + i].Description);
        runs_.push_back(std::move(run));
    }
}

bool TFlagJoiner::Append(std::int32_t value, std::string& out) const {
    bool any = false;
    for (const TRun& run : runs_) {
        std::size_t pattern = 0;
        for (std::size_t i = 0; i < run.Count; ++i)
            pattern |= static_cast<std::size_t>(FieldMatches(run.Masks[i], run.Values[i], value))
                       << i;
        const std::string& text = run.Texts[pattern];
        if (text.empty())
            continue;
        // The first flag of the line has no ", " before it.
        out.append(text, any ? 0 : 2, std::string::npos);
        any = true;
    }
    return any;
}

} // namespace quillmark::operations
