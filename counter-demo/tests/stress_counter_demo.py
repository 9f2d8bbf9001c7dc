# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""counter-demo under load on a real X server: fast clicks, many dialogs,
random input. Seeded by DESKTOPTESTING_STRESS_SEED; every wait bounded."""

import time

from demoproject import STRESS_KEYS
from description import COUNT_ROLE, DESCRIPTION, CounterTests
from desktoptesting.accessibility import Role
from desktoptesting.stress import assert_heap_flat, start_after_random_input
from desktoptesting.testcase import DemoTestCase, main
from desktoptesting.waiting import wait_until

DIALOG_TITLE = DESCRIPTION.opened_title_regex()


class CounterDemoStress(CounterTests, DemoTestCase):
    description = DESCRIPTION
    # A desktop for each test: each runs for a minute or more, one leaves two
    # hundred hidden dialogs behind, and random input may leave the window
    # manager in any state.
    desktop_per_test = True

    def test_thousands_of_clicks_counted_without_growth(self):
        app, window = self.start()
        button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON, "Click Me!")
        label = self.desktop.find_accessible(self.application, COUNT_ROLE, "Clicked: 0")
        clicked = 0

        # Each click waits until the label has been repainted before the
        # next goes out, as a person's clicks do. Bursts sent as fast as the
        # X server takes them are lost on a busy machine before they reach
        # the program (the toolkit's input log shows it counting every click
        # it gets), and the backlog leaves the allocator megabytes of freed
        # pages.
        def click_thousand():
            nonlocal clicked
            for _ in range(1000):
                self.desktop.click_until_repainted(button, label)
            clicked += 1000
            self.wait_count(f"Clicked: {clicked}")

        # The smallest leak to catch, 16 bytes a click, takes 32 KiB per
        # 1000 in malloc's chunks (16 KiB under the sanitizers); the noise
        # between batches is a few KiB.
        assert_heap_flat(self, app, click_thousand, 5, 8, "1000 clicks")
        self.close_and_expect_success(app, window)

    def test_two_hundred_dialogs(self):
        app, window = self.start()
        cycles = 200
        before = None
        started = time.monotonic()
        for cycle in range(1, cycles + 1):
            DESCRIPTION.opens(self.desktop, window)
            self.desktop.key(DESCRIPTION.closing_key)
            self.desktop.wait_no_window(DIALOG_TITLE)
            if cycle == 1:
                before = app.resident_kib()
        after = app.resident_kib()
        print(f"{cycles} dialogs in {time.monotonic() - started:.1f} s; resident memory {before} KiB after the "
              f"first, {after} KiB after the last: {(after - before) / (cycles - 1):.0f} KiB per retained dialog")
        # Each Open built a dialog of its own, which stays the main window's
        # hidden child (the unit tests check that) but keeps no window on
        # the X server: a closed dialog gives back its native window and its
        # pixels, which were 200 KiB of the 220 it cost.
        wait_until(lambda: not self.desktop.all_windows(DIALOG_TITLE),
                   what="closed dialogs to give back their windows")
        self.click_button()
        self.wait_count("Clicked: 1")
        self.close_and_expect_success(app, window)

    def test_random_input(self):
        app, window = start_after_random_input(self, keys=STRESS_KEYS)
        label = self.desktop.find_accessible(self.application, COUNT_ROLE)
        count = int(label.name.removeprefix("Clicked: "))
        self.click_button()
        self.wait_count(f"Clicked: {count + 1}")
        self.close_and_expect_success(app, window)


if __name__ == "__main__":
    main()
