# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""click-demo as the shared tests and scripts know it."""

from desktoptesting.accessibility import Role
from demoproject import LANGUAGES, built_icon_sizes
from desktoptesting.description import ProgramDescription, texts_beside


def open_message(desktop, window):
    """Opens the message box as a keyboard user does: Space on the button,
    which has the focus."""
    desktop.key("space", window=window)
    return desktop.wait_window(DESCRIPTION.opened_title_regex())


DESCRIPTION = ProgramDescription(
    name="click-demo",
    title="C++ Qt Example",
    ready=(Role.PUSH_BUTTON, "Click Me!"),
    opened_title="Message",
    opens=open_message,
    closing_key="Return",
    texts=texts_beside(__file__),
    minimum_size=(400, 200),
    icon_sizes=built_icon_sizes,
    opengl_only_on_request=True,
    language_settings=LANGUAGES,
)
