# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""counter-demo followed by the Orca screen reader, checked by what it says."""

from description import DESCRIPTION
from desktoptesting.accessibility import Role, State
from desktoptesting.testcase import DemoTestCase, main

DIALOG_TITLE = DESCRIPTION.opened_title_regex()


class CounterDemoSpokenTest(DemoTestCase):
    description = DESCRIPTION
    screen_reader = True

    def test_every_dialog_is_read_whole(self):
        # Each Open builds a new dialog while the earlier ones, closed, are
        # kept without their native windows; each must be read with its
        # message, not just announced by its title.
        app, window = self.start()
        said = self.reader.wait_spoken("C++ Qt Example")
        for opening in range(1, 4):
            with self.subTest(opening=opening):
                self.desktop.click_accessible(self.desktop.find_accessible(self.application, Role.MENU_ITEM, "File"))
                self.desktop.click_accessible(self.desktop.find_accessible(self.application, Role.MENU_ITEM, "Open"))
                self.desktop.wait_window(DIALOG_TITLE)
                said = self.reader.wait_spoken("Custom Message dialog This is a custom, modern message box.",
                                               after=said)
                self.click_button("Close")
                self.desktop.wait_no_window(DIALOG_TITLE)
        self.close_and_expect_success(app, window)

    def test_each_new_count_is_heard(self):
        # As a keyboard user counts: the focus stays on the button, and the
        # new count must be read out all the same.
        app, window = self.start()
        said = self.reader.wait_spoken("C++ Qt Example")
        self.desktop.activate(window)
        for count in range(1, 4):
            self.desktop.key("space")
            said = self.reader.wait_spoken(f"Clicked: {count}", after=said)
        button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Click Me!")
        self.assertIn(State.FOCUSED, button.states)
        self.close_and_expect_success(app, window)


if __name__ == "__main__":
    main()
