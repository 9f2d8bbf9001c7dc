#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# scripts/debian-root ended at its worst moments: killed outright while
# mmdebstrap makes the root and while a command runs in it (the whole
# process group, or only the script), and stopped with SIGTERM. Afterwards
# no process of it runs, no mount of it is left in any namespace, the
# machine's /dev is whole, and the root is gone: removed by the run itself
# when it could, or by the next run, which says so. A root of the older
# layout, its mounts left in the machine's namespace, is removed without
# following a mount out of it, once no process uses it. Needs root and the
# mirror of this machine's apt sources; exits 77 (a skip) without root.
# Usage: debian_root_ends.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
[ "$(id -u)" -eq 0 ] || { echo "debian_root_ends: needs root"; exit 77; }

scratch=$(mktemp -d)
canary=$(mktemp /dev/shm/debian-root-canary.XXXXXX)
cleanup() {
    # Whatever a failed row left: its processes first, so no mount stays busy.
    [ -z "${group:-}" ] || kill -KILL -- "-$group" 2>/dev/null || true
    TMPDIR=$scratch/tmp "$source_dir/scripts/debian-root" --remove-leftovers >/dev/null 2>&1 || true
    rm -rf --one-file-system "$scratch"
    rm -f "$canary"
}
trap cleanup EXIT
mkdir "$scratch/tmp"
export TMPDIR=$scratch/tmp
dev_null=$(stat -c '%d:%i' /dev/null)
failures=0
fail() {
    echo "FAIL: $row: $*"
    failures=$((failures + 1))
}

# Waits up to a minute for the command to succeed.
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# Waits for the run to reach a moment (making its root takes minutes on a
# busy machine), as long as the run goes on: CTest's timeout bounds a hang.
wait_for_moment() {
    until "$1"; do
        kill -0 "$group" 2>/dev/null || { "$1"; return; }
        sleep 0.1
    done
}
# Whether any of the paths exists: a pattern after "$TMPDIR", so that
# TMPDIR's own name is taken as it is; one that matched nothing does not.
any_exists() {
    local path
    for path in "$@"; do
        [ -e "$path" ] && return 0
    done
    return 1
}
started_inside() { any_exists "$TMPDIR"/debian-root.*/root/work/*/started; }
making_root() { any_exists "$TMPDIR"/debian-root.*/root/var/lib/dpkg; }
# Any process, in any namespace, that still sees a mount under the scratch
# folder, whose path mountinfo writes with blanks, tabs and backslashes as
# octal escapes.
scratch_in_mountinfo=$(printf '%s' "$scratch" | sed -e 's/\\/\\134/g' -e 's/ /\\040/g' -e 's/\t/\\011/g')
mount_views() { grep -lF -- "$scratch_in_mountinfo" /proc/[0-9]*/mountinfo 2>/dev/null || true; }
no_mount_views() { [ -z "$(mount_views)" ]; }
# The run's own processes, told from another test's run at the same time.
marker=debian-root-test-${scratch##*/}
run_gone() { ! pgrep -f "$marker" >/dev/null; }

# row: what ends the run, when
for row in "SIGKILL to the group while mmdebstrap runs" "SIGKILL to the group while the command runs" \
    "SIGKILL to the script while the command runs" "SIGTERM to the script while the command runs"; do
    setsid "$source_dir/scripts/debian-root" other sh -c \
        "setsid sh -c 'sleep 3600; :' $marker & touch started; exec sh -c 'sleep 3600; :' $marker" \
        >"$scratch/run.log" 2>&1 </dev/null &
    group=$!
    failed_before=$failures
    case "$row" in
        *mmdebstrap*) moment=making_root ;;
        *) moment=started_inside ;;
    esac
    if ! wait_for_moment "$moment"; then
        fail "never reached that moment: $(cat "$scratch/run.log")"
        kill -KILL -- "-$group" 2>/dev/null || true
        continue
    fi
    case "$row" in
        "SIGKILL to the group"*) kill -KILL -- "-$group" ;;
        "SIGKILL to the script"*) kill -KILL "$group" ;;
        SIGTERM*) kill -TERM "$group" ;;
    esac
    wait "$group" 2>/dev/null || true
    wait_for run_gone || fail "still running: $(pgrep -af "$marker")"
    wait_for no_mount_views || fail "mounts left, seen by $(mount_views)"
    case "$row" in
        SIGTERM*)
            [ -z "$(ls -A "$TMPDIR")" ] || fail "the run left $(ls -A "$TMPDIR") in TMPDIR"
            ;;
        *)
            removed=$("$source_dir/scripts/debian-root" --remove-leftovers)
            [[ $removed == *"removing $TMPDIR/debian-root."*", left by a run that was killed"* ]] \
                || fail "the next run did not say it removed the root: '$removed'"
            [ -z "$(ls -A "$TMPDIR")" ] || fail "the next run left $(ls -A "$TMPDIR") in TMPDIR"
            ;;
    esac
    [ "$(stat -c '%d:%i' /dev/null)" = "$dev_null" ] && [ -c /dev/null ] || fail "/dev/null is not what it was"
    [ -f "$canary" ] || fail "a file in the machine's /dev/shm is gone"
    group=
    [ $failures -ne $failed_before ] || echo "ok: $row"
done

# A root as the layout before left it, with a mount still in it, here a
# tmpfs of this test's own holding a file where /dev was bound: in a mount
# namespace of this test's, so that nothing of it outlives the test.
row="a root of the older layout, a mount left in it"
unshare --mount --propagation private bash -euc '
    root=$(mktemp -d "$TMPDIR/debian-root-trixie.XXXXXX")
    mkdir -p "$root/etc" "$root/work/project" "$root/dev" "$1/mounted"
    echo 13.0 >"$root/etc/debian_version"
    mount -t tmpfs -o size=1m devstandin "$1/mounted"
    echo keep >"$1/mounted/device"
    mount --bind "$1/mounted" "$root/dev"
    # While a process names it, as the run making it does, it is in use.
    (exec -a "sleep-using $root" sleep 3600) &
    trap "kill $! 2>/dev/null || true" EXIT
    "$2/scripts/debian-root" --remove-leftovers
    [ -e "$root/etc/debian_version" ] || { echo "FAIL: a root in use was removed"; exit 1; }
    kill $!
    wait $! || true
    "$2/scripts/debian-root" --remove-leftovers
    [ ! -e "$root" ] || { echo "FAIL: the old root is still there"; exit 1; }
    [ "$(cat "$1/mounted/device")" = keep ] || { echo "FAIL: a file behind the mount was deleted"; exit 1; }
' _ "$scratch" "$source_dir" && echo "ok: $row" || fail "see above"

[ $failures -eq 0 ] || { echo "debian_root_ends: $failures rows failed"; exit 1; }
