# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Seeded random mouse and keyboard input and a leak check for the stress
tests."""

import os
import random
import subprocess

from .waiting import WaitTimeout, wait_until

# Keys a person might hit in any window, random_input's by default; none
# of them closes a window. A program's own (its menus' keys) are its
# tests' to add.
KEYS = ["Tab", "shift+Tab", "space", "Return", "KP_Enter", "Escape", "Down", "Up", "Left", "Right", "a", "1",
        "F1", "ctrl+c"]


def assert_heap_flat(test, app, run_batch, batches, allowed_kib, what):
    """Runs run_batch once to warm up, then batches times more, reading the
    program's heap in use after each, and fails when it grew by more than
    allowed_kib in every batch: a leak grows it every time, while caches
    filled once and the allocator's own noise do not. Resident memory is
    shown beside it, and not judged: after a burst of work the allocator
    keeps freed pages, so it can settle higher without a leak."""
    run_batch()
    heap, resident = [app.heap_in_use_kib()], [app.resident_kib()]
    for _ in range(batches):
        run_batch()
        heap.append(app.heap_in_use_kib())
        resident.append(app.resident_kib())
    print(f"after the warm-up and each of {batches} batches of {what}: heap in use {heap} KiB, "
          f"resident {resident} KiB")
    growth = [after - before for before, after in zip(heap, heap[1:])]
    test.assertLessEqual(min(growth), allowed_kib, f"the heap grows with every batch of {what}: {growth} KiB")


def seeded_rng(test):
    seed = int(os.environ.get("DESKTOPTESTING_STRESS_SEED", "20261220"))
    print(f"{test.id()}: DESKTOPTESTING_STRESS_SEED={seed}")
    return random.Random(seed)


def random_input(desktop, app, rng, events, keys=KEYS):
    """Sends events random clicks and presses of keys (as xdotool names
    them) to the windows of app."""
    for _ in range(events):
        if rng.random() < 0.6:
            windows = desktop.windows_of(app.pid)
            if not windows:
                continue
            try:
                x, y, width, height = desktop.geometry(rng.choice(windows))
            except subprocess.CalledProcessError:
                continue  # the window closed since the search
            desktop.click_at(x + rng.randrange(width), y + rng.randrange(height))
        else:
            desktop.key(rng.choice(keys))


def dismiss_all_but(desktop, app, main_window, limit=20):
    """Presses Escape in whatever is on top, once for each window, until only
    the main window is left."""
    def others():
        return [window for window in desktop.windows_of(app.pid) if window != main_window]
    for _ in range(limit):
        open_windows = others()
        if not open_windows:
            return
        desktop.key("Escape")
        try:
            wait_until(lambda: len(others()) < len(open_windows), 10, "Escape to close the window on top")
        except WaitTimeout:
            pass  # the key reached a window that ignores it; press it again

    raise AssertionError("windows still open after Escape: "
                         + ", ".join(desktop.title(window) for window in others()))


def settle_on(desktop, app, main_window, application):
    """Waits until the main window is the only window of app and the active
    one, pressing Escape in whatever else is open and asking the window
    manager to activate the main window meanwhile. Input sent faster than a
    slow program takes it (under the sanitizers, say) can still open a box
    after everything was dismissed once: so the state counts only when it
    still holds after the program has answered for its whole accessible
    tree (application, its name there), many trips through its event loop,
    by which it has taken what input reached it before."""
    def alone_and_active():
        dismiss_all_but(desktop, app, main_window)
        if desktop.active_window() == main_window:
            return True
        desktop.ask_activation(main_window)
        return False

    def settled():
        if not alone_and_active():
            return False
        desktop.accessible(application)
        return desktop.windows_of(app.pid) == [main_window] and desktop.active_window() == main_window
    wait_until(settled, what="the main window to be the only one, and active", interval=0.2)


def start_after_random_input(test, events=400, keys=KEYS):
    """Starts the test's program, sends it events seeded random clicks and
    presses of keys, dismisses whatever they opened, and returns (app, main
    window) once the main window is alone and active."""
    rng = seeded_rng(test)
    app, window = test.start()
    random_input(test.desktop, app, rng, events, keys)
    held = test.desktop.input().release_all()
    if held:
        print(f"released after the random input: {held}")
    settle_on(test.desktop, app, window, test.application)
    return app, window
