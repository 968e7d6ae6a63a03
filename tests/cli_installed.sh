#!/bin/sh
# What `cmake --install` puts in place: the program (run through the end-to-end checks), its
# manual page and its bash completion.
#   cli_installed.sh BUILD_DIR SOURCE_TESTS_DIR
set -u
build="$1"
tests="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
cli="$prefix/bin/quillmark-cli"
page="$prefix/share/man/man1/quillmark-cli.1.gz"
completion="$prefix/share/bash-completion/completions/quillmark-cli"
[ -x "$cli" ] || fail "no installed program"
[ -f "$page" ] || fail "no installed manual page"
[ -f "$completion" ] || fail "no installed completion"

sh "$tests/cli_end_to_end.sh" "$cli" "$tests/data" || fail "end to end on the installed program"

# The shipped catalogue files, found from the installed program as from the build tree.
[ -f "$prefix/share/quillmark/catalogues/system-tables.toml" ] || fail "no shipped catalogue"
[ -f "$prefix/share/quillmark/overlays/15.0.toml" ] || fail "no shipped overlay"
out=$(env -u QUILLMARK_CATALOGUE XDG_CONFIG_HOME="$prefix/no-config" \
    "$cli" decode sysdatabases.status3 4194432) || fail "decode of a shipped column"
[ "$out" = "128 - quiesce database
4194304 - archive database" ] || fail "decode of a shipped column gave $out"
out=$(XDG_CONFIG_HOME="$prefix/no-config" "$cli" --catalogue 15.0 decode sysdatabases.status 3) ||
    fail "decode with the shipped overlay"
[ "$out" = "1 - upgrade started on this database
2 - upgrade has been successful" ] || fail "decode with the shipped overlay gave $out"

if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -t -Tutf8 -ww -z 2>&1) || fail "groff: $warnings"
    [ -z "$warnings" ] || fail "manual page warnings: $warnings"
    version=$("$cli" --version | sed -n '1s/.* //p')
    gzip -dc "$page" | grep -q "^\.TH QUILLMARK\\\\-CLI 1 .* \"Quillmark $version\"" || fail "manual page version"
fi

if command -v bash >/dev/null 2>&1; then
    # Completes like bash would after a TAB: COMP_WORDS split as bash splits the line (at "=",
    # with quotes kept), up to the word under the cursor; one line of replies per case, each
    # reply in brackets. encode asks the program for the descriptions, so it must be on PATH.
    result=$(PATH="$prefix/bin:$PATH" bash -c '
        . "$1" || exit 1
        complete -p quillmark-cli >/dev/null || exit 1
        t() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
              _quillmark_cli; printf "[%s]" "${COMPREPLY[@]}"; echo; }
        t quillmark-cli de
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
        t quillmark-cli encode sysdatabases.status bulk
        t quillmark-cli encode sysdatabases.status sel
        t quillmark-cli encode --hex sysdatabases.status "'"'"'trunc"
        t quillmark-cli encode 2 "\"single"
        t quillmark-cli encode sysdevices.status "Not used –"
        t quillmark-cli encode sysdevices.status "'"'"'used internally - s"
        t quillmark-cli encode "\"sysdevices - status\"" "'"'"'not"
        t quillmark-cli encode sysdatabases.status "'"'"'read only'"'"'" "'"'"'ddl"
        t quillmark-cli encode sysobjects.sysstat2 used
        t quillmark-cli encode nosuchcolumn ""
        t quillmark-cli --builtin-only decode sysdatabases.st
        t quillmark-cli --catalogue "$2" decode sysre
        t quillmark-cli decode sysl
        t quillmark-cli catalogue ex
        t quillmark-cli catalogue export syssrv
        t quillmark-cli --builtin-o
        t quillmark-cli --catalogue 15.' sh "$completion" "$tests/data/catalogues/logins-extra.toml") ||
        fail "completion does not load"
    expected="[decode]
[sysdatabases.status][sysdatabases.status2][sysdatabases.status3][sysdatabases.status4][sysdatabases.status5]
[--go]
$("$cli" list | cut -f2 | sed 's/.*/[&]/' | tr -d '\n')
$("$cli" list | cut -f2 | sed 's/.*/[&]/' | tr -d '\n')
[-]
[]
[]
[sysindexes.status][sysindexes.status2]
[sysdatabases.status][sysdatabases.status2][sysdatabases.status3][sysdatabases.status4][sysdatabases.status5]
[--decode]
['select into/bulkcopy']
['select into/bulkcopy']
['trunc log on chkpt']
[\"single user\"]
['Not used – Logical disk']
['Used internally – Secondary device needs to be unmirrored']
['Not used – Logical disk']
['ddl in tran']
[]
[]
[sysdatabases.status][sysdatabases.status2]
[sysreferences.status][sysremotelogins.status]
[syslogins.status][syslocks.type][sysloginroles.status]
[export]
[syssrvroles.status]
[--builtin-only]
[15.0]"
    [ "$result" = "$expected" ] || fail "completion gave
$result
instead of
$expected"
fi
echo "cli installed: ok"
