# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Both programs as Wayland clients of the weston compositor, with no X
display, driven with the mouse and keyboard and checked by what the
compositor shows: its windows, their app ids, and the texts on its screen."""

import os

from demoproject import app_id
from desktoptesting.description import load
from desktoptesting.testcase import ProgramTestCase, main
from desktoptesting.wayland import WaylandDesktop, content

# The programs of the build under test, by name.
PROGRAMS = {os.path.basename(path): path for path in os.environ["DESKTOPTESTING_PROGRAM"].split(os.pathsep)}
CLICK_DEMO, COUNTER_DEMO = load("click-demo").DESCRIPTION, load("counter-demo").DESCRIPTION


class WaylandTest(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = WaylandDesktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.desktop.start()

    def test_programs_on_wayland(self):
        # Each program, and what a person does in its window. The compositor
        # must know its windows by its desktop id.
        cases = ((CLICK_DEMO, self.read_message), (COUNTER_DEMO, self.count_and_read_dialog))
        for program, use in cases:
            with self.subTest(program=program.name):
                # On a desktop as new; a failed case's programs end here,
                # after its failure has kept them.
                self.desktop.stop_programs()
                app = self.desktop.launch(PROGRAMS[program.name])
                window = self.desktop.wait_window(program.main_title_regex())
                self.assertEqual((window.app_id, window.pid), (app_id(program.name), app.pid))
                button = self.desktop.wait_text(content(window), program.ready[1])
                use(app, window, button)
                self.close_and_expect_success(app, window)
                self.assert_only_toolkit_logged(app)
        self.desktop.stop_programs()

    def opened(self, app, program):
        """The window program opens, once open, checked to be app's."""
        window = self.desktop.wait_window(program.opened_title_regex())
        main = self.desktop.windows(program.main_title_regex())[0]
        self.assertEqual((window.app_id, window.pid), (main.app_id, app.pid))
        return window

    def read_message(self, app, window, button):
        for _ in range(2):
            self.desktop.click_at(*button.middle)
            box = self.opened(app, CLICK_DEMO)
            self.desktop.wait_text(content(box), "Hello from C++!")
            self.desktop.key(CLICK_DEMO.closing_key)
            self.desktop.wait_no_window(CLICK_DEMO.opened_title_regex())

    def count_and_read_dialog(self, app, window, button):
        self.desktop.wait_text(content(window), "Clicked: 0")
        self.desktop.click_at(*button.middle)
        self.desktop.wait_text(content(window), "Clicked: 1")
        self.desktop.click_text(content(window), "File")
        self.desktop.click_text(lambda: self.desktop.wait_popup(app.pid).rect, "Open")
        dialog = self.opened(app, COUNTER_DEMO)
        self.desktop.wait_text(content(dialog), "This is a custom, modern message box.")
        self.desktop.click_text(content(dialog), "Close")
        self.desktop.wait_no_window(COUNTER_DEMO.opened_title_regex())


if __name__ == "__main__":
    main(verbosity=2)
