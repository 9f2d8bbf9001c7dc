# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""counter-demo followed by the Orca screen reader, checked by what it
says, in English and each of the program's languages, from the keyboard
alone."""

import sys

from description import DESCRIPTION, FILE_OPEN_KEYS_IN, CounterTests
from desktoptesting.accessibility import Role, State
from desktoptesting.screenreader import box_languages, orca_major
from desktoptesting.testcase import DemoTestCase, main
from desktoptesting.waiting import WAIT_TIMEOUT, WaitTimeout

# How long a key's effect may take, on an idle machine, before the key is
# taken for lost and typed again (type_until): a menu or a dialog comes
# in well under a second of its key here, Orca running.
KEY_LOST_S = 10


# What Orca 48 loses, not the program (docs/behaviour.md): it reads a
# dialog opened from the menu a second time once it takes the menu's late
# key and focus events. There the dialog is held to be read no more than
# twice; Orca 43 and 51 read it once.
TWICE_FROM_THE_MENU_ORCA = 48


def readings():
    """How often the dialog's title and message must be heard at each
    opening, least and most, with the Orca the tests run."""
    most = 2 if orca_major() == TWICE_FROM_THE_MENU_ORCA else 1
    return {"title": (1, most), "message": (1, most)}


class CounterDemoSpokenTest(CounterTests, DemoTestCase):
    description = DESCRIPTION
    screen_reader = True

    def in_each_language(self, run, languages=lambda languages: languages):
        """Runs run() with the program's language set to English and then
        to each of its languages in turn (those that languages(all) gives),
        the keyboard typing in that language's layout, stopping at the
        first language that fails."""
        self.addCleanup(self.desktop.set_keyboard_layout, FILE_OPEN_KEYS_IN[None][0])

        def in_language(language):
            self.language = language
            self.desktop.stop_programs()  # as new for each language
            self.desktop.set_keyboard_layout(FILE_OPEN_KEYS_IN[language][0])
            run()
        self.run_cases([(None, {"language": language or "en"}, (language,))
                        for language in languages((None, *self.description.texts))], in_language)

    def start_heard(self):
        """Starts the program and returns it, its window, and the count of
        utterances before it and once Orca has read the window: its title
        once, then the focused button."""
        before = len(self.reader.spoken())
        app, window = self.start()
        title = self.text("C++ Qt Example")
        self.reader.wait_spoken(title, after=before)
        said = self.reader.wait_spoken(self.name("Click Me!"), after=before)
        self.assertEqual(self.reader.times_said(title, before), 1,
                         f"the window's title; Orca said: {self.reader.spoken()[before:]}")
        return app, window, before, said

    def type_until(self, key, shown, window=None):
        """Types key (into window) and returns shown(timeout), which waits
        for what the key brings. The toolkit hands each key to Orca before
        it acts on it, and a key that Orca answers late for, as on a busy
        machine, may never reach the program: as a person would, a key
        whose effect has not come within KEY_LOST_S (stretched with load,
        as every wait) is typed again, twice at most; the test's output
        says so."""
        for attempt in (1, 2, 3):
            self.desktop.key(key, window=window)
            try:
                return shown(KEY_LOST_S if attempt < 3 else WAIT_TIMEOUT)
            except WaitTimeout:
                if attempt == 3:
                    raise
                print(f"\nspoken: {key} typed again: nothing came of it", file=sys.stderr, flush=True)
        return None

    def test_every_dialog_is_read_once(self):
        # Each Open builds a new dialog while the earlier ones, closed, are
        # kept without their native windows; each must be read with its
        # title and message, once each, in every language: Orca 43 reads a
        # dialog's labels of three words or more, and Japanese has no
        # blanks between its words.
        def dialogs():
            app, window, _, said = self.start_heard()
            _, menu_key, item_key = FILE_OPEN_KEYS_IN[self.language]
            texts = {"title": self.text("Custom Message"), "message": self.text("This is a custom, modern message box.")}
            times = readings()
            for opening in range(1, 4):
                self.type_until(menu_key, lambda timeout: self.desktop.find_accessible(
                    self.application, Role.MENU_ITEM, self.name("&Open"), timeout=timeout), window=window)
                opened = said
                dialog = self.type_until(item_key, lambda timeout: self.desktop.wait_window(
                    self.title("Custom Message"), timeout=timeout))
                self.reader.wait_spoken(texts["message"], after=opened)
                said = self.reader.wait_spoken(self.name("Close"), after=opened)
                heard = self.reader.spoken()[opened:]
                if opening == 1:
                    print(f"\nspoken: {self.language or 'en'}: the dialog: {heard}", file=sys.stderr, flush=True)
                for which, text in texts.items():
                    least, most = times[which]
                    self.assertTrue(least <= self.reader.times_said(text, opened) <= most,
                                    f"{text!r} at opening {opening}, heard {least} to {most} times on "
                                    f"Orca {orca_major()}; Orca said: {heard}")
                self.desktop.key("Escape", window=dialog)
                self.desktop.wait_no_window(self.title("Custom Message"))
                said = self.reader.wait_spoken(self.name("Click Me!"), after=said)
            self.close_and_expect_success(app, window)
        self.in_each_language(dialogs, box_languages)

    def test_each_new_count_is_heard_once(self):
        # As a keyboard user counts: the focus stays on the button, and the
        # new count must be read out all the same, once.
        def counts():
            app, window, before, said = self.start_heard()
            self.desktop.activate(window)
            for count in range(1, 4):
                self.desktop.key("space")
                said = self.reader.wait_spoken(self.text(f"Clicked: {count}"), after=said)
            button = self.find_named(Role.PUSH_BUTTON, self.name("Click Me!"))
            self.assertIn(State.FOCUSED, button.states)
            for count in range(1, 4):
                self.assertEqual(self.reader.times_said(self.text(f"Clicked: {count}"), before), 1,
                                 f"count {count}; Orca said: {self.reader.spoken()[before:]}")
            self.close_and_expect_success(app, window)
        self.in_each_language(counts)


if __name__ == "__main__":
    main()
