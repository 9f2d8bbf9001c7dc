# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""click-demo followed by the Orca screen reader, checked by what it says."""

from description import DESCRIPTION
from desktoptesting.testcase import DemoTestCase, main

MESSAGE_TITLE = DESCRIPTION.opened_title_regex()


class ClickDemoSpokenTest(DemoTestCase):
    description = DESCRIPTION
    screen_reader = True

    def test_every_message_is_read_whole(self):
        # Not only the first box: each must be read with its text, not just
        # announced by its title, and its text only once. Orca speaks in
        # turn, so once the last box's text is heard, all it said of the
        # boxes before is in.
        app, window = self.start()
        said = self.reader.wait_spoken("C++ Qt Example")
        for _ in range(3):
            # Space is let go, and so the box opened, once Orca has taken
            # the press. A press that Orca 51 handles only once the box is
            # there makes it take the box for the window it already knows
            # as active, and read only its button.
            said = self.desktop.key_held("space", lambda: self.reader.wait_spoken("space", after=said),
                                         window=window)
            box = self.desktop.wait_window(MESSAGE_TITLE)
            said = self.reader.wait_spoken("Hello from C++!", after=said)
            self.desktop.key("Return", window=box)
            self.desktop.wait_no_window(MESSAGE_TITLE)
        spoken = self.reader.spoken()
        self.assertEqual(sum("Hello from C++!" in line for line in spoken), 3, f"Orca said: {spoken}")
        self.close_and_expect_success(app, window)


if __name__ == "__main__":
    main()
