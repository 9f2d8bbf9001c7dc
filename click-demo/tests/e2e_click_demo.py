# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""click-demo driven on a real X server with mouse and keyboard."""

from demoproject import DESKTOP_SETTINGS, LANGUAGE_SEARCH, LANGUAGE_SETTINGS
from description import DESCRIPTION
from desktoptesting.accessibility import Role
from desktoptesting.suites import LanguageTests, MainWindowTests, ReadableTests
from desktoptesting.testcase import LOG_MOUSE_EVENTS, DemoTestCase, main

MESSAGE_TITLE = DESCRIPTION.opened_title_regex()


# One desktop for the class: the tests are short and each starts and ends
# its own program, whose windows are gone before the next test starts.
class ClickDemoTest(MainWindowTests, DemoTestCase):
    description = DESCRIPTION
    program_env = LOG_MOUSE_EVENTS

    def test_button_spans_window(self):
        app, window = self.start()
        for size in ((400, 200), (900, 300)):
            self.desktop.resize_to(window, *size, application=self.application)
            frame = self.desktop.find_accessible(self.application, Role.FRAME, "C++ Qt Example")
            button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Click Me!")
            left = button.rect.x - frame.rect.x
            right = frame.rect.x + frame.rect.width - (button.rect.x + button.rect.width)
            self.assertEqual(left, right)
            self.assertLess(left, 20, "the button does not span the window")

    def test_every_click_opens_one_message(self):
        app, window = self.start()
        for dismiss in ("Return", "KP_Enter", "Escape"):
            with self.subTest(dismiss=dismiss):
                # Once the window manager has given the main window back the
                # focus, as a person clicks a window that is back: a click
                # sent the moment the box was gone was seen, on a busy
                # machine, to open no box.
                self.desktop.activate(window)
                self.click_button()
                box = self.wait_window_after_click(app, MESSAGE_TITLE)
                self.assert_program_icon(box)
                self.desktop.find_accessible(self.application, Role.LABEL, "Hello from C++!")
                self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "OK")
                self.desktop.key(dismiss, window=box)
                self.desktop.wait_no_window(MESSAGE_TITLE)
        self.close_and_expect_success(app, window)

    def test_message_blocks_main_window(self):
        app, window = self.start()
        self.desktop.move_to(window, 700, 400)
        self.click_button()
        box = self.wait_window_after_click(app, MESSAGE_TITLE)
        self.desktop.move_to(box, 0, 0)
        # A click that got through would run the box again while it is open,
        # before the program handles the click on OK after it, and the
        # toolkit would complain of it on standard error; or, from a second
        # box, leave a box open or a second box's window behind.
        self.click_button()
        ok = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "OK")
        self.desktop.click_accessible(ok)
        self.desktop.wait_no_window(MESSAGE_TITLE)
        self.assertLessEqual(len(self.desktop.all_windows(MESSAGE_TITLE)), 1, "more than one box was made")
        self.close_and_expect_success(app, window)

    def test_keyboard_only(self):
        app, window = self.start()
        self.desktop.key("Tab", "space", window=window)
        box = self.desktop.wait_window(MESSAGE_TITLE)
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window(MESSAGE_TITLE)
        self.close_and_expect_success(app, window)


class ClickDemoReadableTest(ReadableTests, DemoTestCase):
    description = DESCRIPTION
    desktop_settings = DESKTOP_SETTINGS

    def read_windows(self, window, reading):
        # The OK button is left out: the reader takes its icon for letters.
        self.assert_reads(Role.PUSH_BUTTON, "Click Me!", reading)
        self.desktop.key("space", window=window)
        box = self.desktop.wait_window(self.title("Message"))
        self.assert_reads(Role.LABEL, "Hello from C++!", reading)
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window(self.title("Message"))


class ClickDemoLanguagesTest(LanguageTests, ClickDemoReadableTest):
    settings = LANGUAGE_SETTINGS
    LANGUAGE_SEARCH = LANGUAGE_SEARCH

    def test_message_box_direction(self):
        def check(app, window, mirrored):
            self.click_button()
            box = self.desktop.wait_window(self.title("Message"))
            frame = self.find_named(Role.ALERT, self.name("Message"))
            icon = self.desktop.find_accessible(self.application, Role.IMAGE)
            text = self.find_named(Role.LABEL, self.name("Hello from C++!"))
            ok = self.find_named(Role.PUSH_BUTTON, self.name("OK"))
            # The icon comes first, on the side the text starts; the button
            # keeps to the side it ends.
            self.assertEqual(icon.rect.middle[0] > text.rect.middle[0], mirrored, "the icon's side")
            self.assertEqual(ok.rect.middle[0] < frame.rect.middle[0], mirrored, "the button's side")
            self.desktop.key("Return", window=box)
            self.desktop.wait_no_window(self.title("Message"))
        self.check_in_each_direction(check)

if __name__ == "__main__":
    main()
