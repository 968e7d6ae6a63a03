#!/bin/sh
# The window program's command line: --help and --version print and end without a window; with
# no display the program says so in one line and ends with status 1 (not an abort).
# Its --version says after its first line what quillmark-cli's says: one licence and warranty.
#   command_line.sh QUILLMARK VERSION QUILLMARK_CLI
set -u
program=$1 version=$2 cli=$3
status=0
fail() { echo "command_line: FAIL: $*" >&2; status=1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# No display at all, for every run: a window would not open, so printing is all they may do.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"; }

for option in --help -h; do
    run "$option"; code=$?
    [ $code -eq 0 ] || fail "$option: status $code"
    head -n 1 "$out" | grep -q '^Usage: quillmark ' || fail "$option: no usage line: $(head -n 1 "$out")"
    grep -q 'quillmark-cli' "$out" || fail "$option: does not point to quillmark-cli"
    grep -q -- '--version' "$out" || fail "$option: does not name --version"
    [ -s "$err" ] && fail "$option: wrote to stderr: $(cat "$err")"
done

for option in --version -V; do
    run "$option"; code=$?
    [ $code -eq 0 ] || fail "$option: status $code"
    [ "$(sed -n 1p "$out")" = "quillmark $version" ] || fail "$option: first line '$(sed -n 1p "$out")'"
    [ "$(sed -n '2,$p' "$out")" = "Copyright (C) 2026 The Quillmark developers
License: MIT <https://opensource.org/licenses/MIT>
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law." ] ||
        fail "$option: copyright, licence and warranty lines: $(sed -n '2,$p' "$out")"
    [ "$("$cli" "$option" | sed -n '2,$p')" = "$(sed -n '2,$p' "$out")" ] ||
        fail "$option: quillmark-cli $option says otherwise after its first line"
done

run; code=$?
[ $code -eq 1 ] || fail "without a display: status $code, expected 1"
[ "$(wc -l <"$err")" -eq 1 ] || fail "without a display: $(wc -l <"$err") lines on stderr: $(cat "$err")"
grep -q 'display' "$err" || fail "without a display: the line does not say so: $(cat "$err")"
grep -q 'quillmark-cli' "$err" || fail "without a display: no pointer to quillmark-cli"
[ -s "$out" ] && fail "without a display: wrote to stdout"

# A display named but not there: still one line and status 1.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:98765 "$program" >"$out" 2>"$err"; code=$?
[ $code -eq 1 ] || fail "with an unreachable display: status $code, expected 1"
[ "$(wc -l <"$err")" -eq 1 ] || fail "with an unreachable display: $(wc -l <"$err") lines: $(cat "$err")"

[ $status -eq 0 ] && echo "command_line: passed"
exit $status
