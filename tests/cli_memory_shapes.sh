#!/usr/bin/env bash
# Every shape of 1 MiB catalogue file that bench/catalogue_shapes.sh writes, checked under a
# limit of 48 MiB on the program's address space: each is read to its end and reported (exit 2,
# its faults as FILE:LINE:COLUMN or a count), never "not enough memory". Those nested deeper
# than the format goes are one fault, at the header, key or bracket that goes too deep, before
# the parser has built anything.
#   cli_memory_shapes.sh path/to/quillmark-cli path/to/bench/catalogue_shapes.sh
# Not for a sanitizer build: its shadow memory needs terabytes of address space.
cli="$1"
shapes="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$shapes" "$work/files" || fail "cannot write the shapes"

deep="nested deeper than a catalogue file goes"
# SHAPE LINE:COLUMN: where a shape too deep is refused.
refused() {
    case "$1" in
    deep-headers | two-part-headers | dotted-keys | short-dotted-keys) echo 1:1 ;;
    arrays | deep-arrays | one-item-arrays | nested-arrays | inline-tables | inline-pairs) echo 1:6 ;;
    lists-of-tables) echo 1:5 ;;
    *) echo "" ;;
    esac
}
for shape in deep-headers two-part-headers dotted-keys short-dotted-keys arrays deep-arrays \
    one-item-arrays nested-arrays inline-tables inline-pairs lists-of-tables integers headers \
    array-headers empty-tables; do
    [ -f "$work/files/$shape.toml" ] || fail "no $shape.toml written"
done
for file in "$work"/files/*.toml; do
    shape=$(basename "$file" .toml)
    [ "$(wc -c <"$file")" -le 1048576 ] || fail "$shape: over 1 MiB"
    (ulimit -v 49152 && "$cli" catalogue check "$file") >"$work/out" 2>"$work/err"; st=$?
    [ "$st" -eq 2 ] || fail "$shape: exit $st: $(tail -3 "$work/err")"
    grep -q "not enough memory" "$work/err" && fail "$shape: $(cat "$work/err")"
    where=$(refused "$shape")
    if [ -n "$where" ]; then
        [ "$(cat "$work/err")" = "$file:$where: $deep (its tables are [[column]] and \
[[column.flag]], its keys of one part, each holding a value or a list of values)" ] ||
            fail "$shape: $(head -c 300 "$work/err")"
    else
        grep -q "$deep" "$work/err" && fail "$shape: refused as too deep: $(head -3 "$work/err")"
        # Read to its end: the faults of the whole file, shown or counted.
        grep -Eq "^$file(:[0-9]+:[0-9]+)?: " "$work/err" || fail "$shape: $(tail -3 "$work/err")"
    fi
done
exit 0
