#!/bin/sh
# The generator of the compiled-in shipped columns fails on a faulty file with every fault as
# FILE:LINE:COLUMN, writes nothing then, and for good files writes the same text on every run.
#   shipped_generator.sh GENERATOR SOURCE_DIR
set -u
generator="$1"
source="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
overlay="$source/resources/overlays/15.0.toml"

printf '[[column]]\ntable = "t"\ncolumn = "c"\nkind = "code"\ntype = "tinyint"\n[[column.flag]]\nmask = 1\nvalue = 300\ndescription = "d"\n' >"$work/faulty.toml"
"$generator" "$work/out.cpp" --catalogues "$work/faulty.toml" --overlays "$overlay" 2>"$work/err"
[ $? -eq 1 ] || fail "a faulty file did not fail the generator"
[ ! -e "$work/out.cpp" ] || fail "the generator wrote its output for a faulty file"
printf '%s\n' "$work/faulty.toml:7:8: a code has no mask: the whole value of a code column is its code (give value and description only)" \
    "$work/faulty.toml:8:9: value 300 does not fit the tinyint column: a tinyint holds 0 to 255" >"$work/expected"
cmp -s "$work/err" "$work/expected" || fail "the generator said $(cat "$work/err")"

"$generator" "$work/out.cpp" --catalogues "$source/resources/catalogues/system-tables.toml" \
    --overlays "$overlay" || fail "the shipped files did not generate"
cp "$work/out.cpp" "$work/first.cpp"
"$generator" "$work/out.cpp" --catalogues "$source/resources/catalogues/system-tables.toml" \
    --overlays "$overlay" || fail "the second run"
cmp -s "$work/out.cpp" "$work/first.cpp" || fail "two runs wrote different text"
grep -q '{"sysprotects", "action", TColumnType::Smallint, TColumnKind::Code,' "$work/out.cpp" ||
    fail "no code column sysprotects.action in the output"
# A later file's column replaces an earlier one of the same table.column (any case) in its
# place, as the programs merge catalogues: the rows name each column once.
printf '[[column]]\ntable = "t"\ncolumn = "c"\ntype = "int"\n[[column.flag]]\nmask = 1\ndescription = "first"\n[[column]]\ntable = "u"\ncolumn = "c"\ntype = "int"\n[[column.flag]]\nmask = 1\ndescription = "u"\n' >"$work/a.toml"
printf '[[column]]\ntable = "T"\ncolumn = "C"\ntype = "int"\n[[column.flag]]\nmask = 2\ndescription = "second"\n' >"$work/b.toml"
"$generator" "$work/out.cpp" --catalogues "$work/a.toml" "$work/b.toml" --overlays "$overlay" ||
    fail "two files with one column did not generate"
rows=$(sed -n '/^const TColumnRow Columns[0-9]*\[\] = {$/,/^};$/p' "$work/out.cpp" | grep '^    {"' | head -n 2 | cut -d, -f1-2)
[ "$rows" = '    {"T", "C"
    {"u", "c"' ] || fail "the merged rows are $rows"
! grep -q '"first"' "$work/out.cpp" || fail "the replaced column is still in the output"
grep -q '{2, 2, "second"}' "$work/out.cpp" || fail "the later column is not in the output"
echo "shipped generator: ok"
