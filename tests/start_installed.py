# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Starts each installed program on a private desktop, in English and in
each of its other languages, until its main window is visible under the
title of that language, closes it, and expects exit status 0: the
installed programs find their translations."""

import os
import sys

from desktoptesting.description import load
from desktoptesting.session import run_in_private_session
from desktoptesting.xdesktop import XDesktop


def main():
    run_in_private_session()
    with XDesktop() as desktop:
        for program in sys.argv[1:]:
            description = load(os.path.basename(program)).DESCRIPTION
            languages = {"en": None, **{code: code for code in description.texts}}
            for code, language in languages.items():
                app = desktop.launch(program, env=description.language(language).env if language else {})
                window = desktop.wait_window(description.main_title_regex(language))
                desktop.close_window(window)
                status = app.wait()
                if status != 0 or app.own_stderr_lines():
                    sys.exit(f"start_installed: {program} in {code} exited {status}: {app.stderr()}")
                desktop.wait_no_window(description.main_title_regex(language))
            print(f"start_installed: {program} showed its window in {', '.join(languages)} and exited 0 each time")


if __name__ == "__main__":
    main()
