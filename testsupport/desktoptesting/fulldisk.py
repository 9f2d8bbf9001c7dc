# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Whether a failure may come from a full disk. On a disk with no room the
tests fail with the words of whatever was written short: convert's
"improper image header" for a cut-short screenshot, Orca ending with
nothing said (it could not write it), a wait for a window's text, a
warning missing from a program's standard error. So each failure says
when a disk the tests write to has no room (full_disks), and the helpers
that write pictures and start Orca name such a disk themselves
(named_if_full).

Room is told by writing, as the user the tests run as: a probe of
PROBE_BYTES in an unnamed file (O_TMPFILE), which goes with its descriptor
however the process ends. statvfs's counts did not tell it here: right
after such failures a tmpfs still counted one free page; ext4 refused a
user's write while f_bavail counted one free block, and root's while
f_bfree counted 166 (it keeps blocks back even from root); and root may
write into the blocks f_bavail holds back from users."""

import contextlib
import errno
import os
import tempfile

# The failures measured on a tmpfs left it at most one 4 KiB page free; a
# picture of the whole test screen takes 8 KB, Orca's start over 800 KiB.
PROBE_BYTES = 64 * 1024
# The folders the tests write to, by the variables naming them. Python's
# tempfile passes over a TMPDIR that cannot take four bytes for /tmp, while
# convert, tesseract and what the programs start write to TMPDIR itself.
WRITTEN_FOLDERS = ("TMPDIR", "DESKTOPTESTING_FAILURES", "XDG_RUNTIME_DIR")


class DiskFull(Exception):
    """A helper failed while the disk it wrote to had no room."""


def _existing(folder):
    """folder, or its nearest parent that is there."""
    folder = os.path.abspath(folder)
    while not os.path.isdir(folder) and os.path.dirname(folder) != folder:
        folder = os.path.dirname(folder)
    return folder


def no_room(folder):
    """Why the disk holding folder (or, where folder is not made yet, its
    nearest parent) cannot take PROBE_BYTES more ("No space left on
    device", "Disk quota exceeded"), or None: where it can, or where it
    cannot be written for another reason, which a full disk is not."""
    try:
        with tempfile.TemporaryFile(dir=_existing(folder), buffering=0) as probe:
            left = memoryview(bytes(PROBE_BYTES))
            while left:
                left = left[probe.write(left):]
            os.fsync(probe.fileno())  # for file systems that tell only when the pages go out
    except OSError as error:
        if error.errno in (errno.ENOSPC, errno.EDQUOT):
            return os.strerror(error.errno)
    return None


def full_disks():
    """A line for each disk among those the tests write to
    (WRITTEN_FOLDERS) that has no room, naming the first folder on it."""
    lines, probed = [], set()
    for variable in WRITTEN_FOLDERS:
        folder = os.environ.get(variable) or ("/tmp" if variable == "TMPDIR" else None)
        if not folder:
            continue
        try:
            disk = os.stat(_existing(folder)).st_dev
        except OSError:
            continue
        if disk in probed:
            continue
        probed.add(disk)
        reason = no_room(folder)
        if reason:
            lines.append(f"the disk holding {variable} ({folder}) is full ({reason}): "
                         f"this failure may come from that")
    return lines


@contextlib.contextmanager
def named_if_full(what, *folders):
    """Runs the block, which does what writing into folders; where it fails
    and the disk holding one of them has no room, raises DiskFull naming
    that disk, from the failure."""
    try:
        yield
    except DiskFull:
        raise
    except Exception as error:
        for folder in folders:
            reason = no_room(folder)
            if reason:
                raise DiskFull(f"{what} failed: the disk holding {folder} is full ({reason})") from error
        raise
