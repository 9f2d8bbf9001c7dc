#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# ./run with no display, or one that does not answer, must say so in one line
# on standard error and exit non-zero, without the toolkit's core dump.
set -u
cd "$(dirname "$0")/.."
failures=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for display in unset "" ":4242"; do
    for demo in click-demo counter-demo; do
        if [ "$display" = unset ]; then
            env -u DISPLAY -u WAYLAND_DISPLAY ./run "$demo" >/dev/null 2>"$err"
        else
            env -u WAYLAND_DISPLAY DISPLAY="$display" ./run "$demo" >/dev/null 2>"$err"
        fi
        status=$?
        if [ $status -eq 0 ] || [ $status -ge 128 ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q 'no display' "$err"; then
            echo "FAIL: DISPLAY=$display ./run $demo exited $status and said:"
            cat "$err"
            failures=$((failures + 1))
        fi
    done
done
echo "$((6 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
