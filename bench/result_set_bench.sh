#!/usr/bin/env bash
# Times decode over whole result sets, 10^6 rows of `select name, status, status2 from
# master..sysdatabases` (a name in five has a space), in CPU time (user + system), medians of
# interleaved rounds, output to /dev/null:
# - isql rows with --table sysdatabases (two fields decoded) against --field 2 on the same rows
#   (one field): goal at most 1.5x; with a second program (the build of an earlier revision),
#   its --field 2 run too;
# - the same rows wrapped as isql wraps them at a narrow -w (two lines a row) against unwrapped,
#   both --table sysdatabases: goal at most 1.3x;
# - CSV with every name quoted against TSV, both --table sysdatabases: goal at most 1.3x.
# Then peak memory of the wrapped and CSV runs for 10^5 and 10^6 rows, which must not grow with
# the input.
#   bench/result_set_bench.sh [path/to/quillmark-cli] [rows] [earlier/quillmark-cli]
# QUILLMARK_BENCH_ROUNDS sets the number of rounds (7). Needs GNU time (/usr/bin/time).
set -euo pipefail
cli="${1:-build/default/cli/quillmark-cli}"
rows="${2:-1000000}"
earlier="${3:-}"
[ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time: scripts/install-deps bench" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One generator for the four shapes, so that they hold the same rows.
make_rows() { # SHAPE ROWS
    awk -v shape="$1" -v n="$2" 'BEGIN {
        srand(20270103)
        split("0 4 8 12 16 64 1024 4096 4104 13316", s, " ")
        split("0 16 32 -32768 -32752 64 0 0", t, " ")
        if (shape == "isql") {
            printf " %-30s %-6s %-7s\n", "name", "status", "status2"
            printf " %s %s %s\n", "------------------------------", "------", "-------"
        } else if (shape == "wrapped") {
            printf " %-30s %-6s\n", "name", "status"
            printf "\t %-7s\n", "status2"
            printf " %s %s\n", "------------------------------", "------"
            printf " %s\n", "-------"
        } else if (shape == "tsv") {
            printf "name\tstatus\tstatus2\n"
        } else {
            printf "name,status,status2\n"
        }
        for (i = 0; i < n; i++) {
            name = (i % 5 == 0) ? sprintf("sales hist %d", i) : sprintf("db%d", i)
            a = s[int(rand() * 10) + 1]; b = t[int(rand() * 8) + 1]
            if (shape == "isql") printf " %-30s %6s %7s\n", name, a, b
            else if (shape == "wrapped") printf " %-30s %6s\n\t %7s\n", name, a, b
            else if (shape == "tsv") printf "%s\t%s\t%s\n", name, a, b
            else printf "\"%s\",%s,%s\n", name, a, b
        }
        if (shape == "isql" || shape == "wrapped") printf "\n(%d rows affected)\n", n
    }'
}
for shape in isql wrapped tsv csv; do
    make_rows "$shape" "$rows" >"$work/$shape"
done

rounds="${QUILLMARK_BENCH_ROUNDS:-7}"
run() { # NAME COMMAND...: one run, its cpu seconds appended to $work/times.NAME
    local name=$1 times
    shift
    times=$( { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null; } 2>&1 )
    echo "$times" | awk '{ printf "%.3f\n", $1 + $2 }' >>"$work/times.$name"
}
median() {
    local n
    n=$(wc -l <"$work/times.$1")
    sort -g "$work/times.$1" | sed -n "$(((n + 1) / 2))p"
}
field2() { "$1" decode --field 2 sysdatabases.status <"$work/isql"; }
table() { "$cli" decode --table sysdatabases <"$work/$1"; }
for _ in $(seq "$rounds"); do
    run field2 field2 "$cli"
    [ -z "$earlier" ] || run earlier field2 "$earlier"
    run table table isql
    run wrapped table wrapped
    run tsv table tsv
    run csv table csv
done

echo "rows: $rows; load before: $(cut -d' ' -f1-3 /proc/loadavg); cpu s, medians of $rounds rounds"
printf 'isql --field 2:               %s\n' "$(median field2)"
[ -z "$earlier" ] || printf 'isql --field 2 (earlier):     %s\n' "$(median earlier)"
printf 'isql --table sysdatabases:    %s\n' "$(median table)"
printf 'wrapped --table sysdatabases: %s\n' "$(median wrapped)"
printf 'tsv --table sysdatabases:     %s\n' "$(median tsv)"
printf 'csv --table sysdatabases:     %s\n' "$(median csv)"
awk -v f="$(median field2)" -v t="$(median table)" -v w="$(median wrapped)" \
    -v s="$(median tsv)" -v c="$(median csv)" -v e="$([ -z "$earlier" ] || median earlier)" 'BEGIN {
    printf "two fields / --field 2:       %.2f x (goal <= 1.5)\n", t / f
    if (e != "") printf "two fields / earlier -f 2:    %.2f x (goal <= 1.5)\n", t / e
    printf "wrapped / unwrapped:          %.2f x (goal <= 1.3)\n", w / t
    printf "csv / tsv:                    %.2f x (goal <= 1.3)\n", c / s }'

echo "peak memory (max RSS, KiB):"
for n in 100000 "$rows"; do
    for shape in wrapped csv; do
        make_rows "$shape" "$n" >"$work/mem"
        kib=$(/usr/bin/time -f %M "$cli" decode --table sysdatabases <"$work/mem" 2>&1 >/dev/null)
        printf '  %-8s %8s rows: %s\n' "$shape" "$n" "$kib"
    done
done
