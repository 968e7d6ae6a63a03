#!/usr/bin/env bash
# The bash completion against the program it completes for, in the build tree or installed.
#   cli_completion.sh PROGRAM COMPLETION DATA_DIR
# Completes like bash would after a TAB: COMP_WORDS split as bash splits the line (at "=", with
# quotes kept), up to the word under the cursor. The completion runs the program by the name
# quillmark-cli, so PROGRAM's folder goes first on PATH.
set -u
program=$1
completion=$2
data=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
unset QUILLMARK_CATALOGUE
PATH="$(cd "$(dirname "$program")" && pwd):$PATH"
[ "$(basename "$program")" = quillmark-cli ] || fail "the program must be named quillmark-cli"

. "$completion" || fail "the completion does not load"
complete -p quillmark-cli >/dev/null || fail "the completion does not register"

# The replies for one line, each in brackets, on one line.
t() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quillmark_cli
    printf "[%s]" "${COMPREPLY[@]}"
    echo
}

# Every column name as `list` gives it, each in brackets; with a quote, the item texts quoted.
columns() { quillmark-cli list | cut -f2 | sed 's/.*/[&]/' | tr -d '\n'; }

# The commands the overview lists, in its order, one a line: what the completion must offer.
commands=$(quillmark-cli --help | awk '$0 == "Commands:" { on = 1; next } on && /^$/ { exit }
    on { print $1 }' | uniq)
[ -n "$commands" ] || fail "no commands in the overview"
# Those that start with $1, each in brackets.
commands_from() { printf '%s\n' "$commands" | grep -- "^$1" | sed 's/.*/[&]/' | tr -d '\n'; }

failures=0
check() { # NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: gave
$3
instead of
$2" >&2
        failures=$((failures + 1))
    fi
}

# Commands, options, columns and values, the way they worked before the options came from the
# program, and the item text of a column after a quote.
result=$(
    t quillmark-cli de
    t quillmark-cli ""
    t quillmark-cli decode --field 2 sysdatabases.st
    t quillmark-cli sql --g
    t quillmark-cli list ""
    t quillmark-cli decode --field = 2 ""
    t quillmark-cli decode --field = 2 sysdatabases.status ""
    t quillmark-cli decode --field =
    t quillmark-cli decode --field = ""
    t quillmark-cli decode --field=2 sysindexes.
    t quillmark-cli sql --database = pubs2 sysdatabases.st
    t quillmark-cli sql --database = pubs2 --de
    t quillmark-cli --builtin-only decode sysdatabases.st
    t quillmark-cli --catalogue "$data/catalogues/logins-extra.toml" decode sysre
    t quillmark-cli decode sysl
    t quillmark-cli catalogue ex
    t quillmark-cli catalogue export syssrv
    t quillmark-cli --builtin-o
    t quillmark-cli --catalogue 15.
    t quillmark-cli help en
    t quillmark-cli decode '"sysindexes'
    t quillmark-cli --builtin-only list "'sysdatabases - "
)
expected="$(commands_from de)
$(commands_from '')
[sysdatabases.status][sysdatabases.status2][sysdatabases.status3][sysdatabases.status4][sysdatabases.status5]
[--go]
$(columns)
$(columns)
[-]
[]
[]
[sysindexes.status][sysindexes.status2]
[sysdatabases.status][sysdatabases.status2][sysdatabases.status3][sysdatabases.status4][sysdatabases.status5]
[--decode]
[sysdatabases.status][sysdatabases.status2]
[sysreferences.status][sysremotelogins.status]
[syslogins.status][syslocks.type][sysloginroles.status][sysloginroles.srid][syslogins.lockreason]
[export]
[syssrvroles.status]
[--builtin-only]
[15.0]
$(commands_from en)
[\"sysindexes - status\"][\"sysindexes - status2\"]
['sysdatabases - status']['sysdatabases - status2']"
check "commands, options, columns" "$expected" "$result"

# The flag descriptions of encode's and sql's column, quoted.
result=$(
    t quillmark-cli encode sysdatabases.status bulk
    t quillmark-cli encode sysdatabases.status sel
    t quillmark-cli encode --hex sysdatabases.status "'trunc"
    t quillmark-cli encode 2 '"single'
    t quillmark-cli encode sysdevices.status "Not used –"
    t quillmark-cli encode sysdevices.status "'used internally - s"
    t quillmark-cli encode '"sysdevices - status"' "'not"
    t quillmark-cli encode sysdatabases.status "'read only'" "'ddl"
    t quillmark-cli encode sysobjects.sysstat2 used
    t quillmark-cli encode nosuchcolumn ""
    t quillmark-cli sql sysdatabases.status "'sing"
    t quillmark-cli sql --decode sysdatabases.status ""
)
expected="['select into/bulkcopy']
['select into/bulkcopy']
['trunc log on chkpt']
[\"single user\"]
['Not used – Logical disk']
['Used internally – Secondary device needs to be unmirrored']
['Not used – Logical disk']
['ddl in tran']
[]
[]
['single user']
[]"
check "flag descriptions" "$expected" "$result"

# Nothing already on the line is offered again: an option (by any of its names, in either
# spelling of a value), unless it may be given twice; a flag, whether named by its description
# in any case, a part only it holds, its mask or its pattern; a column catalogue export names.
# And no word twice in one reply: sysobjects.sysstat2 has four flags "Not used".
result=$(
    t quillmark-cli decode --json --leftover -
    t quillmark-cli decode --field=2 --f
    t quillmark-cli decode --field = 2 --
    t quillmark-cli list -h -
    t quillmark-cli sql --go --decode --
    t quillmark-cli --builtin-only -
    t quillmark-cli --version --builtin-only --catalogue 15.0 -
    t quillmark-cli encode sysdatabases.status "'Read Only'" "'read"
    t quillmark-cli encode sysdatabases.status 8 "'trunc"
    t quillmark-cli encode sysdatabases.status 0x00001000 '"sing'
    t quillmark-cli encode sysdatabases.status bulkcopy "'select"
    t quillmark-cli sql sysdatabases.status "'single user'" "'sing"
    t quillmark-cli encode sysdatabases.status "'select into/bulkcopy'" 8 1024 4096 "'d"
    t quillmark-cli encode sysobjects.sysstat2 "'Not"
    t quillmark-cli catalogue export sysservers.srvstatus syss
    t quillmark-cli catalogue export "'sysservers - srvstatus'" "'syss"
)
expected="[--field][--format][--table][--input][-h][--help][--]
[--format]
[--format][--table][--input][--leftover][--json][--help][--]
[--json][--]
[--any][--none][--database][--help][--]
[--catalogue][-h][--help][-V][--version]
[--catalogue][-h][--help]
[]
[]
[]
[]
[]
['database created with for load option, or crashed while loading database, instructs recovery not to proceed']['database suspect']['ddl in tran']['dbo use only']
['Not used']
[syssrvroles.status][sysservers.srvstatus2][sysservers.srvclass]
['syssrvroles - status']['sysservers - srvstatus2']['sysservers - srvclass']"
check "nothing twice" "$expected" "$result"

# The options offered are exactly those each command's help lists (and before the command,
# those the overview lists): the names at the start of each entry of its Options block.
listed() { # HELP_TEXT BLOCK_TITLE
    printf '%s\n' "$1" | awk -v title="$2" '$0 == title { on = 1; next } on && /^$/ { exit }
        on && /^  -/ { print }' |
        sed 's/^  //; s/  .*//' | tr ',' '\n' | awk '{ print $1 }' | sort -u
}
offered() { # WORDS...
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quillmark_cli
    printf '%s\n' "${COMPREPLY[@]}" | grep -vx -- -- | sort -u
}
for command in $commands; do
    help=$(quillmark-cli "$command" --help) || fail "$command --help"
    names=$(listed "$help" "Options:")
    [ -n "$names" ] || fail "no options in the help of $command"
    check "the options of $command" "$names" "$(offered quillmark-cli "$command" -)"
done
names=$(listed "$(quillmark-cli --help)" "Options (before the command):")
[ -n "$names" ] || fail "no options in the overview"
check "the options before the command" "$names" "$(offered quillmark-cli -)"

[ "$failures" -eq 0 ] || exit 1
echo "cli completion: ok"
