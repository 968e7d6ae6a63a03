#!/usr/bin/env bash
# Writes catalogue files of 1 MiB, the size limit, into DIR, each of one shape that makes the
# parser build the most per byte or the checker find the most faults: NAME.toml for every shape,
# the name telling the shape. Those nested deeper than the format goes are refused before the
# parser builds anything; the others show what the TOML library's tree costs at worst. For
# bench/catalogue_memory_bench.sh and tests/cli_memory_shapes.sh.
#   bench/catalogue_shapes.sh DIR
set -euo pipefail
dir="$1"
mkdir -p "$dir"

# NAME HEAD UNIT [TAIL]: HEAD, then UNIT as often as fits in 1 MiB with TAIL after it.
repeated() {
    awk -v head="$2" -v unit="$3" -v tail="${4:-}" 'BEGIN {
        n = int((1048576 - length(head) - length(tail)) / length(unit))
        printf "%s", head
        for (i = 0; i < n; i++) printf "%s", unit
        printf "%s", tail }' >"$dir/$1.toml"
}
# NAME FORMAT: lines of FORMAT, each with its own number in hexadecimal (%x), as many as fit.
numbered() {
    awk -v format="$2" 'BEGIN { for (i = 0; ; i++) { line = sprintf(format, i)
        if (size + length(line) > 1048576) break
        size += length(line); printf "%s", line } }' >"$dir/$1.toml"
}
deep=$(awk 'BEGIN { for (i = 1; i < 63; i++) printf ".a" }')
column='[[column]]
table = "t"
column = "c"
type = "int"
'
repeated empty-tables '' '[[column]]
'
repeated empty-flags "$column" '[[column.flag]]
'
repeated integers 'a = [' '0,' ']
'
repeated arrays 'a = [' '[],' ']
'
repeated inline-tables 'a = [' '{},' ']
'
repeated inline-pairs 'a = [' '{a=0},' ']
'
repeated one-item-arrays 'a = [' '[0],' ']
'
repeated nested-arrays 'a = [' '[[]],' ']
'
repeated deep-arrays 'a = [' "$(printf '%*s' 61 '' | tr ' ' '[')$(printf '%*s' 61 '' | tr ' ' ']')," ']
'
repeated repeated-keys "${column}keys = [" '"a",' ']
'
repeated tables '' '[[a]]
'
numbered keys 'k%x=0\n'
numbered deep-headers "[k%x$deep]\n"
numbered dotted-keys "k%x$deep=0\n"
numbered short-dotted-keys 'k%x.a=0\n'
numbered two-part-headers '[k%x.a]\n'
numbered headers '[k%x]\n'
numbered array-headers '[[k%x]]\n'
numbered inline-keys 'k%x={a=0}\n'
numbered lists-of-tables 'k%x=[{}]\n'
numbered header-inline-tables '[k%x]\na={}\n'
