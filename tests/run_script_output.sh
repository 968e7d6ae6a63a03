#!/bin/sh
# scripts/run as a newcomer meets it. With arguments its standard output is the decoder's answer
# alone. What installing and building print (apt's and ninja's hundreds of lines) goes to logs in
# build/logs/, and each step prints one line on standard error: at most 40 lines before the
# program starts. A step that fails shows the end of its log (where the error is) and stops the
# script with a failure. The script runs from a scratch copy of the tree whose cmake and
# install-deps print as much as the real ones on a new machine, and whose built program is the
# real one.
#   run_script_output.sh SOURCE_DIR QUILLMARK_CLI
set -u
source=$1 cli=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/scripts/lib" "$tree/bin" "$tree/build/default/cli"
cp "$source/scripts/run" "$tree/scripts/"
cp "$source/scripts/lib/logged" "$tree/scripts/lib/"
ln -s "$cli" "$tree/build/default/cli/quillmark-cli"
# As talkative as apt-get on a new machine; "Installing: nothing" ends it.
cat >"$tree/scripts/install-deps" <<'STUB'
#!/bin/sh
i=0
while [ $i -lt 1400 ]; do echo "Get:$i http://deb.invalid bookworm/main amd64 package $i"; i=$((i + 1)); done
echo "Installing: nothing"
STUB
# Configuring and building print many lines too; STUB_FAIL=build makes the build fail at its end
# with an error, as a compiler would. Every call is noted in cmake-calls.
cat >"$tree/bin/cmake" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_CALLS"
i=0
while [ $i -lt 200 ]; do echo "[$i/200] Building CXX object part$i.cpp.o"; i=$((i + 1)); done
case "$1" in
    --build)
        if [ "${STUB_FAIL:-}" = build ]; then
            echo "part200.cpp:12:3: error: the build broke here" >&2
            exit 1
        fi
        echo "ninja: no work to do." ;;
    *) echo "-- Build files have been written to: build/default" ;;
esac
STUB
chmod +x "$tree/scripts/install-deps" "$tree/bin/cmake"
export STUB_CALLS="$tree/cmake-calls"

# run [ENV...]: scripts/run decode 2 12 in the scratch tree, its streams in out and err.
run() {
    env PATH="$tree/bin:$PATH" "$@" sh "$tree/scripts/run" decode 2 12 >"$tree/out" 2>"$tree/err"
}

expected=$("$cli" decode 2 12) || fail "quillmark-cli decode 2 12 failed"
run || fail "scripts/run decode 2 12 exited $?: $(cat "$tree/err")"
[ "$(cat "$tree/out")" = "$expected" ] || fail "scripts/run decode 2 12 printed
$(cat "$tree/out")
instead of
$expected"
lines=$(wc -l <"$tree/err")
[ "$lines" -le 40 ] || fail "scripts/run printed $lines lines before the answer:
$(head -n 50 "$tree/err")"
for step in "install-deps" "default: configure" "default: build quillmark-cli"; do
    grep -q "^== $step: done in [0-9]* s (log: build/logs/" "$tree/err" ||
        fail "no line for the step '$step':
$(cat "$tree/err")"
done
grep -q "Get:" "$tree/err" && fail "install-deps' output reached the screen"
grep -q "Building CXX" "$tree/err" && fail "the build's output reached the screen"
grep -q "Installing: nothing" "$tree/build/logs/install-deps-run.log" ||
    fail "install-deps' output is not in build/logs/install-deps-run.log"
grep -q "ninja: no work to do." "$tree/build/logs/default-build-run.log" ||
    fail "the build's output is not in build/logs/default-build-run.log"

# A broken build: the error on the screen from the log's tail, a failure, and no program run.
run STUB_FAIL=build && fail "scripts/run went on after a failed build"
grep -q "error: the build broke here" "$tree/err" || fail "the failed build's error is not shown:
$(cat "$tree/err")"
grep -q "FAILED" "$tree/err" || fail "the failed step is not named: $(cat "$tree/err")"
[ -s "$tree/out" ] && fail "scripts/run printed an answer after a failed build: $(cat "$tree/out")"

# The window without a display: both programs built (and all that cmake --install copies), one
# line per step and the reason.
: >"$STUB_CALLS"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tree/bin:$PATH" \
    sh "$tree/scripts/run" >"$tree/out" 2>"$tree/err" && fail "scripts/run opened a window without a display"
# quillmark_installable: both programs and what cmake --install copies beside them.
grep -q -- "--build --preset default --target quillmark_installable" "$STUB_CALLS" ||
    fail "the window's start did not build both programs: $(cat "$STUB_CALLS")"
lines=$(wc -l <"$tree/err")
[ "$lines" -le 40 ] || fail "scripts/run printed $lines lines without a display"
grep -q "no display" "$tree/err" || fail "scripts/run did not say there is no display: $(cat "$tree/err")"
echo "scripts/run: one line a step, the logs in build/logs, standard output holds the answer alone"
