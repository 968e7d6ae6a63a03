#!/bin/sh
# scripts/run with arguments: its standard output is the decoder's answer alone. What installing
# and building print (ninja says "ninja: no work to do." on standard output) goes to standard
# error, so `scripts/run decode 2 12 | ...` reads only the answer. The script runs from a scratch
# copy of the tree whose cmake and install-deps print what the real ones print, and whose built
# program is the real one.
#   run_script_output.sh SOURCE_DIR QUILLMARK_CLI
set -u
source=$1 cli=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/scripts" "$tree/bin" "$tree/build/default/cli"
cp "$source/scripts/run" "$tree/scripts/run"
ln -s "$cli" "$tree/build/default/cli/quillmark-cli"
cat >"$tree/scripts/install-deps" <<'STUB'
#!/bin/sh
echo "Installing: nothing"
STUB
cat >"$tree/bin/cmake" <<'STUB'
#!/bin/sh
case "$1" in
    --build) echo "ninja: no work to do." ;;
    *) echo "-- Build files have been written to: build/default" ;;
esac
STUB
chmod +x "$tree/scripts/install-deps" "$tree/bin/cmake"

expected=$("$cli" decode 2 12) || fail "quillmark-cli decode 2 12 failed"
PATH="$tree/bin:$PATH" sh "$tree/scripts/run" decode 2 12 >"$tree/out" 2>"$tree/err" ||
    fail "scripts/run decode 2 12 exited $?: $(cat "$tree/err")"
[ "$(cat "$tree/out")" = "$expected" ] || fail "scripts/run decode 2 12 printed
$(cat "$tree/out")
instead of
$expected"
grep -q "ninja: no work to do." "$tree/err" || fail "the build's output did not reach stderr"
echo "scripts/run: standard output holds the answer alone"
