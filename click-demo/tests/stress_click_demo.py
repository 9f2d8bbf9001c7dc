# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""click-demo under load on a real X server: many message boxes, random
input. Seeded by DESKTOPTESTING_STRESS_SEED; every wait bounded."""

from demoproject import STRESS_KEYS
from description import DESCRIPTION
from desktoptesting.accessibility import Role
from desktoptesting.stress import assert_heap_flat, start_after_random_input
from desktoptesting.testcase import LOG_MOUSE_EVENTS, DemoTestCase, main

MESSAGE_TITLE = DESCRIPTION.opened_title_regex()


class ClickDemoStress(DemoTestCase):
    description = DESCRIPTION
    # A desktop for each test: each runs for a minute or more, and random
    # input may leave the window manager in any state.
    desktop_per_test = True

    program_env = LOG_MOUSE_EVENTS

    def open_and_dismiss(self, app, window, times):
        button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Click Me!")
        for _ in range(times):
            # Clicked once the window manager has given the main window
            # back the focus, as a person clicks a window that is back.
            self.desktop.activate(window)
            self.desktop.click_accessible(button)
            self.wait_window_after_click(app, MESSAGE_TITLE)
            self.desktop.key("Return")
            self.desktop.wait_no_window(MESSAGE_TITLE)

    def test_message_boxes_leave_nothing_behind(self):
        app, window = self.start()
        # The program makes a box at every click and keeps the one before;
        # a box made for each click and kept would keep its widgets and
        # native window, several times the bound (54 KiB a box on Qt 6.11).
        assert_heap_flat(self, app, lambda: self.open_and_dismiss(app, window, 50), 4, 150, "50 message boxes")
        self.assertLessEqual(len(self.desktop.all_windows(MESSAGE_TITLE)), 2, "boxes of earlier clicks were kept")
        self.close_and_expect_success(app, window)

    def test_random_input(self):
        app, window = start_after_random_input(self, keys=STRESS_KEYS)
        self.open_and_dismiss(app, window, 1)
        self.close_and_expect_success(app, window)


if __name__ == "__main__":
    main()
