#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# A failing end-to-end test says, in one line, that a disk it writes to is
# full: TMPDIR's, the kept failures' (DESKTOPTESTING_FAILURES) or the session's
# runtime folder's (XDG_RUNTIME_DIR), each in turn on a tmpfs left with no
# page free, the others on one with room; and with TMPDIR left one page,
# as the real failures left it, reading the screen names the full disk as
# well. With room everywhere, no line says so. The fixture's tests
# (full_disk_failures.py) run through the end-to-end tests' result class.
# The tmpfs mounts are made in a mount namespace of its own, which the
# kernel ends with its last process, however the test ends.
# Usage: full_disk_failures.sh PYTHON
set -euo pipefail
# shellcheck source=tests/own_mount_namespace.sh
source "$(dirname "$0")/own_mount_namespace.sh"
python=$1
# Everything this makes goes on a tmpfs over TMPDIR, which may hide the
# tree's path: the fixture and the helpers are copied there from the folder
# open here.
cd "$(dirname "$0")/.."
# The interpreter too (scripts/system-python, a script), read before the
# tmpfs may hide it.
interpreter=$(cat "$python")
work=${TMPDIR:-/tmp}
mount -t tmpfs -o size=16m tmpfs "$work"
mkdir "$work/tree"
cp -r testsupport tests/full_disk_failures.py "$work/tree/"
python=$work/tree/python
printf '%s\n' "$interpreter" >"$python"
chmod +x "$python"
export PYTHONPATH="$work/tree/testsupport"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# disk NAME PAGES: a tmpfs of 1 MiB on the folder NAME in the work folder,
# left with PAGES pages free; prints its path.
disk() {
    local folder="$work/$1" free page
    mkdir "$folder"
    mount -t tmpfs -o size=1m tmpfs "$folder"
    read -r free page < <(stat -f -c '%a %S' "$folder")
    head -c $(((free - $2) * page)) /dev/zero >"$folder/fill"
    printf '%s\n' "$folder"
}
roomy=$(disk "room to spare" 256)
declare -A folders
tests=(__main__.FailingTest.test_fails __main__.FailingTest.test_reads_the_screen)

# run TMPDIR DESKTOPTESTING_FAILURES XDG_RUNTIME_DIR: the fixture's output, which the
# checks show should it end otherwise than with its failures.
run() {
    env -u LANG -u LANGUAGE TMPDIR="$1" DESKTOPTESTING_FAILURES="$2" XDG_RUNTIME_DIR="$3" OMP_THREAD_LIMIT=1 \
        "$python" "$work/tree/full_disk_failures.py" 2>&1 || true
}
# expect_lines CASE OUTPUT VARIABLE FOLDER: each failure says in one line
# that the disk holding VARIABLE, FOLDER, is full, and no line says another
# disk is.
expect_lines() {
    local case=$1 output=$2 test said before=$failures
    for test in "${tests[@]}"; do
        [ "$(grep -cFx "$test: the disk holding $3 ($4) is full (No space left on device): this failure may come from that" \
            <<<"$output")" -eq 1 ] || fail "$case: $test does not say once that $3's disk is full"
    done
    said=$(grep -c ': this failure may come from that$' <<<"$output" || true)
    [ "$said" -eq ${#tests[@]} ] || fail "$case: $said lines say a disk is full, not one for each failure"
    [ $failures -eq $before ] || printf '%s\n' "$output" | sed 's/^/    /' >&2
}

# Each folder on a full disk in turn; DESKTOPTESTING_FAILURES is not made yet.
for variable in TMPDIR DESKTOPTESTING_FAILURES XDG_RUNTIME_DIR; do
    full=$(disk "$variable full" 0)
    folders=([TMPDIR]="$roomy" [DESKTOPTESTING_FAILURES]="$roomy/kept/by hand" [XDG_RUNTIME_DIR]="$roomy")
    folders[$variable]=$full
    [ $variable != DESKTOPTESTING_FAILURES ] || folders[$variable]="$full/kept/by hand"
    output=$(run "${folders[TMPDIR]}" "${folders[DESKTOPTESTING_FAILURES]}" "${folders[XDG_RUNTIME_DIR]}")
    expect_lines "$variable full" "$output" $variable "${folders[$variable]}"
done

# TMPDIR with one page left, as the failures measured left it: Python's
# tempfile takes it (it moves on only from a folder that cannot take four
# bytes), and OCR's convert cannot write its picture there; statvfs counts
# that page free.
almost=$(disk "TMPDIR almost full" 1)
output=$(run "$almost" "$roomy/kept" "$roomy")
expect_lines "TMPDIR with a page free" "$output" TMPDIR "$almost"
grep -q "DiskFull: .* the disk holding $almost/demo-ocr-[^ ]* is full (No space left on device)$" <<<"$output" \
    || fail "with TMPDIR full, reading the screen does not name the full disk"

# Room everywhere: the failures are the tests' own.
output=$(run "$roomy" "$roomy/kept" "$roomy")
if grep 'is full' <<<"$output"; then
    fail "a failure on disks with room says a disk is full"
fi
grep -q "AssertionError: read the screen" <<<"$output" || fail "with room, the fixture did not read the screen"
[ $failures -eq 0 ] || { echo "full_disk_failures.sh: $failures failures" >&2; exit 1; }
echo "full_disk_failures.sh: every failure on a full disk said so"
