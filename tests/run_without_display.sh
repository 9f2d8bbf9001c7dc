#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# ./run with no display, or one that does not answer, must say so in one line
# on standard error and exit non-zero, without the toolkit's core dump, for
# each program of the build.  Usage: run_without_display.sh APP_IDS_FILE
set -u
app_ids=${1:?usage: run_without_display.sh APP_IDS_FILE}
cd "$(dirname "$0")/.."
mapfile -t programs < <(cut -d' ' -f1 "$app_ids")
failures=0
tried=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for display in unset "" ":4242"; do
    for demo in "${programs[@]}"; do
        tried=$((tried + 1))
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
echo "$((tried - failures)) passed, $failures failed"
[ $tried -gt 0 ] && [ $failures -eq 0 ]
