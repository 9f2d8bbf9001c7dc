#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# The translations' update and check on a full disk fail, saying so in one
# line, and leave the .po and .ts files as they were: first with TMPDIR on
# a tmpfs left with 0, 1, 2... pages free, until there is room for every
# step, then with the tree itself on one, where the update has files to
# write. It works on copies of the tree's translations, on tmpfs mounts in a
# mount namespace of its own, which the kernel ends with its last process,
# however the test ends: nothing it makes outlives it.
# Usage: full_disk.sh SOURCE_DIR LUPDATE
set -euo pipefail
# shellcheck source=tests/own_mount_namespace.sh
source "$(dirname "$0")/own_mount_namespace.sh"
lupdate=$2
# The tree is read from the folder open here: the tmpfs over TMPDIR may hide
# its path.
cd "$1"
mount -t tmpfs -o size=16m tmpfs "${TMPDIR:-/tmp}"
work=$(mktemp -d)
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# copy_tree FOLDER: the files that the translations' scripts read and write.
copy_tree() {
    mkdir -p "$1"
    cp -r --parents scripts/desktop-translations scripts/program-translations scripts/replace-files po \
        ./*/*.desktop.in ./*/*.metainfo.xml.in click-demo/*.cpp click-demo/translations \
        desktop-integration/userlanguage.cpp "$1/"
}
# small_tmpfs FOLDER: mounts a tmpfs of 256 KiB on FOLDER.
small_tmpfs() {
    mkdir -p "$1"
    mount -t tmpfs -o size=256k tmpfs "$1"
}
# fill FOLDER PAGES: fills the tmpfs on FOLDER but for PAGES pages.
fill() {
    local free page
    rm -f "$1/fill"
    read -r free page < <(stat -f -c '%a %S' "$1")
    head -c $(((free - $2) * page)) /dev/zero >"$1/fill"
}
sums() {
    (cd "$1" && sha256sum po/* click-demo/translations/*)
}
# The four commands, on the tree in FOLDER.
desktop_update() { "$1/scripts/desktop-translations" update; }
desktop_check() { "$1/scripts/desktop-translations" check; }
# program MODE TREE [TS...]: program-translations on click-demo's .ts files
# and TS, those of new languages.
program() {
    local mode=$1 tree=$2
    shift 2
    "$tree/scripts/program-translations" "$mode" "$lupdate" "$tree"/click-demo/*.cpp \
        "$tree/desktop-integration/userlanguage.cpp" -- "$tree"/click-demo/translations/*.ts "$@"
}
program_update() { program update "$1"; }
program_check() { program check "$1"; }
program_update_french() { program update "$1" "$1/click-demo/translations/click-demo_fr.ts"; }
commands=(desktop_update desktop_check program_update program_check)

# run FULL COMMAND TREE: runs COMMAND on TREE with TMPDIR in the scratch
# folder; when it fails, it must say in one line that FULL is full, and
# never that a file is out of date. Sets passed when it succeeds.
run() {
    local full=$1 command=$2 tree=$3 output before
    before=$(sums "$tree")
    passed=0
    output=$(TMPDIR=$scratch "$command" "$tree" 2>&1) && passed=1
    if [ "$passed" = 0 ]; then
        if [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] \
            || ! [[ $output == *"No space left on device"* || $output == *"$full"* ]]; then
            fail "$command with $full full says other than that it is full:"
            printf '%s\n' "$output" | sed 's/^/    /' >&2
        fi
    fi
    [ "$(sums "$tree")" = "$before" ] || fail "$command changed the translations with $full full"
    if find "$tree" -name '.*.*' | grep .; then
        fail "$command left files beside the translations"
    fi
}

# TMPDIR full; the copy of the tree is up to date, so every command that has
# room passes and update writes nothing.
tree="$work/tree copy"
copy_tree "$tree"
scratch="$work/full tmp"
small_tmpfs "$scratch"
for ((pages = 0; ; pages++)); do
    all_passed=1
    for command in "${commands[@]}"; do
        fill "$scratch" $pages
        run "$scratch" "$command" "$tree"
        [ $passed = 1 ] || all_passed=0
        if [ $pages = 0 ] && [ $passed = 1 ]; then
            fail "$command passed with TMPDIR full"
        fi
    done
    [ $all_passed = 0 ] || break
    [ $pages -lt 64 ] || { fail "the commands still fail with 64 pages free in TMPDIR"; break; }
done
echo "full_disk.sh: with TMPDIR on a tmpfs, every command had room from $pages free pages on"

# A new language: once the copies are in, lupdate has no room for its file.
page=$(stat -f -c %S "$scratch")
copies_pages=0
for ts in "$tree"/click-demo/translations/*.ts; do
    copies_pages=$((copies_pages + ($(stat -c %s "$ts") + page - 1) / page))
done
for ((pages = 0; pages <= copies_pages; pages++)); do
    fill "$scratch" $pages
    run "$scratch" program_update_french "$tree"
    [ $passed = 0 ] || fail "program-translations update made a new language's file with $pages pages free"
done
[ ! -e "$tree/click-demo/translations/click-demo_fr.ts" ] || fail "a new language's file was left cut short"

# The tree full; texts changed in the sources, so that update has every .po
# and .ts file to rewrite, and room for none or only a few of them.
scratch="$work/scratch"
mkdir "$scratch"
tree="$work/small tree"
small_tmpfs "$tree"
copy_tree "$tree"
sed -i 's/^Comment=.*/Comment=Another comment/' "$tree/click-demo/click-demo.desktop.in"
sed -i 's/"Click Me!"/"Click Me Again!"/' "$tree/click-demo/clickwindow.cpp"
for pages in 0 1 2; do
    for command in desktop_update program_update; do
        fill "$tree" $pages
        run "$tree" "$command" "$tree"
        [ $passed = 0 ] || fail "$command passed with $pages pages free for its 3 or 4 files"
    done
done
[ $failures -eq 0 ] || { echo "full_disk.sh: $failures failures" >&2; exit 1; }
