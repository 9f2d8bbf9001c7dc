# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Starts each installed program on a private desktop until its main window
is visible, closes it, and expects exit status 0."""

import sys

from desktoptesting.names import MAIN_TITLE
from desktoptesting.session import run_in_private_session
from desktoptesting.xdesktop import XDesktop


def main():
    run_in_private_session()
    with XDesktop() as desktop:
        for program in sys.argv[1:]:
            app = desktop.launch(program)
            window = desktop.wait_window(MAIN_TITLE)
            desktop.close_window(window)
            status = app.wait()
            if status != 0 or app.own_stderr_lines():
                sys.exit(f"start_installed: {program} exited {status}: {app.stderr()}")
            desktop.wait_no_window(MAIN_TITLE)
            print(f"start_installed: {program} showed its window and exited 0")


if __name__ == "__main__":
    main()
