# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Starts each installed program on a private desktop, in English and in
each of its other languages, until its main window is visible under the
title of that language, closes it, and expects exit status 0: the
installed programs find their translations."""

import sys

from desktoptesting.languages import LANGUAGES
from desktoptesting.names import title_regex
from desktoptesting.session import run_in_private_session
from desktoptesting.xdesktop import XDesktop


def main():
    run_in_private_session()
    languages = {"en": ({}, "C++ Qt Example")}
    languages.update({code: (language.env, language.texts["C++ Qt Example"]) for code, language in LANGUAGES.items()})
    with XDesktop() as desktop:
        for program in sys.argv[1:]:
            for code, (env, title) in languages.items():
                app = desktop.launch(program, env=env)
                window = desktop.wait_window(title_regex(title))
                desktop.close_window(window)
                status = app.wait()
                if status != 0 or app.own_stderr_lines():
                    sys.exit(f"start_installed: {program} in {code} exited {status}: {app.stderr()}")
                desktop.wait_no_window(title_regex(title))
            print(f"start_installed: {program} showed its window in {', '.join(languages)} and exited 0 each time")


if __name__ == "__main__":
    main()
