#!/bin/sh
# Starts the real quillmark binary on a virtual X server (Xvfb, no window manager), finds its window,
# checks where it stands and how big it is, types a number and Enter, and shows that the list
# filled; then bad input brings the message box titled after the executable, and Alt+F, X ends the
# program; a second start on a screen scaled to 192 DPI must come up twice as large. Screenshots
# stay in ARTEFACTS.
#   smoke.sh QUILLMARK ARTEFACTS [--icon]
set -eu

if [ "${1:-}" != "--on-display" ]; then
    for tool in xvfb-run xdotool xwininfo xprop import compare; do
        command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/install-deps gui)" >&2; exit 1; }
    done
    mkdir -p "$2"
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh "$0" --on-display "$@"
fi
shift
program=$1 artefacts=$2 want_icon=${3:-}

fail() { echo "smoke: FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# The visible windows named exactly $1 (xdotool's search ignores case: "quillmark" would also
# find "Quillmark").
windows_named() {
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
    return 0
}

# Waits until a window with exactly this name is mapped and prints its id.
wait_for_window() {
    i=0
    while [ $i -lt 100 ]; do
        id=$(windows_named "$1" | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1; i=$((i + 1))
    done
    return 1
}

field() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }
# Sets x, y, w and h to a window's place and size on the screen.
geometry() {
    x=$(field "$1" "Absolute upper-left X") y=$(field "$1" "Absolute upper-left Y")
    w=$(field "$1" Width) h=$(field "$1" Height)
}

# Only the program's name: nothing of ours reaches Qt's command line.
"$program" &
pid=$!

window=$(wait_for_window Quillmark) || fail "no window named Quillmark appeared"
# With no window manager there is no frame: the X window is the whole outer frame of the form,
# so its geometry is what the design's outer bounds ask for.
geometry "$window"
echo "smoke: window $window at ${x},${y} size ${w}x${h}"
[ "${w}x${h}" = "696x480" ] || fail "window is ${w}x${h}, not 696x480"
[ "${x},${y}" = "232,158" ] || fail "window is at ${x},${y}, not 232,158"
if [ "$want_icon" = "--icon" ]; then
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (16 x 16)" || fail "the window carries no 16x16 icon"
fi

sleep 0.5
import -window root "$artefacts/start.png"

# The list box: client (152,200) 514x161, below a menu bar of at most 40 pixels; this strip of its
# inside is blank until lines arrive.
list_strip="480x100+$((x + 160))+$((y + 40 + 208))"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool type --delay 30 -- "-1"
xdotool key Return
sleep 0.7
import -window root "$artefacts/lookup.png"
changed=$(compare -metric AE -crop "$list_strip" "$artefacts/start.png" "$artefacts/lookup.png" null: 2>&1 || true)
echo "smoke: $changed pixels of the list changed"
[ "${changed%%[!0-9]*}" -gt 500 ] 2>/dev/null || fail "the list did not fill (changed: $changed)"

# Bad input: the message box is captioned with the title, the executable's name "quillmark".
xdotool type --delay 30 "x"
xdotool key Return
box=$(wait_for_window quillmark) || fail "no message box titled quillmark"
sleep 0.3
import -window root "$artefacts/message.png"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
i=0
while [ -n "$(windows_named quillmark)" ]; do
    [ $i -lt 50 ] || fail "the message box did not close"
    sleep 0.1; i=$((i + 1))
done

# File, Exit by the access keys.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+f
sleep 0.3
xdotool key x
i=0
while kill -0 "$pid" 2>/dev/null; do
    [ $i -lt 50 ] || fail "File, Exit did not end the program"
    sleep 0.1; i=$((i + 1))
done
wait "$pid" || fail "the program ended with status $?"
pid=""

# A screen at twice 96 DPI: the design's pixels are 96-DPI pixels, so the window doubles.
QT_SCALE_FACTOR=2 "$program" &
pid=$!
window=$(wait_for_window Quillmark) || fail "no window at scale 2"
geometry "$window"
echo "smoke: at scale 2 the window is at ${x},${y} size ${w}x${h}"
[ "${x},${y} ${w}x${h}" = "464,316 1392x960" ] || fail "at scale 2 expected 464,316 1392x960"
import -window root "$artefacts/scale2.png"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+f
sleep 0.3
xdotool key x
wait "$pid" || fail "the program at scale 2 ended with status $?"
pid=""
echo "smoke: passed; screenshots in $artefacts"
