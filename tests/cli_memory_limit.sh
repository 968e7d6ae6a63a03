#!/bin/sh
# A catalogue file of 1 MiB read under a limit on the program's address space: 95,324 empty
# [[column]] tables (381,296 faults) fit in 48 MiB, and where memory runs out the program says
# so in plain words, exit 2, never with the C++ library's "std::bad_alloc".
#   cli_memory_limit.sh path/to/quillmark-cli
# Not for a sanitizer build: its shadow memory needs terabytes of address space.
cli="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

file="$work/empty-tables.toml"
awk 'BEGIN { for (i = 0; i < 95324; i++) print "[[column]]" }' >"$file"
[ "$(wc -c <"$file")" -le 1048576 ] || fail "the file is over 1 MiB"

# Under 48 MiB the whole file is checked: the first 50 faults and a count of the rest.
(ulimit -v 49152 && "$cli" catalogue check "$file") >"$work/out" 2>"$work/err"; st=$?
[ "$st" -eq 2 ] || fail "check under 48 MiB: exit $st: $(tail -3 "$work/err")"
[ "$(wc -l <"$work/err")" -eq 51 ] || fail "check under 48 MiB: $(wc -l <"$work/err") lines"
[ "$(tail -1 "$work/err")" = "$file: 381246 more faults not shown" ] ||
    fail "check under 48 MiB, last line: $(tail -1 "$work/err")"

# In the user's folder it is read by every command, under the same limit.
mkdir -p "$work/config/quillmark/catalogues"
cp "$file" "$work/config/quillmark/catalogues/"
(ulimit -v 49152 && XDG_CONFIG_HOME="$work/config" "$cli" decode 2 12) >"$work/out" 2>"$work/err"
st=$?
[ "$st" -eq 2 ] || fail "decode under 48 MiB: exit $st: $(tail -3 "$work/err")"
[ "$(wc -l <"$work/err")" -eq 52 ] || fail "decode under 48 MiB: $(wc -l <"$work/err") lines"
grep -q "bad_alloc" "$work/err" && fail "decode under 48 MiB: $(grep bad_alloc "$work/err")"

# The least address space the program decodes a value in (the libraries' mappings, mostly)
# leaves no room for the file's tables: the plain message, exit 2.
limit=4096
until (ulimit -v $limit && "$cli" --builtin-only decode 2 12) >/dev/null 2>&1; do
    limit=$((limit + 256))
    [ "$limit" -le 49152 ] || fail "the program does not start under 48 MiB"
done
limit=$((limit + 1024))
(ulimit -v $limit && "$cli" catalogue check "$file") >"$work/out" 2>"$work/err"; st=$?
[ "$st" -eq 2 ] || fail "check under $limit KiB: exit $st: $(cat "$work/err")"
[ "$(cat "$work/err")" = "quillmark-cli: not enough memory to read '$file'" ] ||
    fail "check under $limit KiB: $(cat "$work/err")"
(ulimit -v $limit && XDG_CONFIG_HOME="$work/config" "$cli" decode 2 12) >"$work/out" 2>"$work/err"
st=$?
[ "$st" -eq 2 ] || fail "decode under $limit KiB: exit $st: $(cat "$work/err")"
[ "$(cat "$work/err")" = "quillmark-cli: not enough memory to read \
'$work/config/quillmark/catalogues/empty-tables.toml'" ] ||
    fail "decode under $limit KiB: $(cat "$work/err")"
# Without catalogue files the same limit decodes.
[ "$( (ulimit -v $limit && "$cli" --builtin-only decode 2 12))" = "4 - select into/bulkcopy
8 - trunc log on chkpt" ] || fail "--builtin-only under $limit KiB"
exit 0
