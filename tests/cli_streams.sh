#!/bin/sh
# The bytes the program writes, checked against files: run against the Linux build, and under
# Wine against the Windows build, with the same files, so both builds give the same bytes for the
# same input. Covers what the C runtime's text mode and the ANSI code page would change on
# Windows: CR LF line ends, input ending at a 0x1A byte, en dashes on the command line.
#   cli_streams.sh DATA_DIR PROGRAM [ARGS...]
# PROGRAM [ARGS...] starts quillmark-cli, e.g. "scripts/lib/wine-run quillmark-cli.exe".
data="$1"
shift
# The Unix side of the command line is UTF-8; Wine hands it on to the program as UTF-16.
LC_ALL=C.UTF-8
export LC_ALL
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# same NAME FILE EXPECTED-FILE
same() {
    cmp -s "$2" "$3" || { fail "$1: got"; od -c "$2" | head -20 >&2; }
}

# status NAME EXPECTED ACTUAL
status() {
    [ "$3" -eq "$2" ] || fail "$1: exit status $3, not $2"
}

# A 0x1A byte is data (a text-mode runtime takes it for the end of the input).
printf '12\n4\n\032\n8\n16\n' | "$@" decode 2 - >"$work/out" 2>"$work/err"
status "0x1A line" 1 $?
same "0x1A line, stdout" "$work/out" "$data/streams/ctrl-z.out"
printf "quillmark-cli: line 3: Please enter valid data: '\\\\x1A' is not a valid number\n" >"$work/expected"
same "0x1A line, stderr" "$work/err" "$work/expected"

# En dashes on the command line, in the output and in messages; LF line ends.
"$@" encode 4 "Not used – Logical disk" "Used internally – Mirror disabled" >"$work/out" 2>"$work/err"
status "encode with en dashes" 0 $?
printf '2052\n' >"$work/expected"
same "encode with en dashes" "$work/out" "$work/expected"
"$@" encode 4 "Not used - Logical disk" >"$work/out" 2>&1
printf '4\n' >"$work/expected"
same "encode with a hyphen for the en dash" "$work/out" "$work/expected"
"$@" encode 4 "Not used – Logical disks" >"$work/out" 2>"$work/err"
status "encode of an unknown flag" 2 $?
head -n 1 "$work/err" >"$work/first"
printf "quillmark-cli: encode: no flag of sysdevices.status matches 'Not used – Logical disks'; its flags are:\n" >"$work/expected"
same "message with an en dash" "$work/first" "$work/expected"

"$@" decode sysdevices.status -1 >"$work/out" 2>"$work/err"
status "decode of every device flag" 0 $?
same "decode of every device flag" "$work/out" "$data/streams/devices-all.out"
"$@" list --json 3 >"$work/out"
same "list --json" "$work/out" "$data/streams/list-3.json"

# The shipped catalogue files, compiled into the program, and a file named on the command line.
# Nothing of the user's: an empty configuration folder, no QUILLMARK_CATALOGUE.
mkdir "$work/config"
(
    XDG_CONFIG_HOME="$work/config"
    export XDG_CONFIG_HOME
    unset QUILLMARK_CATALOGUE
    "$@" decode sysdatabases.status3 4194432 >"$work/out" 2>"$work/err"
    status "decode of a shipped column" 0 $?
    printf '128 - quiesce database\n4194304 - archive database\n' >"$work/expected"
    same "decode of a shipped column" "$work/out" "$work/expected"
    "$@" decode syslocks.type 262 >"$work/out" 2>"$work/err"
    status "decode of a lock kind and a flag" 0 $?
    printf '6 - shared page lock\n256 - blocking another process\n' >"$work/expected"
    same "decode of a lock kind and a flag" "$work/out" "$work/expected"
    "$@" encode syslocks.type "shared page lock" "exclusive row lock" >"$work/out" 2>"$work/err"
    status "encode of two lock kinds" 2 $?
    head -n 1 "$work/err" >"$work/first"
    printf "quillmark-cli: encode: 'shared page lock' and 'exclusive row lock' set the same field of syslocks.type (mask 0x000000FF); give one value of it:\n" >"$work/expected"
    same "encode of two lock kinds" "$work/first" "$work/expected"
    "$@" --catalogue 15.0 decode 2 3 >"$work/out" 2>"$work/err"
    printf '1 - upgrade started on this database\n2 - upgrade has been successful\n' >"$work/expected"
    same "decode with the shipped overlay" "$work/out" "$work/expected"
    # A code column: one name per value, a stream of values, the SQL.
    printf '65548\n7\n65541\n' | "$@" decode --leftover systransactions.state - >"$work/out" 2>"$work/err"
    status "decode of a stream of codes" 0 $?
    printf '65548\theuristically committed\n7\tcommitted\n65541\t65541 - (no name for this value)\n' >"$work/expected"
    same "decode of a stream of codes" "$work/out" "$work/expected"
    "$@" encode sysprotects.action select insert >"$work/out" 2>"$work/err"
    status "encode of two codes" 2 $?
    head -n 1 "$work/err" >"$work/first"
    printf "quillmark-cli: encode: 'select' and 'insert' are two codes of sysprotects.action, which holds one; give one of them:\n" >"$work/expected"
    same "encode of two codes" "$work/first" "$work/expected"
    "$@" sql --any sysprotects.action select insert >"$work/out" 2>"$work/err"
    printf 'action in (193, 195)\n' >"$work/expected"
    same "sql of two codes" "$work/out" "$work/expected"
    cp "$data/catalogues/logins-extra.toml" "$work/mine.toml"
    (cd "$work" && "$@" --catalogue ./mine.toml decode sysremotelogins.status 1) >"$work/out" 2>"$work/err"
    printf '1 - trusted (our reading)\n' >"$work/expected"
    same "decode with a catalogue file" "$work/out" "$work/expected"
    exit $failures
) || failures=$((failures + $?))

