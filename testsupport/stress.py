"""Seeded random mouse and keyboard input for the stress tests."""

import os
import random

# Keys a person might hit in these windows; none of them closes a window.
KEYS = ["Tab", "shift+Tab", "space", "Return", "KP_Enter", "Escape", "alt+f", "o", "Down", "Up", "Left",
        "Right", "a", "1", "F1", "ctrl+c"]
PAGE_KIB = 4


def assert_memory_flat(test, before_kib, after_kib, pages, what):
    """Fails when resident memory grew by more than pages; a sanitizer's
    allocator holds freed memory back, so there only the figures are shown."""
    print(f"resident memory {before_kib} KiB before and {after_kib} KiB after {what}")
    if not os.environ.get("DEMOS_SANITIZED"):
        test.assertLessEqual(after_kib - before_kib, pages * PAGE_KIB, f"memory grows with {what}")


def seeded_rng(test):
    seed = int(os.environ.get("STRESS_SEED", "20261220"))
    print(f"{test.id()}: STRESS_SEED={seed}")
    return random.Random(seed)


def random_input(desktop, app, rng, events):
    """Sends events random clicks and key presses to the windows of app."""
    for _ in range(events):
        if rng.random() < 0.6:
            windows = desktop.windows_of(app.pid)
            if not windows:
                continue
            x, y, width, height = desktop.geometry(rng.choice(windows))
            desktop.click_at(x + rng.randrange(width), y + rng.randrange(height))
        else:
            desktop.xdotool("key", rng.choice(KEYS))


def dismiss_all_but(desktop, app, main_window, limit=20):
    """Presses Escape in whatever is on top until only the main window is left."""
    for _ in range(limit):
        others = [window for window in desktop.windows_of(app.pid) if window != main_window]
        if not others:
            return
        desktop.xdotool("key", "Escape")
        desktop.settled_size(main_window, settle=0.1)
    raise AssertionError("windows still open after Escape: "
                         + ", ".join(desktop.title(window) for window in others))


def start_after_random_input(test, events=400):
    """Starts the test's program, sends it events seeded random clicks and key
    presses, dismisses whatever they opened, and returns (app, main window)."""
    rng = seeded_rng(test)
    app, window = test.start()
    random_input(test.desktop, app, rng, events)
    dismiss_all_but(test.desktop, app, window)
    return app, window
