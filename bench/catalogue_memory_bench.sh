#!/usr/bin/env bash
# The peak memory (GNU time's maximum resident set size) of `catalogue check` on catalogue files
# of 1 MiB, the size limit, each of one shape that makes the parser build the most per byte or
# the checker find the most faults (bench/catalogue_shapes.sh writes them). Goal: at most 48 MiB
# for every shape, the empty [[column]] tables' 381,300 faults as the deepest nesting.
#   bench/catalogue_memory_bench.sh [path/to/quillmark-cli]
set -euo pipefail
cli="${1:-build/default/cli/quillmark-cli}"
[ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time is missing: scripts/install-deps bench" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/catalogue_shapes.sh" "$work"

printf '%-20s %10s %8s %s\n' file bytes "peak" "last line of the faults"
worst=0 empty=0
for file in "$work"/*.toml; do
    /usr/bin/time -f %M -o "$work/peak" "$cli" catalogue check "$file" >/dev/null 2>"$work/err" || true
    peak=$(tail -1 "$work/peak")
    [ "$peak" -gt "$worst" ] && worst=$peak
    [ "$(basename "$file")" = empty-tables.toml ] && empty=$peak
    printf '%-20s %10d %5d kB %s\n' "$(basename "$file" .toml)" "$(wc -c <"$file")" "$peak" \
        "$(tail -1 "$work/err" | sed "s|$work/||" | cut -c1-60)"
done
awk -v w="$worst" -v e="$empty" 'BEGIN {
    printf "empty tables: %.1f MiB; worst shape: %.1f MiB (goal <= 48 MiB)\n", e / 1024, w / 1024
    exit (w > 48 * 1024) }'
