#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# Fails when a program's .ts files are not what lupdate makes of its sources
# (run the update-translations target), or when they hold a message that is
# not translated yet, or one the sources no longer have.
# Usage: translations_current.sh LUPDATE "SOURCE;..." TS...
set -eu
lupdate=$1
sources=$(printf '%s' "$2" | tr ';' ' ')
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
copies=""
for ts in "$@"; do
    cp "$ts" "$scratch/"
    copies="$copies $scratch/$(basename "$ts")"
done
# shellcheck disable=SC2086 # lists of paths without blanks
"$lupdate" -silent -no-obsolete -locations none $sources -ts $copies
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
