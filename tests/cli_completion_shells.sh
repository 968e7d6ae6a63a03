#!/usr/bin/env bash
# The zsh and fish completions against the program they complete for, in the build tree or
# installed, each run by the shell itself: zsh's completion system in an interactive zsh on a
# pseudo-terminal, a TAB typed after the line (completion_capture.zsh prints what it offers),
# and fish's own `complete -C LINE`. Both must offer the same words for the same line.
#   cli_completion_shells.sh PROGRAM ZSH_COMPLETION FISH_COMPLETION DATA_DIR
# The completions run the program by the name quillmark-cli, so PROGRAM's folder goes first on
# PATH. A shell that is not installed is a failure: scripts/install-deps resources brings both.
set -u
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
program=$(absolute "$1")
zsh_completion=$(absolute "$2")
fish_completion=$(absolute "$3")
data=$(absolute "$4")
fail() { echo "FAIL: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# fish makes its folders of settings and data where these say, not in the home folder.
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
unset QUILLMARK_CATALOGUE
PATH="$(cd "$(dirname "$program")" && pwd):$PATH"
[ "$(basename "$program")" = quillmark-cli ] || fail "the program must be named quillmark-cli"
command -v zsh >/dev/null || fail "no zsh (scripts/install-deps resources)"
command -v fish >/dev/null || fail "no fish (scripts/install-deps resources)"
[ -f "$zsh_completion" ] || fail "no zsh completion at $zsh_completion"
[ -f "$fish_completion" ] || fail "no fish completion at $fish_completion"
# zsh finds a completion by its file name on fpath.
mkdir "$scratch/zsh"
cp "$zsh_completion" "$scratch/zsh/_quillmark-cli"
# File names are completed in a folder of known files.
mkdir "$scratch/files"
: >"$scratch/files/first.toml"
: >"$scratch/files/fine.txt"
cd "$scratch/files" || fail "no scratch folder"

# The words each shell offers after LINE, sorted, one a line. zsh's capture shows a word as zsh
# would insert it, its blanks escaped; fish prints a word and its description after a tab.
offered_zsh() {
    timeout 30 zsh -f "$here/completion_capture.zsh" "$scratch/zsh" "$1" | sed 's/\\\(.\)/\1/g' | LC_ALL=C sort
}
offered_fish() {
    fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$fish_completion" "$1" |
        cut -f1 | LC_ALL=C sort
}

# Columns and commands as the program itself lists them: what must be offered.
columns_from() { quillmark-cli "${@:2}" list | cut -f2 | grep -- "^$1" | LC_ALL=C sort; }
commands=$(quillmark-cli --help | awk '$0 == "Commands:" { on = 1; next } on && /^$/ { exit }
    on { print $1 }' | uniq)
[ -n "$commands" ] || fail "no commands in the overview"
commands_from() { printf '%s\n' "$commands" | grep -- "^$1" | LC_ALL=C sort; }
words() { printf '%s\n' "$@" | LC_ALL=C sort; }

failures=0
# LINE EXPECTED [EXPECTED_OF_FISH]: both shells offer EXPECTED (fish, where it differs, the
# other).
check() {
    local line=$1 shell got want
    for shell in zsh fish; do
        want=$2
        [ "$shell" = fish ] && [ $# -ge 3 ] && want=$3
        got=$("offered_$shell" "$line")
        if [ "$got" != "$want" ]; then
            printf 'FAIL: %s, "%s": gave\n%s\ninstead of\n%s\n' "$shell" "$line" "$got" "$want" >&2
            failures=$((failures + 1))
        fi
    done
}

check "quillmark-cli de" "$(commands_from de)"
check "quillmark-cli " "$(commands_from '')"
check "quillmark-cli decode --field 2 sysdatabases.st" "$(columns_from sysdatabases.st)"
check "quillmark-cli --builtin-only decode sysdatabases.st" \
    "$(columns_from sysdatabases.st --builtin-only)"
check "quillmark-cli --catalogue $data/catalogues/logins-extra.toml decode sysre" \
    "$(columns_from sysre --catalogue "$data/catalogues/logins-extra.toml")"
check "quillmark-cli sql --g" "--go"
# After a command "--" ends its options; fish never offers it as a word.
check "quillmark-cli sql --decode -" "$(words -h --any --none --database --go --help --)" \
    "$(words -h --any --none --database --go --help)"
check "quillmark-cli --builtin-only --" "$(words --catalogue --help --version)"
check "quillmark-cli catalogue ex" "export"
check "quillmark-cli catalogue export sysdatabases.status sysdatabases.status" \
    "$(columns_from sysdatabases.status | grep -vx sysdatabases.status)"
check "quillmark-cli catalogue check fi" "$(words fine.txt first.toml)"
check "quillmark-cli decode --input fi" "$(words fine.txt first.toml)"
check "quillmark-cli decode --input=fi" "$(words fine.txt first.toml)" \
    "$(words --input=fine.txt --input=first.toml)"
check "quillmark-cli --catalogue 15." "15.0"
check "quillmark-cli --catalogue=15." "15.0" "--catalogue=15.0"
check "quillmark-cli help en" "$(commands_from en)"
check "quillmark-cli decode sysdatabases.status " "-"
check "quillmark-cli decode \"sysindexes" "$(words "sysindexes - status" "sysindexes - status2")"
# Flag descriptions, as encode reads them: any case, any part that one description holds, and
# none the line names already (by its description, a part of it or its mask).
check "quillmark-cli encode sysdatabases.status bulk" "select into/bulkcopy"
check "quillmark-cli encode sysdatabases.status SEL" "select into/bulkcopy"
check "quillmark-cli encode sysdatabases.status 'read only' 'sing" "single user"
check "quillmark-cli encode sysdatabases.status 4 sel" ""
check "quillmark-cli encode sysdatabases.status 'trunc log' trunc" ""
check "quillmark-cli sql sysdatabases.status dbo" "dbo use only"
check "quillmark-cli sql --decode sysdatabases.status " ""
check "quillmark-cli encode nosuchcolumn " ""
[ "$failures" -eq 0 ] || fail "$failures completions differ"
echo "zsh and fish completion: ok"
