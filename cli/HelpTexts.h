#pragma once

#include <string_view>

namespace quillmark::cli {

inline constexpr std::string_view ColumnsHelp =
    R"(A COLUMN is named by its index 0-6, as table.column (sysdatabases.status2, any case) or by
the window's item text ("sysdatabases - status2"). 'quillmark-cli list' shows all seven.
)";

inline constexpr std::string_view ValueHelp =
    R"(A VALUE is decimal (-2147483648 to 2147483647, leading zeros allowed) or hexadecimal after
$, x, X, 0x or 0X (at most 8 significant digits, read as a 32-bit pattern: $FFFF8000 is
-32768). Leading spaces and one sign are allowed; nothing may follow the last digit.
Negative values are values, not options: 'decode 3 -1' needs no '--'.
)";

inline constexpr std::string_view DecodeHelp =
    R"(Usage: quillmark-cli decode [--] COLUMN VALUE

Prints one line per catalogued flag whose bits are all set in VALUE, in catalogue order:
the flag's mask in decimal, " - ", its meaning. Bits with no catalogued flag print nothing.

Options:
  -h, --help   show this help and exit

Exit status: 0 when VALUE is valid (also when no flag matches), 1 when VALUE is not a
valid number, 2 for an unknown column or wrong arguments.

Example:
  $ quillmark-cli decode sysdatabases.status 12
  4 - select into/bulkcopy
  8 - trunc log on chkpt
)";

inline constexpr std::string_view ListHelp =
    R"(Usage: quillmark-cli list [COLUMN]

Without COLUMN: one line per column, tab-separated: index, table.column, item text, number
of flags. With COLUMN: one line per flag of that column, tab-separated: mask in decimal,
32-bit pattern (0x%08X), description.

Options:
  -h, --help   show this help and exit

Exit status: 0 on success, 2 for an unknown column or wrong arguments.
)";

inline constexpr std::string_view HelpHelp =
    R"(Usage: quillmark-cli help [COMMAND]

Shows the overall help, or the help of COMMAND.
)";

} // namespace quillmark::cli
