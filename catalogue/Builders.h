#pragma once

#include "TMyStatCol.h"

namespace quillmark {

// Each builder returns a newly made table holding its column's flags in display order. Nothing is
// cached or shared between calls.
TStatusBitTable SysobjectsSysstat2();
TStatusBitTable SysconstraintsStatus();
TStatusBitTable SysdatabasesStatus();
TStatusBitTable SysdatabasesStatus2();
TStatusBitTable SysdevicesStatus();
TStatusBitTable SysindexesStatus();
TStatusBitTable SysindexesStatus2();

} // namespace quillmark
