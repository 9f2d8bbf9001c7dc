# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The windows' titles, as the regular expressions that xdotool searches by."""

MAIN_TITLE = r"^C\+\+ Qt Example$"
MESSAGE_TITLE = r"^Message$"
DIALOG_TITLE = r"^Custom Message$"
