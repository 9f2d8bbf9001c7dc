# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Runs /usr/bin/orca with the arguments given, writing its debug file a
line at a time: Orca 43 opens it with Python's default buffering and so
writes it in 8 KiB chunks, too late to read what it has just said."""

import builtins
import runpy
import sys

debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
buffered_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return buffered_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
