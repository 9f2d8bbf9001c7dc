# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""click-demo followed by the Orca screen reader, checked by what it says,
in English and each of the program's languages, from the keyboard alone."""

import sys

from description import DESCRIPTION
from desktoptesting.screenreader import box_languages, orca_major
from desktoptesting.testcase import DemoTestCase, main

class ClickDemoSpokenTest(DemoTestCase):
    description = DESCRIPTION
    screen_reader = True

    def test_every_message_is_read_once(self):
        # Not only the first box: each must be read with its title and its
        # text, once each, in every language.
        def boxes(language):
            self.language = language
            self.desktop.stop_programs()  # as new for each language
            before = len(self.reader.spoken())
            app, window = self.start()
            main_title = self.text("C++ Qt Example")
            self.reader.wait_spoken(main_title, after=before)
            said = self.reader.wait_spoken(self.name("Click Me!"), after=before)
            self.assertEqual(self.reader.times_said(main_title, before), 1,
                             f"the window's title; Orca said: {self.reader.spoken()[before:]}")
            title, text = self.text("Message"), self.text("Hello from C++!")
            for opening in range(1, 4):
                opened = said
                # Space is let go, and so the box opened, once Orca has
                # taken the press. A press that Orca 51 handles only once
                # the box is there makes it take the box for the window it
                # already knows as active, and read only its button.
                said = self.desktop.key_held("space", lambda: self.reader.wait_spoken("space", after=opened),
                                             window=window)
                box = self.desktop.wait_window(self.title("Message"))
                self.reader.wait_spoken(text, after=said)
                said = self.reader.wait_spoken(self.name("OK"), after=said)
                heard = self.reader.spoken()[opened:]
                if opening == 1:
                    print(f"\nspoken: {language or 'en'}: the box: {heard}", file=sys.stderr, flush=True)
                for said_as_often in (title, text):
                    self.assertEqual(self.reader.times_said(said_as_often, opened), 1,
                                     f"{said_as_often!r} at opening {opening} on Orca {orca_major()}; "
                                     f"Orca said: {heard}")
                self.desktop.key("Return", window=box)
                self.desktop.wait_no_window(self.title("Message"))
                said = self.reader.wait_spoken(self.name("Click Me!"), after=said)
            self.close_and_expect_success(app, window)
        self.run_cases([(None, {"language": language or "en"}, (language,))
                        for language in box_languages((None, *self.description.texts))], boxes)


if __name__ == "__main__":
    main()
