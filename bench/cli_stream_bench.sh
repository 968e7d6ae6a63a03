#!/usr/bin/env bash
# Times `quillmark-cli decode sysobjects.sysstat2 -` on random values against the floor of only
# moving the same bytes: `cat` of the input plus `cat` of a file as large as the output. Goal: at
# most 3x that floor. Then shows the peak memory at 10^5 and 10^6 lines, which must not grow.
#   bench/cli_stream_bench.sh [path/to/quillmark-cli] [lines]
# Needs GNU time (/usr/bin/time, Debian package "time": scripts/install-deps bench).
set -euo pipefail
cli="${1:-build/default/cli/quillmark-cli}"
lines="${2:-1000000}"
[ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time: scripts/install-deps bench" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Random 32-bit values, every bit equally likely: on average half the 23 flags match per line.
values() { awk -v n="$1" 'BEGIN { srand(20261222); for (i = 0; i < n; i++)
    printf "%d\n", int(rand() * 65536) * 65536 + int(rand() * 65536) - 2147483648 }'; }
values "$lines" >"$work/in"
"$cli" decode sysobjects.sysstat2 - <"$work/in" >"$work/out"
head -c "$(stat -c %s "$work/out")" /dev/zero >"$work/outsized"

# Best of five wall-clock runs in seconds, everything from the page cache.
best() {
    local best="" t
    for _ in 1 2 3 4 5; do
        t=$( { TIMEFORMAT=%3R; time "$@" >/dev/null; } 2>&1 )
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    done
    echo "$best"
}
decode_s=$(best sh -c '"$0" decode sysobjects.sysstat2 - <"$1"' "$cli" "$work/in")
cat_in_s=$(best cat "$work/in")
cat_out_s=$(best cat "$work/outsized")

echo "lines:            $lines ($(stat -c %s "$work/in") bytes in, $(stat -c %s "$work/out") bytes out)"
echo "decode:           ${decode_s} s"
echo "cat input:        ${cat_in_s} s"
echo "cat output size:  ${cat_out_s} s"
awk -v d="$decode_s" -v a="$cat_in_s" -v b="$cat_out_s" 'BEGIN {
    floor = a + b; if (floor < 0.001) floor = 0.001
    printf "floor:            %.3f s\n", floor
    printf "ratio:            %.2f x (goal <= 3)\n", d / floor }'

# Peak resident memory (KB) at two input sizes: the stream holds one chunk and one line.
for n in 100000 1000000; do
    values "$n" >"$work/in.$n"
    /usr/bin/time -f "peak RSS at $n lines: %M KB" \
        "$cli" decode sysobjects.sysstat2 - <"$work/in.$n" >/dev/null
done
