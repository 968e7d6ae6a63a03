#!/bin/sh
# The built (or installed) binary as a shell sees it: streams, exit statuses and a closed stdout.
#   QUILLMARK_EXPECTED_VERSION=1.2.3.4 cli_end_to_end.sh path/to/quillmark-cli [test-data-folder]
# The version comes from the project's VERSION (ctest passes it), never from a copy kept here.
cli="$1"
data="${2:-$(dirname "$0")/data}"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${QUILLMARK_EXPECTED_VERSION:-}" ] || fail "QUILLMARK_EXPECTED_VERSION is not set"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

out=$("$cli" decode sysdatabases.status 12) || fail "decode exit $?"
[ "$out" = "4 - select into/bulkcopy
8 - trunc log on chkpt" ] || fail "decode output: $out"

"$cli" decode 2 12x >/dev/null 2>&1; st=$?
[ "$st" -eq 1 ] || fail "invalid value exit $st"
err=$("$cli" decode 2 12x 2>&1 >/dev/null)
case "$err" in *"Please enter valid data"*"12x"*) ;; *) fail "invalid value message: $err" ;; esac

"$cli" decode 9 1 >/dev/null 2>&1; st=$?
[ "$st" -eq 2 ] || fail "unknown column exit $st"

[ "$("$cli" --version)" = "quillmark-cli $QUILLMARK_EXPECTED_VERSION
Copyright (C) 2026 The Quillmark developers
License: MIT <https://opensource.org/licenses/MIT>
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law." ] || fail "version"

# Standard input through a pipe: many lines, every one answered, in order.
awk 'BEGIN { for (i = 0; i < 200000; i++) printf "%d\n", (i * 7919) % 65536 - 32768 }' >"$work/values"
"$cli" decode sysdatabases.status2 - <"$work/values" >"$work/decoded" || fail "stream exit $?"
[ "$(wc -l <"$work/decoded")" -eq 200000 ] || fail "stream line count"
[ "$(cut -f1 "$work/decoded" | cmp - "$work/values" && echo same)" = same ] || fail "stream echo"
line=$(sed -n 5p "$work/decoded")
# -1092 is 0xFFFFFBBC: bits 2-5, 7-9 and 11 (no flag), and bits 15-31 for the -32768 flag.
[ "$line" = "-1092	auto identity, identity in nonunique index, Database is offline, \
Database is offline until recovery completes, Database has suspect pages, \
Table structure written to disk, Database is in the process of being upgraded, \
Database has some portion of the log which is not on a log-only device" ] || fail "stream line: $line"

# Bad lines: reported with their number, the run goes on, exit 1, nothing lost.
printf '12\r\n12x\r\n\r\n4' | "$cli" decode 2 - >"$work/out" 2>"$work/err"; st=$?
[ "$st" -eq 1 ] || fail "stream with bad lines exit $st"
[ "$(cat "$work/out")" = "12	select into/bulkcopy, trunc log on chkpt
4	select into/bulkcopy" ] || fail "stream with bad lines output: $(cat "$work/out")"
grep -q "^quillmark-cli: line 2: Please enter valid data: '12x'" "$work/err" || fail "line 2 report"
grep -q "^quillmark-cli: line 3: Please enter valid data: ''" "$work/err" || fail "line 3 report"

# isql output through --field, headers and footer passed through.
"$cli" decode --field 2 sysdatabases.status <"$data/isql_sysdatabases.txt" >"$work/out" ||
    fail "--field exit $?"
cmp -s "$work/out" "$data/isql_sysdatabases.expected" || fail "--field output"

# The other commands' statuses.
[ "$("$cli" encode --hex sysdatabases.status2 -32768 'database is offline')" = 0xFFFF8010 ] ||
    fail "encode"
"$cli" encode sysobjects.sysstat2 'not used' >/dev/null 2>&1; st=$?
[ "$st" -eq 2 ] || fail "ambiguous encode exit $st"
[ "$("$cli" sql sysdatabases.status2 -32768)" = "status2 & -32768 = -32768" ] || fail "sql"
"$cli" sql --decode --database "x; drop database x" 0 >"$work/out" 2>/dev/null; st=$?
[ "$st" -eq 2 ] && [ ! -s "$work/out" ] || fail "sql bad database exit $st"

# A full disk must not pass for success, and the message says why.
if [ -w /dev/full ]; then
    err=$("$cli" list 0 2>&1 >/dev/full); st=$?
    [ "$st" -eq 3 ] || fail "write failure exit $st"
    [ "$err" = "quillmark-cli: cannot write the output: No space left on device" ] ||
        fail "write failure message: $err"
    "$cli" decode 0 - <"$work/values" >/dev/full 2>/dev/null; st=$?
    [ "$st" -eq 3 ] || fail "stream write failure exit $st"
fi
# Input that cannot be read: a directory on standard input, a file that is not there.
err=$("$cli" decode 2 - </ 2>&1); st=$?
[ "$st" -eq 3 ] || fail "unreadable input exit $st"
[ "$err" = "quillmark-cli: cannot read the input after line 0: Is a directory" ] ||
    fail "unreadable input message: $err"
err=$("$cli" decode --input "$work/missing" 2 2>&1); st=$?
[ "$st" -eq 3 ] || fail "missing input file exit $st"
[ "$err" = "quillmark-cli: cannot open '$work/missing': No such file or directory" ] ||
    fail "missing input file message: $err"
echo "cli end to end: ok"
