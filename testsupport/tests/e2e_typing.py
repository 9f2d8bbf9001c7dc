# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Keys and texts typed as written, on the X and on the Wayland desktop
alike: into the fixture's empty line edit (widgetfixture.cpp), read back
from its accessible text and, as a person reads it, by OCR. A key the
keyboard's layout lacks, or a name that is no key's, is refused before
anything is typed."""

import os
import unittest

from desktoptesting.accessibility import Role, State
from desktoptesting.program import qt_major
from desktoptesting.testcase import ProgramTestCase, main
from desktoptesting.waiting import wait_until
from desktoptesting.wayland import WaylandDesktop, placed
from desktoptesting.xdesktop import XDesktop

APPLICATION = "widgetfixture"
# Every character of a US keyboard: capitals with Shift, and each
# punctuation key with and without it.
TEXTS = (
    ("mixed case", "Hello, World!"),
    ("letters and digits", "The quick brown Fox jumps over 13 lazy DOGS 0"),
    ("punctuation", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
)


class TypingTests:
    """The tests of both desktops; a subclass starts its desktop as cls.desktop."""

    def setUp(self):
        self.start_fixture()

    def start_fixture(self):
        """Starts the fixture anew, its empty line edit clicked into."""
        self.desktop.stop_programs()
        self.app = self.desktop.launch(os.environ["DESKTOPTESTING_PROGRAM"])
        self.window = self.desktop.wait_window("^Widget fixture$")
        self.desktop.click_accessible(self.typed(), window=self.window)
        wait_until(lambda: State.FOCUSED in self.typed().states, what="the empty line edit to have the focus")

    def typed(self):
        return self.desktop.find_accessible(APPLICATION, Role.TEXT, "Typed")

    def assert_typed(self, text):
        try:
            wait_until(lambda: self.typed().text == text, what=f"the line edit to hold {text!r}")
        except AssertionError:
            self.fail(f"the line edit holds {self.typed().text!r}, not {text!r}")

    def test_text_typed_as_written(self):
        for index, (case, text) in enumerate(TEXTS):
            with self.subTest(case=case):
                if index:  # the first case has setUp's
                    self.start_fixture()
                self.desktop.type_text(text)
                self.assert_typed(text)

    def test_typed_text_on_the_screen(self):
        self.desktop.type_text("Hello, World!")
        self.desktop.wait_text(self.on_screen(self.typed()), "Hello, World!")

    def test_single_keys_named_or_as_characters(self):
        # A capital and a ! with Shift, by their characters and by their
        # keysyms' names.
        self.desktop.key("H", "exclam", "!", "space", "a", "A")
        self.assert_typed("H!! aA")

    def test_keys_the_layout_lacks_are_refused(self):
        cases = (("é", "no key types 'é'"), ("eacute", "no key types 'eacute'"),
                 ("NoSuchKey", "no key is named 'NoSuchKey'"), ("\n", "no key types '\\\\n'"))
        for key, message in cases:
            with self.subTest(key=key):
                with self.assertRaisesRegex(ValueError, message):
                    self.desktop.key(key)
        with self.assertRaisesRegex(ValueError, "no key types 'ï'"):
            self.desktop.type_text("naïve")
        with self.assertRaisesRegex(ValueError, "no key types 'é'"):
            self.desktop.key("a", "é")
        # Nothing of them was typed: the next key is the first.
        self.desktop.key("x")
        self.assert_typed("x")


class XTypingTest(TypingTests, ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = XDesktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.desktop.start()

    def on_screen(self, node):
        return node.rect

    def test_chords(self):
        # A chord's own Shift is not pressed twice.
        self.desktop.key("shift+a", "shift+A", "shift+1")
        self.assert_typed("AA!")

    def test_characters_of_another_layout(self):
        # On a German layout @ and € are typed with AltGr, Z is where a US
        # Y is, and the US layout's ~ is not there.
        self.addCleanup(self.desktop.set_keyboard_layout, "us")
        self.desktop.set_keyboard_layout("de")
        self.start_fixture()
        self.desktop.type_text("Zy@€ß|")
        self.assert_typed("Zy@€ß|")
        with self.assertRaisesRegex(ValueError, "no key types '`'"):
            self.desktop.type_text("`")


class WaylandTypingTest(TypingTests, ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        if qt_major() == 5:
            # What is typed is read back through AT-SPI, and Debian 13's
            # Qt 5.15.15 never joins the accessibility bus on Wayland (its
            # bridge asks the registry before it has connected to the bus).
            # weston takes the keys alike from any client: Qt 6 shows it.
            raise unittest.SkipTest("Qt 5 on Wayland is not dependably accessible")
        cls.desktop = WaylandDesktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.desktop.start()

    def on_screen(self, node):
        return placed(self.window, node)


if __name__ == "__main__":
    main(verbosity=2)
