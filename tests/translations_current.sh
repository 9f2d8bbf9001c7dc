#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# Fails when a program's .ts files are not what lupdate makes of its sources
# (run the update-translations target), or when they hold a message that is
# not translated yet, or one the sources no longer have.
# Usage: translations_current.sh LUPDATE SOURCE... -- TS...
set -euo pipefail
lupdate=$1
shift
sources=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    sources+=("$1")
    shift
done
if [ ${#sources[@]} -eq 0 ] || [ $# -lt 2 ]; then
    echo "usage: translations_current.sh LUPDATE SOURCE... -- TS..." >&2
    exit 2
fi
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
copies=()
for ts in "$@"; do
    cp "$ts" "$scratch/"
    copies+=("$scratch/$(basename "$ts")")
done
"$lupdate" -silent -no-obsolete -locations none "${sources[@]}" -ts "${copies[@]}"
for ts in "$@"; do
    copy=$scratch/$(basename "$ts")
    if ! diff -u "$ts" "$copy"; then
        echo "$ts is out of date: build the update-translations target" >&2
        status=1
    fi
    if grep -n -E 'type="(unfinished|vanished|obsolete)"' "$copy"; then
        echo "$ts has messages to translate or to remove" >&2
        status=1
    fi
done
exit $status
