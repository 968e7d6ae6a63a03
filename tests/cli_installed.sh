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
page="$prefix/share/man/man1/quillmark-cli.1"
completion="$prefix/share/bash-completion/completions/quillmark-cli"
[ -x "$cli" ] || fail "no installed program"
[ -f "$page" ] || fail "no installed manual page"
[ -f "$completion" ] || fail "no installed completion"

sh "$tests/cli_end_to_end.sh" "$cli" "$tests/data" || fail "end to end on the installed program"

if command -v groff >/dev/null 2>&1; then
    warnings=$(groff -man -t -Tutf8 -ww -z "$page" 2>&1) || fail "groff: $warnings"
    [ -z "$warnings" ] || fail "manual page warnings: $warnings"
    version=$("$cli" --version | sed -n '1s/.* //p')
    grep -q "^\.TH QUILLMARK\\\\-CLI 1 .* \"Quillmark $version\"" "$page" || fail "manual page version"
fi

if command -v bash >/dev/null 2>&1; then
    # Completes like bash would after a TAB: COMP_WORDS up to the word under the cursor.
    result=$(bash -c '
        . "$1" || exit 1
        complete -p quillmark-cli >/dev/null || exit 1
        t() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
              _quillmark_cli; echo "${COMPREPLY[*]}"; }
        t quillmark-cli de
        t quillmark-cli decode --field 2 sysdatabases.st
        t quillmark-cli sql --g
        t quillmark-cli list ""' sh "$completion") || fail "completion does not load"
    expected="decode
sysdatabases.status sysdatabases.status2
--go
$("$cli" list | cut -f2 | tr '\n' ' ' | sed 's/ $//')"
    [ "$result" = "$expected" ] || fail "completion gave
$result
instead of
$expected"
fi
echo "cli installed: ok"
