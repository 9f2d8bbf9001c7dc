# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What the tests know the windows and programs by: the windows' titles, as
the regular expressions the desktops search by, the role of the count, and
each program's desktop id, which the build writes once (app-ids.txt, named
by DEMO_APP_IDS)."""

import os
import re

from .accessibility import Role


def title_regex(title):
    """The regular expression, as both desktops search by it, for a window
    titled exactly title."""
    return "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", title) + "$"


MAIN_TITLE = title_regex("C++ Qt Example")
MESSAGE_TITLE = title_regex("Message")
DIALOG_TITLE = title_regex("Custom Message")

# The accessible role of counter-demo's count: a notification, which screen
# readers read out whenever it changes.
COUNT_ROLE = Role.NOTIFICATION


def app_id(program):
    """The desktop id of program (click-demo, counter-demo): its desktop
    entry's name, and its app id on Wayland."""
    with open(os.environ["DEMO_APP_IDS"]) as listed:
        ids = dict(line.split() for line in listed if line.strip())
    return ids[program]
