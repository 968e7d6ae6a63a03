#!/usr/bin/env bash
# The peak memory (GNU time's maximum resident set size) of `catalogue check` on catalogue files
# of 1 MiB, the size limit, each of one shape that makes the parser build the most per byte or
# the checker find the most faults. Goal: at most 48 MiB for the file of empty [[column]] tables
# (four faults each, 381,300 in all); the others show what toml++'s document costs at worst.
#   bench/catalogue_memory_bench.sh [path/to/quillmark-cli]
set -euo pipefail
cli="${1:-build/default/cli/quillmark-cli}"
[ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time is missing: scripts/install-deps bench" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NAME HEAD UNIT [TAIL]: HEAD, then UNIT as often as fits in 1 MiB with TAIL after it.
make() {
    awk -v head="$2" -v unit="$3" -v tail="${4:-}" 'BEGIN {
        n = int((1048576 - length(head) - length(tail)) / length(unit))
        printf "%s", head
        for (i = 0; i < n; i++) printf "%s", unit
        printf "%s", tail }' >"$work/$1.toml"
}
column='[[column]]
table = "t"
column = "c"
type = "int"
'
make empty-tables '' '[[column]]
'
make empty-flags "$column" '[[column.flag]]
'
make integers 'a = [' '0,' ']
'
make arrays 'a = [' '[],' ']
'
make inline-tables 'a = [' '{},' ']
'
make inline-pairs 'a = [' '{a=0},' ']
'
make one-item-arrays 'a = [' '[0],' ']
'
make nested-arrays 'a = [' '[[]],' ']
'
make repeated-keys "${column}keys = [" '"a",' ']
'
make tables '' '[[a]]
'
awk 'BEGIN { for (i = 0; size + length(sprintf("k%x=0\n", i)) <= 1048576; i++) {
    line = sprintf("k%x=0\n", i); size += length(line); printf "%s", line } }' >"$work/keys.toml"

printf '%-16s %10s %8s %s\n' file bytes "peak" "last line of the faults"
worst=0 empty=0
for file in "$work"/*.toml; do
    /usr/bin/time -f %M -o "$work/peak" "$cli" catalogue check "$file" >/dev/null 2>"$work/err" || true
    peak=$(tail -1 "$work/peak")
    [ "$peak" -gt "$worst" ] && worst=$peak
    [ "$(basename "$file")" = empty-tables.toml ] && empty=$peak
    printf '%-16s %10d %5d kB %s\n' "$(basename "$file" .toml)" "$(wc -c <"$file")" "$peak" \
        "$(tail -1 "$work/err" | sed "s|$work/||" | cut -c1-60)"
done
awk -v w="$worst" -v e="$empty" 'BEGIN {
    printf "empty tables: %.1f MiB (goal <= 48 MiB); worst shape: %.1f MiB\n", e / 1024, w / 1024
    exit (e > 48 * 1024) }'
