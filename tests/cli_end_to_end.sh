#!/bin/sh
# The built binary as a shell sees it: streams, exit statuses and a closed stdout.
cli="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$cli" decode sysdatabases.status 12) || fail "decode exit $?"
[ "$out" = "4 - select into/bulkcopy
8 - trunc log on chkpt" ] || fail "decode output: $out"

"$cli" decode 2 12x >/dev/null 2>&1; st=$?
[ "$st" -eq 1 ] || fail "invalid value exit $st"
err=$("$cli" decode 2 12x 2>&1 >/dev/null)
case "$err" in *"Please enter valid data"*"12x"*) ;; *) fail "invalid value message: $err" ;; esac

"$cli" decode 9 1 >/dev/null 2>&1; st=$?
[ "$st" -eq 2 ] || fail "unknown column exit $st"

[ "$("$cli" --version)" = "quillmark-cli 1.1.1.2" ] || fail "version"

# A full disk must not pass for success.
if [ -w /dev/full ]; then
    "$cli" list 0 >/dev/full 2>/dev/null; st=$?
    [ "$st" -eq 3 ] || fail "write failure exit $st"
fi
echo "cli end to end: ok"
