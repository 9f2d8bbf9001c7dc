# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""counter-demo driven on a real X server with mouse and keyboard."""

import collections

from demoproject import DESKTOP_SETTINGS, LANGUAGE_SEARCH, LANGUAGE_SETTINGS
from description import COUNT_ROLE, DESCRIPTION, FILE_OPEN_KEYS, CounterTests
from desktoptesting.accessibility import Role, State
from desktoptesting.ocr import contrast_ratio, text_contrast
from desktoptesting.geometry import scaled
from desktoptesting.suites import LanguageTests, MainWindowTests, ReadableTests, start_under
from desktoptesting.testcase import DemoTestCase, main
from desktoptesting.waiting import wait_until

DIALOG_TITLE = DESCRIPTION.opened_title_regex()


def colours_of(rgb, region):
    """The pixels of region (8-bit RGB row by row, as area_rgb gives them)
    by their place on the screen: {(x, y): (r, g, b)}."""
    return {(region.x + index % region.width, region.y + index // region.width): tuple(rgb[3 * index:3 * index + 3])
            for index in range(region.width * region.height)}


def commonest(colours):
    return collections.Counter(colours).most_common(1)[0][0]


# One desktop for the class: the tests are short and each starts and ends
# its own program, whose windows are gone before the next test starts.
class CounterDemoTest(CounterTests, MainWindowTests, DemoTestCase):
    description = DESCRIPTION

    def label_text(self):
        labels = [node.name for node in self.desktop.accessible(self.application)
                  if node.role == COUNT_ROLE and node.name.startswith("Clicked: ")]
        self.assertEqual(len(labels), 1, labels)
        return labels[0]

    def open_dialog(self, window):
        return DESCRIPTION.opens(self.desktop, window)

    def test_label_counts_clicks(self):
        app, window = self.start()
        self.assertEqual(self.label_text(), "Clicked: 0")
        button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Click Me!")
        label = self.desktop.find_accessible(self.application, COUNT_ROLE, "Clicked: 0")
        clicked = 0
        for clicks in (1, 2, 7, 40):
            with self.subTest(total=clicked + clicks):
                # One at a time, as the stress test explains.
                for _ in range(clicks):
                    self.desktop.click_until_repainted(button, label)
                clicked += clicks
                self.wait_count(f"Clicked: {clicked}")
        self.close_and_expect_success(app, window)

    def test_panel_stays_centred(self):
        # From the initial size up: at the minimum height the area below the
        # menu bar is lower than the 200-pixel panel.
        app, window = self.start()
        for size in (self.desktop.window_size(window), (1000, 700), (400, 600)):
            self.desktop.resize_to(window, *size, application=self.application)
            frame = self.desktop.find_accessible(self.application, Role.FRAME, "C++ Qt Example")
            menu = self.desktop.find_accessible(self.application, Role.MENU_BAR)
            button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Click Me!")
            label = self.desktop.find_accessible(self.application, COUNT_ROLE)
            frame_centre = frame.rect.middle[0]
            for widget in (button, label):
                self.assertLessEqual(abs(widget.rect.middle[0] - frame_centre), 1, widget)
            self.assertLessEqual(button.rect.bottom, label.rect.y)
            area_centre = (menu.rect.bottom + frame.rect.bottom) / 2
            pair_centre = (button.rect.y + label.rect.bottom) / 2
            self.assertLessEqual(abs(pair_centre - area_centre), 3)

        self.desktop.resize_to(window, 400, 200, application=self.application)
        frame = self.desktop.find_accessible(self.application, Role.FRAME, "C++ Qt Example")
        label = self.desktop.find_accessible(self.application, COUNT_ROLE)
        self.assertLessEqual(label.rect.bottom, frame.rect.bottom, "the count is cut off")

    def test_dialog_is_fixed_modal_and_dismissable(self):
        app, window = self.start()
        self.desktop.move_to(window, 700, 400)
        self.click_button()
        self.wait_count("Clicked: 1")
        for dismiss in ("Escape", "Close button", "close control"):
            with self.subTest(dismiss=dismiss):
                dialog = self.open_dialog(window)
                self.assertEqual(self.desktop.window_size(dialog), (300, 150))
                self.assert_program_icon(dialog)
                self.desktop.ask_size(dialog, 600, 400)
                self.desktop.move_to(dialog, 0, 0)
                self.assertEqual(self.desktop.window_size(dialog), (300, 150))
                self.desktop.find_accessible(self.application, Role.LABEL, "This is a custom, modern message box.")

                if dismiss == "Escape":
                    self.desktop.key("Escape", window=dialog)
                elif dismiss == "Close button":
                    # The main window takes no clicks while the dialog is
                    # open. The program gets these before the click on Close
                    # (the pointer's events keep their order; a key could
                    # overtake them), so once the dialog is gone they have
                    # been refused or counted.
                    self.click_button(repeat=3)
                    self.click_button("Close")
                else:
                    self.desktop.close_window(dialog)
                self.desktop.wait_no_window(DIALOG_TITLE)
                self.assertEqual(self.label_text(), "Clicked: 1")
        self.click_button()
        self.wait_count("Clicked: 2")
        self.close_and_expect_success(app, window)

    def test_keyboard_only(self):
        app, window = self.start()
        self.desktop.activate(window)

        def tab_to_button():
            button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Click Me!")
            if State.FOCUSED in button.states:
                return True
            self.desktop.key("Tab")
            return False

        wait_until(tab_to_button, what="Tab to reach the button", interval=0.1)
        self.desktop.key("space")
        self.wait_count("Clicked: 1")
        dialog = self.open_dialog(window)
        self.desktop.key("Return", window=dialog)
        self.desktop.wait_no_window(DIALOG_TITLE)
        self.assertEqual(self.label_text(), "Clicked: 1")
        self.close_and_expect_success(app, window)

    # The light and the dark schemes, the dark style and 200 %.
    FOCUS_SETTINGS = {name: DESKTOP_SETTINGS[name]
                      for name in ("light default", "dark colour scheme", "Adwaita-Dark style", "Xft.dpi 192")}

    def test_close_button_focus_is_visible(self):
        self.addCleanup(self.desktop.set_resources, None)
        for name, setting in self.FOCUS_SETTINGS.items():
            with self.subTest(name):
                app, window, scale = start_under(self, setting)
                self.assert_focus_visible(window, scale)
                self.close_and_expect_success(app, window)

    def assert_focus_visible(self, window, scale):
        """Opens the dialog, moves the keyboard's focus onto Close with Tab,
        and holds the mark that shows then, the pixels Tab changed, to 3:1
        against the button and against the dialog around it: WCAG 2's least
        contrast for what a person must see of a control. The mark's colour
        is the one most of its pixels have, not that of its anti-aliased
        edges or of a fainter mark of the style's own beside it."""
        dialog = self.open_dialog(window)
        close = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Close")
        button = close.rect.scaled(scale)
        # The button and a few pixels of the dialog on each side.
        region = close.rect.inset(-4).scaled(scale)

        def settled(changed_from=None):
            """The area's pixels once two readings agree and show the
            button's face; with changed_from, once they are others."""
            def reading():
                pixels = self.desktop.area_rgb(region)
                if pixels == changed_from or pixels != self.desktop.area_rgb(region):
                    return None
                colours = colours_of(pixels, region)
                return colours if (0x34, 0x98, 0xdb) in colours.values() else None
            return wait_until(reading, what="the Close button to be drawn" + (" anew" if changed_from else ""),
                              unless=self.desktop.nothing_runs)

        def on_button(point):
            return button.x <= point[0] < button.x + button.width and button.y <= point[1] < button.y + button.height

        before = settled()
        self.desktop.key("Tab", window=dialog)
        after = settled(changed_from=bytes(value for colour in before.values() for value in colour))
        focused = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Close")
        self.assertIn(State.FOCUSED, focused.states)
        self.assertEqual(focused.rect, close.rect, "the button moved or changed its size with the focus")

        face = commonest(colour for point, colour in before.items() if on_button(point))
        ground = commonest(colour for point, colour in before.items() if not on_button(point))
        mark = commonest(after[point] for point in before if after[point] != before[point])
        against_face, against_ground = contrast_ratio(mark, face), contrast_ratio(mark, ground)
        what = (f"the focus mark #{bytes(mark).hex()} on the button #{bytes(face).hex()} ({against_face:.2f}:1) "
                f"in the dialog #{bytes(ground).hex()} ({against_ground:.2f}:1)")
        self.assertGreaterEqual(against_face, 3, what)
        self.assertGreaterEqual(against_ground, 3, what)
        self.desktop.key("Escape", window=dialog)
        self.desktop.wait_no_window(DIALOG_TITLE)


class CounterDemoReadableTest(CounterTests, ReadableTests, DemoTestCase):
    description = DESCRIPTION
    desktop_settings = DESKTOP_SETTINGS

    def read_windows(self, window, reading):
        file_menu = self.assert_reads(Role.MENU_ITEM, "&File", reading)
        self.assert_reads(Role.PUSH_BUTTON, "Click Me!", reading)
        self.assert_reads(COUNT_ROLE, "Clicked: 0", reading)
        # The panel is 100 x 200 of the program's pixels at the default
        # text size, and larger by the desktop's.
        panel = scaled((100, 200), reading.text_size)
        fillers = [node.rect for node in self.desktop.accessible(self.application) if node.role == Role.FILLER]
        self.assertIn(panel, [(rect.width, rect.height) for rect in fillers], f"no panel of {panel}: {fillers}")
        # A mnemonic in Arabic letters cannot be typed on the test's US
        # keyboard: in other languages the mouse opens the menu.
        if reading.language:
            self.desktop.click_at(*map(round, file_menu.rect.scaled(reading.scale).middle))
        else:
            self.desktop.key(FILE_OPEN_KEYS[0], window=window)
        open_item = self.assert_reads(Role.MENU_ITEM, "&Open", reading)
        if reading.language:
            self.desktop.click_at(*map(round, open_item.rect.scaled(reading.scale).middle))
        else:
            self.desktop.key(FILE_OPEN_KEYS[1])
        dialog = self.desktop.wait_window(self.title("Custom Message"))
        self.assertEqual(self.desktop.window_size(dialog), scaled(scaled((300, 150), reading.text_size), reading.scale))
        message = self.assert_reads(Role.LABEL, "This is a custom, modern message box.", reading)
        # WCAG 2's least contrast for normal text.
        self.assertGreaterEqual(text_contrast(self.desktop, message.rect.scaled(reading.scale)), 4.5)
        self.assert_reads(Role.PUSH_BUTTON, "Close", reading)
        self.desktop.key("Escape", window=dialog)
        self.desktop.wait_no_window(self.title("Custom Message"))


class CounterDemoLanguagesTest(LanguageTests, CounterDemoReadableTest):
    settings = LANGUAGE_SETTINGS
    LANGUAGE_SEARCH = LANGUAGE_SEARCH

    def test_direction_and_count(self):
        def check(app, window, mirrored):
            frame = self.find_named(Role.FRAME, self.name("C++ Qt Example"))
            menu = self.find_named(Role.MENU_ITEM, self.name("&File"))
            self.assertEqual(menu.rect.middle[0] > frame.rect.middle[0], mirrored, "the menu's side")
            # The panel stays centred either way.
            button = self.find_named(Role.PUSH_BUTTON, self.name("Click Me!"))
            self.assertLessEqual(abs(button.rect.middle[0] - frame.rect.middle[0]), 1)
            self.click_button()
            self.wait_count(self.name("Clicked: 1"))
        self.check_in_each_direction(check)

if __name__ == "__main__":
    main()
