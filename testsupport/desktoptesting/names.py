# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What the tests know windows and programs by: a title, as the regular
expression the desktops search by, and each program's desktop id, which
the build writes once (app-ids.txt, named by DEMO_APP_IDS)."""

import os
import re


def title_regex(title):
    """The regular expression, as both desktops search by it, for a window
    titled exactly title."""
    return "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", title) + "$"


def app_id(program):
    """The desktop id of program: its desktop entry's name, and its app id
    on Wayland."""
    with open(os.environ["DEMO_APP_IDS"]) as listed:
        ids = dict(line.split() for line in listed if line.strip())
    return ids[program]
