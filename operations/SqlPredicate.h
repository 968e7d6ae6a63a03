// sql COLUMN VALUE and sql COLUMN FLAG...: a Transact-SQL test of the column for a where clause,
// each flag tested as "col & mask = value" on the 32-bit patterns, terms that can be one test
// folded into it where that is exact.
#pragma once

#include "catalogue/TStatusColumn.h"

#include <cstdint>
#include <span>
#include <string>

namespace quillmark::operations {

enum class TSqlMatch {
    All,  // every flag holds
    Any,  // at least one holds
    None, // none holds
};

// All: the rows whose value has every bit VALUE sets, and holds in each field whose value in VALUE
// has a name that value ("srvstatus & 5 = 4" for sysservers.srvstatus 4: read only, and timeouts
// enabled); a field whose value has no name is not pinned ("type & 256 = 256" for syslocks.type
// 256, whose lock kind 0 has none); for a column without fields "status & 12 = 12". Any and
// None: on the flags VALUE decodes to and on each of its leftover bits; EOperationError (Usage)
// when there are none to test. Of a code column: "action = 193" (All and Any), "action <> 193"
// (None).
std::string ValuePredicateSql(const catalogue::TStatusColumn& column, std::int32_t value,
                              TSqlMatch match);

// The flags (of the column, as ResolveFlags finds them) holding all, any or none. All is one
// test: flags that contradict each other are for ResolveFlags' caller to refuse (FieldConflicts).
// Of a code column, whose value is one code: "action = 193" for one, "action in (193, 195)" for
// Any and "action not in (193, 195)" for None.
std::string FlagsPredicateSql(const catalogue::TStatusColumn& column,
                              std::span<const catalogue::TStatusFlag* const> flags,
                              TSqlMatch match);

} // namespace quillmark::operations
