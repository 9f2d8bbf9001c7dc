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
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
err=$scratch/stderr
# A display number no X server has now: no socket of its name among the
# machine's (abstract ones too, which a server in a chroot shares), and no
# lock file of a server starting on it. On a fixed number any server there
# would show the program, which then ran until the test timed out.
unanswered=4242
while grep -qE " @?/tmp/\.X11-unix/X$unanswered\$" /proc/net/unix || [ -e "/tmp/.X$unanswered-lock" ] \
    || [ -e "/tmp/.X11-unix/X$unanswered" ]; do
    unanswered=$((unanswered + 1))
done
# And a socket path, which libxcb does not take for a display at all.
for display in unset "" ":$unanswered" "unix:$scratch/X0"; do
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
