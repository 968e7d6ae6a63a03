#!/bin/sh
# The real Quillmark.exe under Wine, on the X server the tests run in: --version and --help print
# and end without a window, --version with the lines quillmark-cli.exe prints after its first;
# then the window opens and its screenshot is kept in ARTEFACTS.
#   smoke-under-wine.sh QUILLMARK.EXE ARTEFACTS VERSION QUILLMARK-CLI.EXE
set -u
program=$1 artefacts=$2 version=$3 cli=$4
here=$(cd "$(dirname "$0")/../../.." && pwd)
wine_run="$here/scripts/lib/wine-run"
status=0
fail() { echo "smoke-under-wine: FAIL: $*" >&2; status=1; }
mkdir -p "$artefacts"
for tool in import xwininfo; do
    command -v "$tool" >/dev/null || { echo "smoke-under-wine: $tool is missing (scripts/install-deps windows)" >&2; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "smoke-under-wine: needs an X display (scripts/windows runs the tests in Xvfb)" >&2; exit 1; }

out=$("$wine_run" "$program" --version 2>/dev/null | tr -d '\r')
[ "$(printf '%s\n' "$out" | sed -n 1p)" = "quillmark $version" ] || fail "--version printed: $out"
notice=$(printf '%s\n' "$out" | sed -n '2,$p')
[ "$(printf '%s\n' "$notice" | sed -n '$p')" = "There is NO WARRANTY, to the extent permitted by law." ] ||
    fail "--version has no warranty line: $out"
cli_notice=$("$wine_run" "$cli" --version 2>/dev/null | tr -d '\r' | sed -n '2,$p')
[ "$notice" = "$cli_notice" ] ||
    fail "--version says after its first line
$notice
and quillmark-cli.exe --version
$cli_notice"
out=$("$wine_run" "$program" --help 2>/dev/null | tr -d '\r')
printf '%s\n' "$out" | head -n 1 | grep -q '^Usage: quillmark ' || fail "--help printed: $out"

"$wine_run" "$program" &
pid=$!
i=0
window=""
while [ $i -lt 150 ] && [ -z "$window" ]; do
    window=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Quillmark": .*/\1/p' | head -n 1)
    sleep 0.1; i=$((i + 1))
done
if [ -z "$window" ]; then
    fail "no window named Quillmark appeared"
else
    sleep 1.5
    import -window root "$artefacts/wine-window.png" || fail "no screenshot"
    import -window "$window" "$artefacts/wine-form.png" 2>/dev/null || true
    echo "smoke-under-wine: screenshots in $artefacts (wine-window.png, wine-form.png)"
fi
# Only our own process: other tests run in the same Wine prefix at the same time, so its
# wineserver stays up.
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ $status -eq 0 ] && echo "smoke-under-wine: passed"
exit $status
