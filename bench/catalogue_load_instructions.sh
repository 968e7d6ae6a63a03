#!/bin/sh
# The one-value decode of bench/catalogue_load_bench.sh in instructions (callgrind), with the
# compiled-in shipped columns and with --builtin-only, and the same for a second program if one
# is given (a build with fewer columns compiled in, say). Unlike CPU time these counts hardly move
# with the machine's load, so they show whether adding columns moves a run's cost at all.
#   bench/catalogue_load_instructions.sh [path/to/quillmark-cli [path/to/other/quillmark-cli]]
set -eu
command -v valgrind >/dev/null || { echo "valgrind is not installed: scripts/install-deps bench" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QUILLMARK_CATALOGUE
XDG_CONFIG_HOME="$work"
export XDG_CONFIG_HOME

# count PROGRAM ARGS...: the instructions of one run.
count() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/log"
    sed -n 's/^==[0-9]*== Collected : //p' "$work/log"
}

for cli in "${1:-build/default/cli/quillmark-cli}" ${2:+"$2"}; do
    [ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
    shipped=$(count "$cli" decode sysdatabases.status 12)
    builtin=$(count "$cli" --builtin-only decode sysdatabases.status 12)
    columns=$("$cli" list | wc -l)
    awk -v s="$shipped" -v b="$builtin" -v n="$columns" -v p="$cli" 'BEGIN {
        printf "%s (%d columns): %d instructions against %d with --builtin-only: %.4f x\n", p, n, s, b, s / b }'
done
