#!/bin/sh
# What `cmake --install` puts in place, or what dpkg installs from the quillmark-cli package: the
# program (run through the end-to-end checks), its manual page and its bash, zsh and fish
# completions.
#   cli_installed.sh BUILD_DIR SOURCE_TESTS_DIR
#   cli_installed.sh --deb quillmark-cli_VERSION_ARCH.deb SOURCE_TESTS_DIR
# The package goes into a scratch root with its own dpkg database, so that the machine's is not
# touched (and no root is needed), and is purged again at the end, which must leave no file.
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ "$1" = "--deb" ]; then
    deb="$2" tests="$3"
    root="$scratch/root"
    prefix="$root/usr"
    admin="$root/var/lib/dpkg"
    mkdir -p "$admin/info" "$admin/updates"
    : >"$admin/status"
    # apt's answer for the machine: nothing is missing that the package depends on (nothing to
    # install beside it; an installed copy of it counts too). What it only recommends
    # (bash-completion, man-db) is the user's choice.
    plan=$(apt-get --simulate --no-install-recommends install "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")" 2>&1) ||
        fail "apt-get --simulate install $deb: $plan"
    extra=$(printf '%s\n' "$plan" | grep '^Inst ' | grep -v '^Inst quillmark-cli ')
    [ -z "$extra" ] || fail "installing $deb would also install: $extra"
    # The scratch database knows none of the machine's packages, which the line above checked.
    dpkg() { command dpkg --instdir="$root" --admindir="$admin" --force-not-root --force-depends "$@"; }
    out=$(dpkg --install "$deb" 2>&1) || fail "dpkg --install $deb: $out"
    [ -n "${QUILLMARK_EXPECTED_VERSION:-}" ] ||
        QUILLMARK_EXPECTED_VERSION=$(command dpkg-deb --field "$deb" Version | sed 's/-[^-]*$//')
    export QUILLMARK_EXPECTED_VERSION
else
    build="$1" tests="$2"
    prefix="$scratch"
    cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
fi
cli="$prefix/bin/quillmark-cli"
page="$prefix/share/man/man1/quillmark-cli.1.gz"
completion="$prefix/share/bash-completion/completions/quillmark-cli"
[ -x "$cli" ] || fail "no installed program"
[ -f "$page" ] || fail "no installed manual page"
[ -f "$completion" ] || fail "no installed completion"
zsh_completion="$prefix/share/zsh/vendor-completions/_quillmark-cli"
fish_completion="$prefix/share/fish/vendor_completions.d/quillmark-cli.fish"
[ -f "$zsh_completion" ] || fail "no installed zsh completion"
[ -f "$fish_completion" ] || fail "no installed fish completion"

sh "$tests/cli_end_to_end.sh" "$cli" "$tests/data" || fail "end to end on the installed program"

# The shipped catalogue files are compiled in: the installed program knows them, as it does
# copied alone into an empty folder, and the package keeps the files as examples. A file an
# administrator puts in share/quillmark/catalogues/ is still read, after them.
[ -f "$prefix/share/doc/quillmark-cli/examples/catalogues/system-tables.toml" ] ||
    fail "no shipped catalogue among the examples"
[ -f "$prefix/share/doc/quillmark-cli/examples/overlays/15.0.toml" ] ||
    fail "no shipped overlay among the examples"
[ ! -e "$prefix/share/quillmark" ] || fail "shipped files where the program reads catalogues"
# The copy stands outside the package's root, which must be empty after the purge.
alone="$scratch/alone"
mkdir "$alone"
cp "$cli" "$alone/"
for program in "$cli" "$alone/quillmark-cli"; do
    out=$(env -u QUILLMARK_CATALOGUE XDG_CONFIG_HOME="$prefix/no-config" \
        "$program" decode sysdatabases.status3 4194432) || fail "decode of a shipped column"
    [ "$out" = "128 - quiesce database
4194304 - archive database" ] || fail "decode of a shipped column by $program gave $out"
    out=$(env -u QUILLMARK_CATALOGUE XDG_CONFIG_HOME="$prefix/no-config" \
        "$program" decode --leftover sysprotects.action 193 5) || fail "decode of a shipped code"
    [ "$out" = "193	select
5	5 - (no name for this value)" ] || fail "decode of a shipped code by $program gave $out"
    out=$(XDG_CONFIG_HOME="$prefix/no-config" "$program" --catalogue 15.0 decode sysdatabases.status 3) ||
        fail "decode with the shipped overlay"
    [ "$out" = "1 - upgrade started on this database
2 - upgrade has been successful" ] || fail "decode with the shipped overlay by $program gave $out"
done
# Every column of the shipped files, listed by the program copied alone as compiled in.
listed=$(env -u QUILLMARK_CATALOGUE XDG_CONFIG_HOME="$prefix/no-config" "$alone/quillmark-cli" list) ||
    fail "list by the program copied alone"
columns=$(awk -F'"' '/^table = / { table = $2 } /^column = / { print table "." $2 }' \
    "$tests/../resources/catalogues/"*.toml)
[ -n "$columns" ] || fail "no column in the shipped files"
for column in $columns; do
    printf '%s\n' "$listed" | grep -q "	$column	.*	[^	/]*\.toml (compiled in)	" ||
        fail "the program copied alone does not list $column as compiled in"
done
mkdir -p "$prefix/share/quillmark/catalogues"
printf '[[column]]\ntable = "sysprotects"\ncolumn = "action"\nkind = "code"\ntype = "smallint"\n[[column.flag]]\nvalue = 193\ndescription = "ours"\n' \
    >"$prefix/share/quillmark/catalogues/site.toml"
out=$(XDG_CONFIG_HOME="$prefix/no-config" "$cli" decode sysprotects.action 193) ||
    fail "decode with a system-wide catalogue"
[ "$out" = "193 - ours" ] || fail "the system-wide folder is not read after the compiled-in columns: $out"
rm -r "$prefix/share/quillmark"

if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$page" | groff -man -t -Tutf8 -ww -z 2>&1) || fail "groff: $warnings"
    [ -z "$warnings" ] || fail "manual page warnings: $warnings"
    version=$("$cli" --version | sed -n '1s/.* //p')
    gzip -dc "$page" | grep -q "^\.TH QUILLMARK\\\\-CLI 1 .* \"Quillmark $version\"" || fail "manual page version"
fi

if command -v bash >/dev/null 2>&1; then
    # The installed completion, with the installed program (and its overlays) first on PATH.
    bash "$tests/cli_completion.sh" "$cli" "$completion" "$tests/data" ||
        fail "completion of the installed program"
fi
if command -v bash >/dev/null 2>&1 && command -v zsh >/dev/null 2>&1 &&
    command -v fish >/dev/null 2>&1; then
    bash "$tests/cli_completion_shells.sh" "$cli" "$zsh_completion" "$fish_completion" \
        "$tests/data" || fail "zsh and fish completion of the installed program"
fi
if [ -n "${deb:-}" ]; then
    out=$(dpkg --purge quillmark-cli 2>&1) || fail "dpkg --purge quillmark-cli: $out"
    left=$(find "$root" ! -type d ! -path "$admin/*")
    [ -z "$left" ] || fail "purging quillmark-cli left: $left"
    echo "cli installed from $(basename "$deb") and purged: ok"
    exit 0
fi
echo "cli installed: ok"
