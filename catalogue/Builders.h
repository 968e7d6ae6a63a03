#pragma once

#include "catalogue/TMyStatCol.h"

namespace quillmark::catalogue {

// The builders' names (one per system table and column) are the window's contract: its code
// and its tests call them by these names, which keep their spelling where the rest of the tree
// would name them otherwise.

// Each builder returns a newly made table holding its column's flags in display order. Nothing is
// cached or shared between calls.
TStatusBitTable SysobjectsSysstat2();
TStatusBitTable SysconstraintsStatus();
TStatusBitTable SysdatabasesStatus();
TStatusBitTable SysdatabasesStatus2();
TStatusBitTable SysdevicesStatus();
TStatusBitTable SysindexesStatus();
TStatusBitTable SysindexesStatus2();

} // namespace quillmark::catalogue
