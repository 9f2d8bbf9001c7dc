# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Runs /usr/bin/orca with the arguments given, writing its debug file a
line at a time: Orca 43 opens it with Python's default buffering and so
writes it in 8 KiB chunks, too late to read what it has just said.

    run_orca.py [--skip-check-for-other-orcas] ORCA_ARGUMENTS...

--skip-check-for-other-orcas runs the launcher without its check for
other processes named orca of this user (a pgrep: otherOrcas in Orca 43
and 48, other_orcas in Orca 51), which
refuses to start beside any of them anywhere on the machine; for an Orca
with a bus, a display and settings of its own, which no process
namespace hides from the others (screenreader.orca_start)."""

import builtins
import runpy
import sys

LAUNCHER = "/usr/bin/orca"
SKIP_CHECK = "--skip-check-for-other-orcas"
OTHER_ORCAS = ("otherOrcas", "other_orcas")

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
    checks = [name for name in OTHER_ORCAS if main is not None and name in main.__globals__]
    if not checks:
        sys.exit(f"run_orca: {LAUNCHER} has no main() and {' or '.join(OTHER_ORCAS)}() to start Orca without "
                 f"its check for other Orcas")
    for name in checks:
        main.__globals__[name] = lambda: []
    sys.exit(main())
