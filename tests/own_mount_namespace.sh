# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# Sourced first by a test that mounts, with the test's arguments: runs the
# test again in a mount namespace of its own (in a user namespace too where
# it is not root), which the kernel ends with its last process however the
# test ends, so that nothing it mounts outlives it; exits 77, a skip, where
# none can be made. The test's arguments stay as they were.
if [ -z "${DEMOS_CALLERS_MOUNT_NAMESPACE:-}" ]; then
    private=(--mount)
    [ "$(id -u)" -eq 0 ] || private=(--user --map-root-user --mount)
    if ! unshare "${private[@]}" true 2>/dev/null; then
        echo "${0##*/}: skipped: unshare ${private[*]} cannot make a mount namespace here"
        exit 77
    fi
    DEMOS_CALLERS_MOUNT_NAMESPACE=$(readlink /proc/self/ns/mnt) exec unshare "${private[@]}" bash "$0" "$@"
fi
if [ "$(readlink /proc/self/ns/mnt)" = "$DEMOS_CALLERS_MOUNT_NAMESPACE" ]; then
    echo "${0##*/}: not in a mount namespace of its own" >&2
    exit 1
fi
unset DEMOS_CALLERS_MOUNT_NAMESPACE
