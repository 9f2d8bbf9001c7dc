# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What this project holds its own programs to, beside the shared helpers
of desktoptesting/, which name none of it: what the build puts into every
program. The programs' descriptions (*/tests/description.py) and their
tests take it from here."""

import os


def built_icon_sizes():
    """The sizes of the icon the build compiles into each program, as
    add_end_to_end_test (cmake/DemoTests.cmake) names them in
    DEMO_ICON_SIZES: the sides of its squares joined by commas, empty for
    none."""
    value = os.environ["DEMO_ICON_SIZES"]
    return tuple(int(size) for size in value.split(",")) if value else ()
