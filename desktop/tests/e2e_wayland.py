# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Both programs as Wayland clients of the weston compositor, with no X
display, driven with the mouse and keyboard and checked by what the
compositor shows: its windows, their app ids, and the texts on its screen."""

import os
import subprocess
import unittest

from desktop import WAIT_TIMEOUT, WaitTimeout, run_in_private_session
from titles import DIALOG_TITLE, MAIN_TITLE, MESSAGE_TITLE
from wayland import WaylandDesktop, area, content, middle

# Qt 5.15.8's Wayland plugin (and 6.4.2's, whose code is the same) can
# deadlock in its own teardown, after the program's code has returned: the
# destructor of its display stops one event thread while the other waits in
# wl_display_read_events for a read that the main thread prepared for the
# first, which that thread, told to quit, never completes. Seen only on a
# starved processor; no public call of the toolkit avoids it.
WAYLAND_TEARDOWN_RACE = ("the program's window closed and its code returned, but Qt's Wayland plugin "
                         "deadlocked in its own teardown (QWaylandDisplay's destructor)")


def stuck_in_wayland_teardown(pid):
    """Whether process pid hangs in that deadlock, as its threads' stacks show."""
    stacks = subprocess.run(["gdb", "-nx", "-q", "-batch", "-p", str(pid), "-ex", "thread apply all bt"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=WAIT_TIMEOUT).stdout
    return "QWaylandDisplay::~QWaylandDisplay" in stacks and "wl_display_read_events" in stacks


# The programs of the build under test, by name.
PROGRAMS = {os.path.basename(path): path for path in os.environ["DEMO_PROGRAM"].split(os.pathsep)}


class WaylandTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = WaylandDesktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.desktop.start()

    def test_programs_on_wayland(self):
        # Each program, the app id the compositor must know its windows by
        # (its desktop entry's name), and what a person does in its window.
        cases = (
            ("click-demo", "org.example.qtwidgetdemos.clickdemo", self.read_message),
            ("counter-demo", "org.example.qtwidgetdemos.counterdemo", self.count_and_read_dialog),
        )
        for name, app_id, use in cases:
            with self.subTest(program=name):
                try:
                    app = self.desktop.launch(PROGRAMS[name])
                    window = self.desktop.wait_window(MAIN_TITLE)
                    self.assertEqual((window.app_id, window.pid), (app_id, app.pid))
                    button = self.desktop.wait_text(content(window), "Click Me!")
                    use(app, window, button)
                    self.close_and_expect_success(app, window)
                    self.assertEqual(app.own_stderr_lines(), [], f"{name} wrote to standard error")
                finally:
                    self.desktop.stop_programs()

    def close_and_expect_success(self, app, window):
        # Aimed at the window as it is now; on failure the message tells a
        # click that missed from one the program did not act on, or from an
        # exit that hung.
        shown = self.desktop.wait_window(MAIN_TITLE)
        self.desktop.close_window(shown)
        try:
            status = app.wait()
        except WaitTimeout as error:
            left = self.desktop.windows_of(app.pid)
            if not left and stuck_in_wayland_teardown(app.pid):
                self.skipTest(WAYLAND_TEARDOWN_RACE)
            raise WaitTimeout(f"{error}; it first showed as {window}, was clicked as {shown}, and its windows "
                              f"then were {left}") from None
        self.assertEqual(status, 0, app.stderr())

    def opened(self, app, title):
        """The window titled title, once open, checked to be app's."""
        window = self.desktop.wait_window(title)
        main = self.desktop.toplevels(MAIN_TITLE)[0]
        self.assertEqual((window.app_id, window.pid), (main.app_id, app.pid))
        return window

    def read_message(self, app, window, button):
        for _ in range(2):
            self.desktop.click_at(*middle(button))
            box = self.opened(app, MESSAGE_TITLE)
            self.desktop.wait_text(content(box), "Hello from C++!")
            self.desktop.key("Return")
            self.desktop.wait_no_window(MESSAGE_TITLE)

    def count_and_read_dialog(self, app, window, button):
        self.desktop.wait_text(content(window), "Clicked: 0")
        self.desktop.click_at(*middle(button))
        self.desktop.wait_text(content(window), "Clicked: 1")
        self.desktop.click_text(content(window), "File")
        self.desktop.click_text(lambda: area(self.desktop.wait_popup(app.pid)), "Open")
        dialog = self.opened(app, DIALOG_TITLE)
        self.desktop.wait_text(content(dialog), "This is a custom, modern message box.")
        self.desktop.click_text(content(dialog), "Close")
        self.desktop.wait_no_window(DIALOG_TITLE)


if __name__ == "__main__":
    run_in_private_session()
    unittest.main(verbosity=2)
