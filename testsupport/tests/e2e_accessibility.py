# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The accessibility helpers on a window of widgets neither program has
(widgetfixture.cpp): a widget looked up by any AT-SPI role, named or not
by Role, and what a line edit and a spin box hold, read from its
Accessible."""

import os

import pyatspi

from desktoptesting.accessibility import Role, role_name
from desktoptesting.testcase import ProgramTestCase, main
from desktoptesting.waiting import WaitTimeout
from desktoptesting.xdesktop import XDesktop

APPLICATION = "widgetfixture"
# AT-SPI's dial, which Role has no name for (pyatspi.ROLE_DIAL).
DIAL = 15


class AccessibilityTest(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = XDesktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.desktop.start()
        cls.app = cls.desktop.launch(os.environ["DESKTOPTESTING_PROGRAM"])
        cls.desktop.wait_window("^Widget fixture$")
        cls.desktop.find_accessible(APPLICATION, Role.PUSH_BUTTON, "Apply")

    def test_role_names_are_at_spis(self):
        self.assertEqual({role.name: role.value for role in Role},
                         {role.name: int(getattr(pyatspi, f"ROLE_{role.name}")) for role in Role})

    def test_roles_by_name_by_pyatspi_and_by_number(self):
        for role in (Role.SPIN_BUTTON, pyatspi.ROLE_SPIN_BUTTON, int(pyatspi.ROLE_SPIN_BUTTON)):
            with self.subTest(role=repr(role)):
                self.assertEqual(self.desktop.find_accessible(APPLICATION, role, "Count").role, Role.SPIN_BUTTON)
        for role in (DIAL, pyatspi.ROLE_DIAL):
            with self.subTest(role=repr(role)):
                dial = self.desktop.find_accessible(APPLICATION, role, "Volume")
                self.assertEqual(dial.role, DIAL)
                self.assertEqual(role_name(dial.role), "DIAL (15)")

    def test_a_role_missing_is_named_in_the_message(self):
        with self.assertRaisesRegex(WaitTimeout, r"waiting for a DIAL \(15\) named 'Treble'.*'DIAL \(15\)', 'Volume'"):
            self.desktop.find_accessible(APPLICATION, DIAL, "Treble", timeout=0.2)

    def test_text_and_value(self):
        edit = self.desktop.find_accessible(APPLICATION, pyatspi.ROLE_TEXT, "Note")
        self.assertEqual((edit.text, edit.value), ("Mixed Case, with punctuation: ok?!", None))
        spin = self.desktop.find_accessible(APPLICATION, Role.SPIN_BUTTON, "Count")
        self.assertEqual(spin.value, 42)
        self.assertEqual(self.desktop.find_accessible(APPLICATION, DIAL, "Volume").value, 7)
        button = self.desktop.find_accessible(APPLICATION, Role.PUSH_BUTTON, "Apply")
        self.assertEqual((button.text, button.value), (None, None))


if __name__ == "__main__":
    main()
