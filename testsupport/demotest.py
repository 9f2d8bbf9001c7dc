# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Base of the end-to-end tests: the program under test (named by
DEMO_PROGRAM) started on a private desktop, one for each test class or, with
desktop_per_test, one for each test."""

import os
import re
import unittest

from desktop import Desktop, run_in_private_session
from screenreader import ScreenReader
from titles import COUNT_ROLE, MAIN_TITLE


# For program_env: the toolkit logs each mouse event it gets, so that a click
# that opens no window can be told from one that never reached the program
# (see DemoTestCase.wait_window_after_click).
LOG_MOUSE_EVENTS = {"QT_LOGGING_RULES": "qt.qpa.input.events=true"}


class DemoTestCase(unittest.TestCase):
    # The application name the program announces to screen readers.
    application = None
    maxDiff = None

    desktop_per_test = False
    # Whether the class's desktop runs a screen reader, self.reader.
    screen_reader = False
    # Environment variables the program under test is started with.
    program_env = {}

    @classmethod
    def setUpClass(cls):
        cls.program = os.environ["DEMO_PROGRAM"]
        if not cls.desktop_per_test:
            cls.desktop = Desktop()
            cls.addClassCleanup(cls.desktop.stop)
            cls.desktop.start()
            if cls.screen_reader:
                cls.reader = ScreenReader(cls.desktop)
                cls.addClassCleanup(cls.reader.stop)
                cls.reader.start()

    def setUp(self):
        if self.desktop_per_test:
            self.desktop = Desktop()
            self.addCleanup(self.desktop.stop)
            self.desktop.start()
        else:
            # What a test started ends with it, whether it passed or not.
            self.addCleanup(self.desktop.stop_programs)

    def start(self, *args, env=None):
        """Starts the program, with env added to its environment, and returns
        it with its main window's id, once the window is visible and its
        widgets are known to screen readers."""
        app = self.desktop.launch(self.program, *args, env=dict(self.program_env, **(env or {})))
        self.addCleanup(self.assert_only_toolkit_logged, app)
        window = self.desktop.wait_window(MAIN_TITLE)
        self.desktop.find_accessible(self.application, "push button", "Click Me!")
        return app, window

    def assert_only_toolkit_logged(self, app):
        self.assertEqual(app.own_stderr_lines(), [], f"{self.application} wrote to standard error")

    def close_and_expect_success(self, app, window):
        self.desktop.close_window(window)
        self.assertEqual(app.wait(), 0)

    def wait_count(self, text):
        """Waits until counter-demo's count reads text."""
        self.desktop.find_accessible(self.application, COUNT_ROLE, text)

    def wait_window_after_click(self, app, title_regex):
        """Waits for the window a click has just asked app to open. When none
        comes, says which mouse events the toolkit logged last, if the
        class's program_env has LOG_MOUSE_EVENTS."""
        try:
            return self.desktop.wait_window(title_regex)
        except AssertionError as error:
            events = [line for line in app.stderr().splitlines() if "mouse" in line][-6:]
            raise AssertionError(f"{error}; the last mouse events the program got: {events}") from None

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

    # An OpenGL driver's own libraries (GLX and EGL vendor libraries, DRI
    # drivers, Mesa's LLVM back end) and the toolkit's GL integration plugins.
    # libGL.so.1 itself is only glvnd's dispatcher, which the toolkit links.
    GL_DRIVER = re.compile(r"/(libqxcb-\w+-integration|libGLX_\w+|libEGL_\w+|\w+_dri|libLLVM|libgallium"
                           r"|libnvidia-)[^/]*\.so")

    def test_opengl_driver_loaded_only_on_request(self):
        # Qt 6 loads a driver only when something draws with OpenGL, which
        # nothing here does, so there the user's choice shows in nothing.
        qt5 = os.environ["DEMO_QT_MAJOR"] == "5"
        cases = {
            "by default": ({}, False),
            "the user chose GLX": ({"QT_XCB_GL_INTEGRATION": "xcb_glx"}, qt5),
            "the user chose EGL": ({"QT_XCB_GL_INTEGRATION": "xcb_egl"}, qt5),
        }
        for case, (env, driver_expected) in cases.items():
            with self.subTest(case):
                app, window = self.start(env=env)
                driver = [path for path in app.mapped_files() if self.GL_DRIVER.search(path)]
                # Ended first, so that the next case meets only its own window.
                self.close_and_expect_success(app, window)
                self.desktop.wait_no_window(MAIN_TITLE)
                if driver_expected:
                    self.assertNotEqual(driver, [], "the user's choice of a GL integration was overridden")
                else:
                    self.assertEqual(driver, [], "an OpenGL driver was loaded")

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
