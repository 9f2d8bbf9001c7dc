# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""A program that ends before its window shows ends the waits for the
window and for its widgets at once, and the failure says how it ended and
what it wrote to standard error: a test of a program that cannot start
fails in a moment, saying why, rather than after every wait's bound."""

import os
import resource

from desktoptesting.accessibility import Role
from desktoptesting.testcase import ProgramTestCase, main
from desktoptesting.waiting import WaitAbandoned
from desktoptesting.xdesktop import XDesktop

# How a program ends at start: its command line, then what the failure
# must say of its end and of its standard error.
ENDINGS = {
    "with a status and a line of its own": (["sh", "-c", "echo 'cannot start here' >&2; exit 3"],
                                            "exited with status 3", "cannot start here"),
    "by a signal": (["sh", "-c", "echo 'about to abort' >&2; kill -ABRT $$"],
                    "was ended by signal SIGABRT", "about to abort"),
    "with status 0, saying nothing": (["true"], "exited with status 0", "its standard error:\n(nothing)"),
    # The toolkit aborts when it has no platform to show windows on.
    "a Qt program with no platform": ([os.environ["DESKTOPTESTING_TOOLKIT_FLOOR"], "-platform", "nonexistent"],
                                      "was ended by signal SIGABRT",
                                      'Could not find the Qt platform plugin "nonexistent"'),
}


class ProgramEndsTest(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        # The programs that abort here leave no core file behind.
        resource.setrlimit(resource.RLIMIT_CORE, (0, resource.getrlimit(resource.RLIMIT_CORE)[1]))
        cls.desktop = XDesktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.desktop.start()

    def test_waits_end_with_the_program(self):
        waits = {
            "a window": lambda: self.desktop.wait_window("^A window nothing shows$"),
            "a widget": lambda: self.desktop.find_accessible("nothing", Role.PUSH_BUTTON, "Nothing"),
        }
        for case, (argv, how, said) in ENDINGS.items():
            for wait, waiting in waits.items():
                with self.subTest(case, wait=wait):
                    self.desktop.stop_programs()
                    self.desktop.launch(*argv)
                    with self.assertRaises(WaitAbandoned) as ended:
                        waiting()
                    self.assertIn(how, str(ended.exception))
                    self.assertIn(said, str(ended.exception))


if __name__ == "__main__":
    main()
