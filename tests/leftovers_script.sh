#!/bin/sh
# scripts/lib/leftovers, which ends scripts/test: it fails on what a run changed in the source tree
# outside build/ (an untracked, ignored or changed file, an edit undone), on files new in the
# home folder and on entries new in the temporary folder, naming them, and passes over what was
# there before the run (a developer's own edits, an old home) and over build/, the checkout's own
# files included when the checkout lies in the home, as a clone made there does. It runs in a
# scratch git checkout inside a scratch home, with a scratch temporary folder.
#   leftovers_script.sh SOURCE_DIR
set -u
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home" tree="$scratch/home/clone" temp="$scratch/temp" state="$scratch/state"
mkdir -p "$tree/scripts/lib" "$tree/tests" "$home/.config" "$temp"
cp "$source/scripts/lib/leftovers" "$tree/scripts/lib/"
printf '/build/\n__pycache__/\n' >"$tree/.gitignore"
echo "first" >"$tree/tests/edited.txt"
echo "first" >"$tree/tests/clean.txt"
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=t -c user.email=t@invalid.invalid commit -qm first
# What was there before the run: an edit of the developer's, an old file in the home.
echo "the developer's edit" >"$tree/tests/edited.txt"
echo "old" >"$home/.config/old"

leftovers() { HOME="$home" TMPDIR="$temp" sh "$tree/scripts/lib/leftovers" "$@" >"$scratch/out" 2>&1; }
leftovers note "$state" || fail "note failed: $(cat "$scratch/out")"
mkdir -p "$tree/build/logs" && echo "a log" >"$tree/build/logs/run.log"
# The run sends its own temporary files under build/ after the note; the check still looks at
# the folder it noted.
mkdir -p "$tree/build/tmp/lintian" && : >"$tree/build/tmp/lintian/mldbm-elf-1"
TMPDIR="$tree/build/tmp" leftovers check "$state" || fail "a run that wrote only under build/ failed the check:
$(cat "$scratch/out")"

# Each leftover alone: WHAT the run does, the NAME the check must show, how to UNDO it.
check_case() {
    what=$1 name=$2 undo=$3
    leftovers note "$state" || fail "note failed: $(cat "$scratch/out")"
    (cd "$scratch" && eval "$what")
    leftovers check "$state" && fail "the run did '$what' and the check passed"
    grep -qF -- "$name" "$scratch/out" || fail "after '$what' the check does not name $name:
$(cat "$scratch/out")"
    (cd "$scratch" && eval "$undo")
    leftovers check "$state" || fail "after undoing '$what' the check still fails: $(cat "$scratch/out")"
}
check_case "mkdir -p home/clone/tests/__pycache__ && : >home/clone/tests/__pycache__/check.cpython-311.pyc" \
    "tests/__pycache__/" "rm -r home/clone/tests/__pycache__"
check_case ": >home/clone/tests/scratch.txt" "?? tests/scratch.txt" "rm home/clone/tests/scratch.txt"
check_case "echo changed >home/clone/tests/clean.txt" " M tests/clean.txt" "git -C home/clone checkout -q tests/clean.txt"
check_case "cp home/clone/tests/edited.txt edit && git -C home/clone checkout -q tests/edited.txt" \
    "before the run:  M tests/edited.txt" "mv edit home/clone/tests/edited.txt"
check_case "mkdir -p 'home/.config/chromium/Crash Reports' && : >'home/.config/chromium/Crash Reports/settings.dat'" \
    "$home/.config/chromium/Crash Reports/settings.dat" "rm -r home/.config/chromium"
check_case "mkdir home/.cache" "$home/.cache" "rmdir home/.cache"
# A folder beside the checkout whose name starts with the checkout's is the home's, not the tree's.
check_case "mkdir home/clone-old" "$home/clone-old" "rmdir home/clone-old"
check_case "mkdir temp/wine-Xq3xyz" "$temp/wine-Xq3xyz" "rmdir temp/wine-Xq3xyz"
check_case ": >temp/mldbm-elf-dTjbw6" "$temp/mldbm-elf-dTjbw6" "rm temp/mldbm-elf-dTjbw6"
echo "scripts/lib/leftovers: names what a run left in the tree, the home or the temporary folder, and nothing else"
