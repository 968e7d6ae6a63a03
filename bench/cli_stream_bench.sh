#!/usr/bin/env bash
# Times `quillmark-cli decode sysobjects.sysstat2 -` on random values, its output into a file,
# against `dd bs=128k` of a file as large as the output into a file, in CPU time, user + system
# (goal: at most 1.15x), and against the floor of only moving the bytes through user memory,
# that dd plus `dd bs=128k` of the input into a file (GNU cat copies file to file inside the
# kernel, a floor no program that makes its bytes can reach), in CPU time (goal: at most 1.5x)
# and wall time (goal: at most 3x). Then `decode --json` against `decode` on the same input,
# both to /dev/null, in CPU time (goal: at most 1.5x). With QUILLMARK_BENCH_BEFORE set to
# another build of the program, that one runs in the same rounds too, and its figures stand
# beside (the same output is checked first). Then
# shows peak memory, which must stay near a short input's: for 10^5 and 10^6 lines, for one
# 300 MB line (with and without --field), and for `--input /dev/zero` ended after three seconds.
#   bench/cli_stream_bench.sh [path/to/quillmark-cli] [lines]
# QUILLMARK_BENCH_ROUNDS sets the number of interleaved rounds (11).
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
before="${QUILLMARK_BENCH_BEFORE:-}"
if [ -n "$before" ]; then
    for json in "" --json; do
        cmp -s <("$cli" decode $json sysobjects.sysstat2 - <"$work/in") \
            <("$before" decode $json sysobjects.sysstat2 - <"$work/in") ||
            { echo "$before and $cli write different output${json:+ for $json}" >&2; exit 1; }
    done
fi
head -c "$(stat -c %s "$work/out")" /dev/zero >"$work/outsized"
load=$(cut -d' ' -f1-3 /proc/loadavg)

# Rounds of every timed command in turn, everything from the page cache, so that another load on
# the machine falls on all of them alike; each figure is the median over the rounds, "wall cpu"
# in seconds, cpu being user + system time as the shell's getrusage counts it. Output goes into
# a file written anew each run, or to /dev/null.
rounds="${QUILLMARK_BENCH_ROUNDS:-11}"
run() { # NAME SINK COMMAND...: one run, its "wall cpu" appended to $work/times.NAME
    local name=$1 sink=$2 times
    shift 2
    rm -f "$work/sink"
    times=$( { TIMEFORMAT='%3R %3U %3S'; time "$@" >"$sink"; } 2>&1 )
    echo "$times" | awk '{ printf "%s %.3f\n", $1, $2 + $3 }' >>"$work/times.$name"
}
median() { # NAME: "wall cpu", each the median of its runs
    local n
    n=$(wc -l <"$work/times.$1")
    printf '%s %s\n' "$(cut -d' ' -f1 "$work/times.$1" | sort -g | sed -n "$(((n + 1) / 2))p")" \
        "$(cut -d' ' -f2 "$work/times.$1" | sort -g | sed -n "$(((n + 1) / 2))p")"
}
decode_in() { "${1:-$cli}" decode sysobjects.sysstat2 - <"$work/in"; }
json_in() { "${1:-$cli}" decode --json sysobjects.sysstat2 - <"$work/in"; }
copy() { dd if="$1" bs=128k status=none; }
for _ in $(seq "$rounds"); do
    run decode "$work/sink" decode_in
    run dd_in "$work/sink" copy "$work/in"
    run dd_out "$work/sink" copy "$work/outsized"
    run text /dev/null decode_in
    run json /dev/null json_in
    if [ -n "$before" ]; then
        run decode_before "$work/sink" decode_in "$before"
        run text_before /dev/null decode_in "$before"
        run json_before /dev/null json_in "$before"
    fi
done
rm -f "$work/sink"
read -r decode_wall decode_cpu < <(median decode)
read -r dd_in_wall dd_in_cpu < <(median dd_in)
read -r dd_out_wall dd_out_cpu < <(median dd_out)
read -r text_wall text_cpu < <(median text)
read -r json_wall json_cpu < <(median json)

