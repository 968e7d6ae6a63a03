#!/usr/bin/env bash
# Times a one-value decode with eight valid catalogue files of 10,000 columns each (every column
# of its own table.column, so that the set grows to 80,000 besides the shipped ones) against
# `catalogue check` of the same eight files, which reads and checks them as the decode does but
# merges nothing. Goal: at most 2x, on the medians of runs taking turns. Then the same with 1, 2
# and 4 of the files, which shows whether merging grows with the columns' number or its square.
#   bench/catalogue_set_bench.sh [path/to/quillmark-cli] [runs of each]
set -euo pipefail
cli="${1:-build/default/cli/quillmark-cli}"
runs="${2:-7}"
[ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QUILLMARK_CATALOGUE
export XDG_CONFIG_HOME="$work/config"

# File N: tables fN_0 ... of 100 columns each, every column with one flag.
for n in 1 2 3 4 5 6 7 8; do
    awk -v n="$n" 'BEGIN { for (i = 0; i < 10000; i++)
        printf "[[column]]\ntable=\"f%d_%d\"\ncolumn=\"c%d\"\ntype=\"int\"\n" \
               "[[column.flag]]\nmask=1\ndescription=\"d\"\n", n, int(i / 100), i % 100 }' \
        >"$work/f$n.toml"
done
"$cli" catalogue check "$work"/f*.toml >/dev/null

# Milliseconds of one run, from bash's own clock.
elapsed() {
    local start=$EPOCHREALTIME end
    "$@" >/dev/null
    end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./}) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-6s %12s %12s %8s\n' files "decode ms" "check ms" ratio
for count in 1 2 4 8; do
    files=()
    catalogues=()
    for n in $(seq "$count"); do
        files+=("$work/f$n.toml")
        catalogues+=(--catalogue "$work/f$n.toml")
    done
    : >"$work/decode" && : >"$work/check"
    for _ in $(seq "$runs"); do
        elapsed "$cli" "${catalogues[@]}" decode f1_0.c0 1 >>"$work/decode"
        elapsed "$cli" catalogue check "${files[@]}" >>"$work/check"
    done
    decode=$(median <"$work/decode") check=$(median <"$work/check")
    awk -v n="$count" -v d="$decode" -v c="$check" 'BEGIN { if (c < 1) c = 1
        printf "%-6d %12d %12d %7.2fx\n", n, d, c, d / c }'
done
awk -v d="$decode" -v c="$check" 'BEGIN { if (c < 1) c = 1
    printf "eight files: decode %.2fx catalogue check (goal <= 2)\n", d / c; exit (d > 2 * c) }'