# isql output read through --field, and a Notepad file (byte-order mark, CR LF) through --input.
"$@" decode --field 2 sysdatabases.status <"$data/isql_sysdatabases.txt" >"$work/out"
status "--field" 0 $?
same "--field" "$work/out" "$data/isql_sysdatabases.expected"
cp "$data/streams/notepad.txt" "$work/notepad.txt"
"$@" decode --input "$work/notepad.txt" sysdatabases.status >"$work/out" 2>"$work/err"
status "--input" 1 $?
same "--input, stdout" "$work/out" "$data/streams/notepad.out"
same "--input, stderr" "$work/err" "$data/streams/notepad.err"
# No VALUE and a pipe on standard input: its lines are the values.
printf '12\r\n' | "$@" decode sysdatabases.status >"$work/out"
printf '12\tselect into/bulkcopy, trunc log on chkpt\n' >"$work/expected"
same "piped standard input" "$work/out" "$work/expected"

# A line over 1 MiB (here a file with CR-only line ends, as a binary file or an old Mac's text
# would be): an error at its place, and the lines after it are read, from a pipe and from a file.
awk 'BEGIN { printf "4\n"; for (i = 0; i < 400000; i++) printf "12\r"; printf "\n8\n" }' >"$work/long.txt"
printf '4\tselect into/bulkcopy\n8\ttrunc log on chkpt\n' >"$work/expected"
printf 'quillmark-cli: line 2: longer than 1 MiB: not a value\n' >"$work/expected.err"
"$@" decode 2 - <"$work/long.txt" >"$work/out" 2>"$work/err"
status "a line over 1 MiB" 1 $?
same "a line over 1 MiB, stdout" "$work/out" "$work/expected"
same "a line over 1 MiB, stderr" "$work/err" "$work/expected.err"
cat "$work/long.txt" | "$@" decode --field 1 2 - >"$work/out" 2>"$work/err"
status "a line over 1 MiB, --field, piped" 1 $?
same "a line over 1 MiB, --field, stdout" "$work/out" "$work/expected"
same "a line over 1 MiB, --field, stderr" "$work/err" "$work/expected.err"
"$@" decode --input "$work/long.txt" 2 >"$work/out" 2>"$work/err"
status "a line over 1 MiB, --input" 1 $?
same "a line over 1 MiB, --input, stdout" "$work/out" "$work/expected"
same "a line over 1 MiB, --input, stderr" "$work/err" "$work/expected.err"

# A reader that goes away (head once it has its line) ends the run quietly, with the status of
# the lines before: no death by SIGPIPE (141), no "Bad file descriptor". Every other write fault
# is exit status 3 with the system's reason.
awk 'BEGIN { for (i = 0; i < 300000; i++) printf "%d\n", i }' >"$work/many"
{ "$@" decode 2 - <"$work/many" 2>"$work/err"; echo $? >"$work/status"; } | head -n 1 >"$work/out"
status "a closed pipe" 0 "$(cat "$work/status")"
printf '0\t\n' >"$work/expected"
same "a closed pipe, stdout" "$work/out" "$work/expected"
same "a closed pipe, stderr" "$work/err" /dev/null
{ printf '12x\n' | cat - "$work/many" | "$@" decode 2 - 2>"$work/err"; echo $? >"$work/status"; } |
    head -n 1 >"$work/out"
status "a closed pipe after an invalid line" 1 "$(cat "$work/status")"
printf "quillmark-cli: line 1: Please enter valid data: '12x' is not a valid number\n" >"$work/expected"
same "a closed pipe after an invalid line, stderr" "$work/err" "$work/expected"
if [ -w /dev/full ]; then
    "$@" list 0 >/dev/full 2>"$work/err"
    status "a full disk" 3 $?
    case "$(cat "$work/err")" in
    "quillmark-cli: cannot write the output: Bad file descriptor" | *"output: ") fail "a full disk: $(cat "$work/err")" ;;
    "quillmark-cli: cannot write the output: "*) ;;
    *) fail "a full disk: $(cat "$work/err")" ;;
    esac
fi

[ "$failures" -eq 0 ] || exit 1
echo "cli streams: ok"
