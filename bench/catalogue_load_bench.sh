#!/usr/bin/env bash
# Times whole runs of a one-value decode with the shipped columns loaded (the default: compiled
# in, every one of them) against the same decode with --builtin-only, the two taking turns run by
# run so that both see the same machine. Goal: at most 1.10x, on the medians, however many
# columns are shipped. Nothing of the user's is read: no $QUILLMARK_CATALOGUE, and
# $XDG_CONFIG_HOME points at an empty folder.
#   bench/catalogue_load_bench.sh [path/to/quillmark-cli] [runs of each]
set -euo pipefail
cli="${1:-build/default/cli/quillmark-cli}"
runs="${2:-1000}"
[ -x "$cli" ] || { echo "no program at $cli (build the default preset first)" >&2; exit 2; }
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
unset QUILLMARK_CATALOGUE
export XDG_CONFIG_HOME="$empty"

# Both must print the same two lines, or the comparison means nothing.
[ "$("$cli" decode sysdatabases.status 12)" = "$("$cli" --builtin-only decode sysdatabases.status 12)" ] ||
    { echo "the two runs print different lines" >&2; exit 1; }

# cpu: the CPU time (user and system) of every program this shell has waited for, in
# milliseconds. bash's `times` runs in this shell (a subshell's counts start at zero) and writes
# "0m0.004s 0m0.001s" for the shell and then for its children; read without starting a process.
children_cpu() {
    local shell user system
    times >"$empty/times"
    { read -r shell; read -r user system; } <"$empty/times"
    cpu=0
    for part in "$user" "$system"; do
        local minutes=${part%%m*} seconds=${part#*m}
        seconds=${seconds%s}
        cpu=$((cpu + 10#$minutes * 60000 + 10#${seconds%.*} * 1000 + 10#${seconds#*.}))
    done
}

# Microseconds of one run, read from bash's own clock: no process is started to read the time.
elapsed() {
    local start=$EPOCHREALTIME end
    "$@" >/dev/null
    end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}
: >"$empty/shipped"
: >"$empty/builtin"
shippedCpu=0
builtinCpu=0
# shipped / builtin: one run of each kind, adding its CPU time to the kind's sum.
shipped() {
    children_cpu
    local before=$cpu
    elapsed "$cli" decode sysdatabases.status 12 >>"$empty/shipped"
    children_cpu
    shippedCpu=$((shippedCpu + cpu - before))
}
builtin() {
    children_cpu
    local before=$cpu
    elapsed "$cli" --builtin-only decode sysdatabases.status 12 >>"$empty/builtin"
    children_cpu
    builtinCpu=$((builtinCpu + cpu - before))
}
# In turns of A B B A: the run that comes first in a pair costs about 1% more here, whichever
# it is, so each kind comes first as often as the other.
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        shipped
        builtin
    else
        builtin
        shipped
    fi
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mean() { awk '{ s += $1 } END { print s / NR }' "$1"; }
awk -v n="$runs" -v sm="$(median "$empty/shipped")" -v bm="$(median "$empty/builtin")" \
    -v sa="$(mean "$empty/shipped")" -v ba="$(mean "$empty/builtin")" \
    -v sc="$shippedCpu" -v bc="$builtinCpu" 'BEGIN {
    printf "runs:                 %d of each, taking turns\n", n
    printf "with shipped columns: median %.3f ms, mean %.3f ms\n", sm / 1000, sa / 1000
    printf "--builtin-only:       median %.3f ms, mean %.3f ms\n", bm / 1000, ba / 1000
    printf "ratio:                %.3f x on the medians, %.3f x on the means\n", sm / bm, sa / ba
    printf "CPU (user + system):  %.3f ms against %.3f ms a run: %.3f x (goal <= 1.10)\n", sc / n, bc / n, sc / bc }'
