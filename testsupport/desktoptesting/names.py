# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What the tests know windows by: a title, as the regular expression the
desktops search by."""

import re


def title_regex(title):
    """The regular expression, as both desktops search by it, for a window
    titled exactly title."""
    return "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", title) + "$"
