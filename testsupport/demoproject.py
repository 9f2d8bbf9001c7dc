# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What this project holds its own programs to, beside the shared helpers
of desktoptesting/, which name none of it: what the build puts into every
program, and how its tests meet its languages. The programs' descriptions
(*/tests/description.py) and their tests take it from here."""

import os

from desktoptesting.languages import Language

# How the tests meet the programs' languages where not as their names say
# (languages.language: LANGUAGE=code, read back by tesseract): each asked
# for through another of the variables Qt reads, so that each variable is
# tried. Japanese is met as its name says.
LANGUAGES = {
    "de": Language(env={"LANG": "de_DE.UTF-8"}, ocr="deu", right_to_left=False),
    # Not read back: at these sizes tesseract's Arabic misreads whole words
    # (under the dark scheme "مرحبًا من C++!" came back as "عركا صن طق")
    # and reads short ones ("ملف", "٠ نقرة") as nothing.
    "ar": Language(env={"LC_MESSAGES": "ar_EG.UTF-8"}, ocr=None, right_to_left=True),
}


def built_icon_sizes():
    """The sizes of the icon the build compiles into each program, as
    add_end_to_end_test (cmake/DemoTests.cmake) names them in
    DEMO_ICON_SIZES: the sides of its squares joined by commas, empty for
    none."""
    value = os.environ["DEMO_ICON_SIZES"]
    return tuple(int(size) for size in value.split(",")) if value else ()
