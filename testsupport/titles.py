# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What the tests know the windows by: their titles, as the regular
expressions that xdotool searches by, and the role of the count."""

MAIN_TITLE = r"^C\+\+ Qt Example$"
MESSAGE_TITLE = r"^Message$"
DIALOG_TITLE = r"^Custom Message$"

# The accessible role of counter-demo's count: a notification, which screen
# readers read out whenever it changes.
COUNT_ROLE = "notification"
