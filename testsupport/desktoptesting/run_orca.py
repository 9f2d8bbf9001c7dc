# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Runs /usr/bin/orca with the arguments given, writing its debug file a
line at a time: Orca 43 opens it with Python's default buffering and so
writes it in 8 KiB chunks, too late to read what it has just said.

    run_orca.py [--skip-check-for-other-orcas] ORCA_ARGUMENTS...

--skip-check-for-other-orcas runs the launcher without its check for
other processes named orca of this user (otherOrcas, a pgrep), which
refuses to start beside any of them anywhere on the machine; for an Orca
with a bus, a display and settings of its own, which no process
namespace hides from the others (screenreader.orca_start)."""

import builtins
import runpy
import sys

LAUNCHER = "/usr/bin/orca"
SKIP_CHECK = "--skip-check-for-other-orcas"

skip_check = sys.argv[1:2] == [SKIP_CHECK]
arguments = sys.argv[2:] if skip_check else sys.argv[1:]
debug_file = arguments[arguments.index("--debug-file") + 1]
buffered_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return buffered_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv = [LAUNCHER, *arguments]
if not skip_check:
    runpy.run_path(LAUNCHER, run_name="__main__")
else:
    # Loaded as a module, so that its main() does not run yet; the globals
    # main() reads are its own module's, not the copy run_path returns.
    launcher = runpy.run_path(LAUNCHER, run_name="orca_launcher")
    main = launcher.get("main")
    if main is None or "otherOrcas" not in main.__globals__:
        sys.exit(f"run_orca: {LAUNCHER} has no main() and otherOrcas() to start Orca without its check for "
                 f"other Orcas")
    main.__globals__["otherOrcas"] = lambda: []
    sys.exit(main())
