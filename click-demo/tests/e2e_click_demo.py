"""click-demo driven on a real X server with mouse and keyboard."""

import time
import unittest

from desktop import wait_until
from demotest import DemoTestCase, MainWindowTests

MESSAGE_TITLE = "^Message$"


class ClickDemoTest(MainWindowTests, DemoTestCase):
    application = "click-demo"

    def test_button_spans_window(self):
        app, window = self.start()
        for size in ((400, 200), (900, 300)):
            self.desktop.xdotool("windowsize", window, *size)
            self.desktop.settled_size(window)
            frame = self.desktop.find_accessible(self.application, "frame", "C++ Qt Example")
            button = self.desktop.find_accessible(self.application, "push button", "Click Me!")
            left = button["x"] - frame["x"]
            right = frame["x"] + frame["width"] - (button["x"] + button["width"])
            self.assertEqual(left, right)
            self.assertLess(left, 20, "the button does not span the window")

    def test_every_click_opens_one_message(self):
        app, window = self.start()
        for dismiss in ("Return", "KP_Enter", "Escape"):
            with self.subTest(dismiss=dismiss):
                self.click_button()
                box = self.desktop.wait_window(MESSAGE_TITLE)
                self.desktop.find_accessible(self.application, "label", "Hello from C++!")
                self.desktop.find_accessible(self.application, "push button", "OK")
                self.desktop.key(dismiss, window=box)
                self.desktop.wait_no_window(MESSAGE_TITLE)
        self.close_and_expect_success(app, window)

    def test_message_blocks_main_window(self):
        app, window = self.start()
        self.desktop.xdotool("windowmove", window, 700, 400)
        self.click_button()
        box = self.desktop.wait_window(MESSAGE_TITLE)
        self.desktop.xdotool("windowmove", box, 0, 0)
        wait_until(lambda: self.desktop.geometry(box)[0] < 100, 5, "the box to move aside")
        # A click that got through would open a second box on top of this one.
        self.click_button()
        time.sleep(0.5)
        self.assertEqual(len(self.desktop.windows(MESSAGE_TITLE)), 1)
        ok = self.desktop.find_accessible(self.application, "push button", "OK")
        self.desktop.click_accessible(ok)
        self.desktop.wait_no_window(MESSAGE_TITLE)
        self.close_and_expect_success(app, window)

    def test_keyboard_only(self):
        app, window = self.start()
        self.desktop.key("Tab", "space", window=window)
        box = self.desktop.wait_window(MESSAGE_TITLE)
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window(MESSAGE_TITLE)
        self.close_and_expect_success(app, window)


if __name__ == "__main__":
    unittest.main()
