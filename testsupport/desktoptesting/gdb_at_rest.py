# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Run by gdb (-x) once it has attached to a program, not imported: leaves
the program's main thread stopped in poll() or ppoll(), where it waits for
events or for the X server, so that functions called from gdb next find
neither the allocator nor Qt's caches half-way through a change. Where the
thread is not waiting already, it runs on to its next poll.

Without libc's debugging symbols the frames below poll() (glibc 2.41's
cancellable system calls) have no names, so the first few are looked at."""

import gdb

POLLS = ("poll", "ppoll")


def waiting(frame, depth=6):
    while frame is not None and depth > 0:
        if (frame.name() or "").endswith(POLLS):
            return True
        frame = frame.older()
        depth -= 1
    return False


gdb.execute("thread 1", to_string=True)
if not waiting(gdb.selected_frame()):
    for function in POLLS:
        gdb.Breakpoint(function, internal=True, temporary=True).thread = 1
    gdb.execute("continue")
    gdb.execute("thread 1", to_string=True)
