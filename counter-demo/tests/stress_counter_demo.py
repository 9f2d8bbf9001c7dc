"""counter-demo under load on a real X server: fast clicks, many dialogs,
random input. Seeded by STRESS_SEED; every wait bounded."""

import time
import unittest

from demotest import DemoTestCase
from desktop import wait_until
from stress import assert_memory_flat, start_after_random_input

DIALOG_TITLE = "^Custom Message$"


class CounterDemoStress(DemoTestCase):
    application = "counter-demo"

    def wait_label(self, text, timeout=60):
        self.desktop.find_accessible(self.application, "label", text, timeout=timeout)

    def test_thousands_of_clicks_counted_without_growth(self):
        app, window = self.start()
        button = self.desktop.find_accessible(self.application, "push button", "Click Me!")
        # Warm-up: every digit drawn once, caches filled.
        self.desktop.click_accessible(button, repeat=1000, delay_ms=0)
        self.wait_label("Clicked: 1000")
        before = app.resident_kib()
        self.desktop.click_accessible(button, repeat=5000, delay_ms=0)
        self.wait_label("Clicked: 6000")
        after = app.resident_kib()
        assert_memory_flat(self, before, after, 2, "5000 clicks")
        self.close_and_expect_success(app, window)

    def test_two_hundred_dialogs(self):
        app, window = self.start()
        self.desktop.activate(window)
        cycles = 200
        before = None
        started = time.monotonic()
        for cycle in range(1, cycles + 1):
            self.desktop.xdotool("key", "alt+f")
            wait_until(lambda: len(self.desktop.windows_of(app.pid)) > 1, 10, "the File menu")
            self.desktop.xdotool("key", "o")
            self.desktop.wait_window(DIALOG_TITLE)
            self.desktop.xdotool("key", "Escape")
            self.desktop.wait_no_window(DIALOG_TITLE)
            if cycle == 1:
                before = app.resident_kib()
        after = app.resident_kib()
        print(f"{cycles} dialogs in {time.monotonic() - started:.1f} s; resident memory {before} KiB after the "
              f"first, {after} KiB after the last: {(after - before) / (cycles - 1):.0f} KiB per retained dialog")
        # Each Open built a dialog of its own, and each stays, hidden.
        self.assertEqual(len(self.desktop.all_windows(DIALOG_TITLE)), cycles)
        self.click_button()
        self.wait_label("Clicked: 1", timeout=10)
        self.close_and_expect_success(app, window)

    def test_random_input(self):
        app, window = start_after_random_input(self)
        label = self.desktop.find_accessible(self.application, "label")
        count = int(label["name"].removeprefix("Clicked: "))
        self.click_button()
        self.wait_label(f"Clicked: {count + 1}", timeout=10)
        self.close_and_expect_success(app, window)


if __name__ == "__main__":
    unittest.main()
