# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The shared suites on a program that promises nothing of its main
window (widgetfixture.cpp, a plain Qt program): no least size, no icon,
an OpenGL driver as the toolkit loads it, no texts table. Each suite
checks what every program does, and what none was promised is not held
against it; its window is read back under the default desktop alone."""

import os
from unittest import mock

from desktoptesting.accessibility import Role
from desktoptesting.description import ProgramDescription
from desktoptesting.program import qt_major
from desktoptesting.suites import MainWindowTests, ReadableTests
from desktoptesting.testcase import DemoTestCase, main

PLAIN = ProgramDescription(name="widgetfixture", title="Widget fixture", ready=(Role.PUSH_BUTTON, "Apply"))


class PlainProgramTest(MainWindowTests, DemoTestCase):
    description = PLAIN

    def test_its_qt_read_from_the_program(self):
        tested = int(os.environ["DESKTOPTESTING_QT_MAJOR"])
        with mock.patch.dict(os.environ, DESKTOPTESTING_QT_MAJOR=""):
            self.assertEqual(qt_major(), tested)
            with self.assertRaisesRegex(LookupError, "/bin/sh links no Qt by name; set DESKTOPTESTING_QT_MAJOR"):
                qt_major("/bin/sh")

    def test_an_icon_it_does_not_name_is_not_checked(self):
        app, window = self.start()
        with self.assertRaisesRegex(AssertionError, "names no icon sizes"):
            self.assert_program_icon(window)
        self.close_and_expect_success(app, window)


class PlainProgramReadableTest(ReadableTests, DemoTestCase):
    """Read under the settings of no project: the desktop as new."""
    description = PLAIN

    def read_windows(self, window, reading):
        self.assert_reads(Role.PUSH_BUTTON, "Apply", reading)


if __name__ == "__main__":
    main()