echo "lines:            $lines ($(stat -c %s "$work/in") bytes in, $(stat -c %s "$work/out") bytes out)"
echo "load before:      $load"
echo "into a file:      wall s   cpu s (user + sys), medians of $rounds interleaved rounds"
printf 'decode:           %-8s %s\n' "$decode_wall" "$decode_cpu"
printf 'dd input:         %-8s %s\n' "$dd_in_wall" "$dd_in_cpu"
printf 'dd output size:   %-8s %s\n' "$dd_out_wall" "$dd_out_cpu"
awk -v aw="$dd_in_wall" -v ac="$dd_in_cpu" -v bw="$dd_out_wall" -v bc="$dd_out_cpu" 'BEGIN {
    printf "floor:            %-8.3f %.3f\n", aw + bw, ac + bc }'
echo "to /dev/null:     wall s   cpu s (user + sys)"
printf 'decode:           %-8s %s\n' "$text_wall" "$text_cpu"
printf 'decode --json:    %-8s %s\n' "$json_wall" "$json_cpu"
if [ -n "$before" ]; then
    read -r decode_before_wall decode_before_cpu < <(median decode_before)
    read -r _ text_before_cpu < <(median text_before)
    read -r _ json_before_cpu < <(median json_before)
    echo "before:           $before, in the same rounds"
    printf 'decode to a file: %-8s %s\n' "$decode_before_wall" "$decode_before_cpu"
    printf 'decode:                    %s\n' "$text_before_cpu"
    printf 'decode --json:             %s\n' "$json_before_cpu"
fi
# The ratios, cpu unless said: decode into a file against dd of its bytes and against the floor,
# its wall time against the floor's, and --json against the text to /dev/null.
ratios() { # LABEL DECODE_WALL DECODE_CPU TEXT_CPU JSON_CPU
    awk -v label="$1" -v dw="$2" -v dc="$3" -v t="$4" -v j="$5" -v aw="$dd_in_wall" \
        -v ac="$dd_in_cpu" -v bw="$dd_out_wall" -v bc="$dd_out_cpu" 'BEGIN {
        fw = aw + bw; if (fw < 0.001) fw = 0.001
        fc = ac + bc; if (fc < 0.001) fc = 0.001
        if (bc < 0.001) bc = 0.001
        if (t < 0.001) t = 0.001
        printf "%-17s %-12.2f %-12.2f %-12.2f %.2f\n", label, dc / bc, dc / fc, dw / fw, j / t }'
}
printf '%-17s %-12s %-12s %-12s %s\n' ratios "file/dd out" "file/floor" "wall/floor" "json/text"
printf '%-17s %-12s %-12s %-12s %s\n' goals "<= 1.15" "<= 1.5" "<= 3" "<= 1.5"
[ -z "$before" ] ||
    ratios before "$decode_before_wall" "$decode_before_cpu" "$text_before_cpu" "$json_before_cpu"
label="this build"
[ -z "$before" ] || label=after
ratios "$label" "$decode_wall" "$decode_cpu" "$text_cpu" "$json_cpu"
echo "load after:       $(cut -d' ' -f1-3 /proc/loadavg)"

# Peak resident memory (KB). The reader holds one chunk of input and at most 1 MiB of a line.
peak() { # LABEL COMMAND...: the command's own peak, whatever its exit status
    /usr/bin/time -o "$work/peak" -f '%M' "${@:2}" >/dev/null 2>&1 || true
    printf '%-38s %s KB\n' "peak RSS, $1:" "$(tail -n 1 "$work/peak")"
}
echo 12 >"$work/short"
peak "one short line" "$cli" decode sysobjects.sysstat2 - <"$work/short"
for n in 100000 1000000; do
    values "$n" >"$work/in.$n"
    peak "$n lines" "$cli" decode sysobjects.sysstat2 - <"$work/in.$n"
done
# One line of 300 MB between two short ones, from a pipe.
long_line() { printf '4\n'; head -c 300000000 /dev/zero | tr '\0' 7; printf '\n8\n'; }
long_line >"$work/long"
peak "one 300 MB line" "$cli" decode 2 - <"$work/long"
peak "one 300 MB line, --field 1" "$cli" decode --field 1 2 - <"$work/long"
rm -f "$work/long"
# A line that never ends; timeout's peak counts its child's.
peak "--input /dev/zero for 3 s" timeout 3 "$cli" decode --input /dev/zero 2
