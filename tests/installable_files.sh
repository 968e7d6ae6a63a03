#!/bin/sh
# `cmake --install` copies files the build makes (the programs, the gzipped manual pages and
# changelog); after scripts/run, which builds the target quillmark_installable and nothing else,
# every one of them must be there. So each file of the build tree that an install rule names must
# come out of a command that target runs.
#   installable_files.sh BUILD_DIR
set -u
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
commands=$(ninja -C "$build" -t commands quillmark_installable) || fail "ninja cannot list the commands of quillmark_installable"
named=$(find "$build" -name cmake_install.cmake -exec grep -ho 'FILES "[^"]*"' {} + |
    sed 's/^FILES "//; s/"$//' | grep "^$build/" | grep -v '/cmake_install\.cmake$' | sort -u)
[ -n "$named" ] || fail "no install rule names a file of the build tree $build"
count=0
for file in $named; do
    relative=${file#"$build"/}
    printf '%s\n' "$commands" | grep -qF -e "$file" -e " $relative" ||
        fail "cmake --install copies $relative, which quillmark_installable does not make"
    count=$((count + 1))
done
echo "quillmark_installable makes all $count files of the build tree that cmake --install copies"
