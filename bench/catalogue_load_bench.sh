#!/usr/bin/env bash
# Times whole runs of a one-value decode with the shipped catalogue files loaded (the default)
# against the same decode with --builtin-only, interleaved in rounds so that both see the same
# machine. Goal: at most 1.3x. Nothing of the user's is read: no $QUILLMARK_CATALOGUE, and
# $XDG_CONFIG_HOME points at an empty folder.
#   bench/catalogue_load_bench.sh [path/to/quillmark-cli] [runs per round] [rounds]
set -euo pipefail
cli="${1:-build/default/cli/quillmark-cli}"
runs="${2:-200}"
rounds="${3:-5}"
[ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
unset QUILLMARK_CATALOGUE
export XDG_CONFIG_HOME="$empty"

# Both must print the same two lines, or the comparison means nothing.
[ "$("$cli" decode sysdatabases.status 12)" = "$("$cli" --builtin-only decode sysdatabases.status 12)" ] ||
    { echo "the two runs print different lines" >&2; exit 1; }

# Wall time of $runs runs, in nanoseconds.
batch() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
    end=$(date +%s%N)
    echo $((end - start))
}
shipped=0
builtin=0
for ((round = 0; round < rounds; round++)); do
    shipped=$((shipped + $(batch "$cli" decode sysdatabases.status 12)))
    builtin=$((builtin + $(batch "$cli" --builtin-only decode sysdatabases.status 12)))
done
total=$((runs * rounds))
awk -v s="$shipped" -v b="$builtin" -v n="$total" 'BEGIN {
    printf "runs:                 %d of each, interleaved in rounds\n", n
    printf "with shipped files:   %.3f ms a run\n", s / n / 1e6
    printf "--builtin-only:       %.3f ms a run\n", b / n / 1e6
    printf "ratio:                %.3f x (goal <= 1.3)\n", s / b }'
