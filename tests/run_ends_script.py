# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""A test script caught in the middle, for run_ends.py: in its private
session, a desktop with the program on it and, with --spoken, Orca reading
it; once they are up it makes the file READY and waits to be ended.
Usage: run_ends_script.py READY [--spoken]"""

import os
import signal
import sys

from desktoptesting.screenreader import ScreenReader
from desktoptesting.session import run_in_private_session
from desktoptesting.waiting import wait_until
from desktoptesting.xdesktop import XDesktop


def main():
    run_in_private_session()
    ready, *options = sys.argv[1:]
    with XDesktop() as desktop:
        program = desktop.launch(os.environ["DESKTOPTESTING_PROGRAM"].split(os.pathsep)[0])
        wait_until(lambda: desktop.windows_of(program.pid), what="the program's window")
        if options == ["--spoken"]:
            ScreenReader(desktop).start()
        open(ready, "x").close()
        while True:
            signal.pause()


if __name__ == "__main__":
    main()
