"""Base of the end-to-end tests: the program under test (named by
DEMO_PROGRAM) started on a private desktop, one for each test class or, with
desktop_per_test, one for each test."""

import os
import unittest

from desktop import Desktop, run_in_private_session
from titles import MAIN_TITLE


class DemoTestCase(unittest.TestCase):
    # The application name the program announces to screen readers.
    application = None
    maxDiff = None

    desktop_per_test = False
    # Environment variables the program under test is started with.
    program_env = {}

    @classmethod
    def setUpClass(cls):
        cls.program = os.environ["DEMO_PROGRAM"]
        if not cls.desktop_per_test:
            cls.desktop = Desktop()
            cls.addClassCleanup(cls.desktop.stop)
            cls.desktop.start()

    def setUp(self):
        if self.desktop_per_test:
            self.desktop = Desktop()
            self.addCleanup(self.desktop.stop)
            self.desktop.start()
        else:
            # What a test started ends with it, whether it passed or not.
            self.addCleanup(self.desktop.stop_programs)

    def start(self, *args):
        """Starts the program and returns it with its main window's id, once
        the window is visible and its widgets are known to screen readers."""
        app = self.desktop.launch(self.program, *args, env=self.program_env)
        self.addCleanup(self.assert_only_toolkit_logged, app)
        window = self.desktop.wait_window(MAIN_TITLE)
        self.desktop.find_accessible(self.application, "push button", "Click Me!")
        return app, window

    def assert_only_toolkit_logged(self, app):
        self.assertEqual(app.own_stderr_lines(), [], f"{self.application} wrote to standard error")

    def close_and_expect_success(self, app, window):
        self.desktop.close_window(window)
        self.assertEqual(app.wait(), 0)

    def wait_label(self, text):
        """Waits until a label of the program reads text."""
        self.desktop.find_accessible(self.application, "label", text)

    def click_button(self, text="Click Me!", repeat=1, delay_ms=10):
        button = self.desktop.find_accessible(self.application, "push button", text)
        self.desktop.click_accessible(button, repeat, delay_ms)


class MainWindowTests:
    """What both programs' main windows do alike."""

    def test_title_and_minimum_size(self):
        app, window = self.start()
        self.assertEqual(self.desktop.title(window), "C++ Qt Example")
        # From a larger size, so that reaching the minimum is a change to wait for.
        self.desktop.resize_to(window, 700, 500)
        self.desktop.xdotool("windowsize", window, 100, 50)
        self.desktop.move_to(window, 50, 60)
        self.assertEqual(self.desktop.window_size(window), (400, 200))
        self.close_and_expect_success(app, window)

    def test_closing_main_window_exits_zero(self):
        app, window = self.start()
        self.close_and_expect_success(app, window)

    # The command line goes to the toolkit; none of these may keep the
    # program from starting or from ending with status 0.
    ODD_COMMAND_LINES = {
        "unknown options": ["--frobnicate", "-x", "--=", "-"],
        "empty strings": ["", "", ""],
        "a very long argument": ["a" * 100_000],
        "bytes that are not UTF-8": [b"\xff\xfe\x80", b"caf\xe9", b"\xc3\x28"],
        "many arguments": [f"arg{i}" for i in range(2000)],
        "only a double dash": ["--"],
    }

    def test_odd_command_lines(self):
        for case, args in self.ODD_COMMAND_LINES.items():
            with self.subTest(case):
                app, window = self.start(*args)
                self.close_and_expect_success(app, window)
                self.desktop.wait_no_window(MAIN_TITLE)


def main():
    """Runs the calling script's tests in a D-Bus session of their own."""
    run_in_private_session()
    unittest.main(module="__main__")
