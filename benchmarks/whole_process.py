# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Whole-process benchmark on a bare Xvfb server (no window manager, so that
a window is visible the moment it is mapped and nothing else draws).

For each build given (a Qt 5 and a Qt 6 build, say) and each program, the
program, its same-widgets floor and the empty-window floor are started in
turn, A B C A B C after a warm-up: the time from starting the process to its
main window being mapped, and its memory then: resident, of it anonymous
(private to the process), and proportional (PSS, shared pages divided among
the processes sharing them). The floors are plain Qt programs with Qt's
defaults. Then the response of each program to synthetic input: a click on
"Click Me!" until the "Message" box is mapped (click-demo) or the label's
pixels change (counter-demo), and the "o" of Alt+F, O until the "Custom
Message" dialog is mapped. Prints medians and, for each measure, the median
of the ratios to the same-widgets floor of the same round, as Markdown tables.

Usage: whole_process.py --bin BUILD_DIR [--bin BUILD_DIR ...] [--pairs 9] [--warmup 1] [--responses 15]
"""

import argparse
import os
import select
import statistics
import time

from Xlib import X, display as xdisplay

from desktoptesting.accessibility import Role
from desktoptesting.description import load
from desktoptesting.session import run_in_private_session
from desktoptesting.stress import dismiss_all_but
from desktoptesting.waiting import WAIT_TIMEOUT, WaitTimeout, end_process
from desktoptesting.xdesktop import XDesktop

PROGRAMS = [("click-demo", "click-demo/click-demo", "benchmarks/floor-click-demo"),
            ("counter-demo", "counter-demo/counter-demo", "benchmarks/floor-counter-demo")]
EMPTY_FLOOR = "benchmarks/floor-empty"
COUNTER = load("counter-demo")


class BareServer:
    """A client of the bare server that sees every top-level window mapped,
    beside the desktop's own input."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.input = desktop.input()
        self.x = xdisplay.Display(desktop.env["DISPLAY"])
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.x.intern_atom("_NET_WM_PID")
        self.x.sync()

    def drain(self):
        while self.x.pending_events():
            self.x.next_event()

    def wait_mapped(self, pid, timeout=WAIT_TIMEOUT, besides=None):
        """Returns (time, window) of the next top-level of pid to be mapped,
        other than besides."""
        deadline = time.monotonic() + timeout
        while True:
            while self.x.pending_events():
                event = self.x.next_event()
                now = time.monotonic()
                if (event.type == X.MapNotify and event.window != besides
                        and self.pid_of(event.window) == pid):
                    return now, event.window
            left = deadline - time.monotonic()
            if left <= 0:
                raise WaitTimeout(f"no window of process {pid} mapped in {timeout} s")
            select.select([self.x.fileno()], [], [], left)

    def pid_of(self, window):
        try:
            prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
        except Exception:  # the window may be gone already
            return None
        return prop.value[0] if prop else None

    def focus(self, window):
        # With no window manager nobody else gives a new window the focus.
        self.x.set_input_focus(window, X.RevertToPointerRoot, X.CurrentTime)
        self.x.sync()

    def pixels(self, window, x, y, width, height):
        return self.desktop.pixels((x, y, width, height), window.id)

    def wait_pixels_change(self, window, rect, before, timeout=WAIT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.pixels(window, *rect) != before:
                return time.monotonic()
        raise WaitTimeout("the label did not change")


def start_once(desktop, server, program):
    """Starts program, returns (seconds to mapped, (resident, anonymous, PSS) KiB then, app, window)."""
    server.drain()
    started = time.monotonic()
    app = desktop.launch(program, accessible=False)
    mapped, window = server.wait_mapped(app.pid)
    return mapped - started, app.memory_kib(), app, window


def stop(app):
    end_process(app.process)


def startup_rounds(desktop, server, paths, rounds, warmup):
    """Starts each of paths in turn, rounds times after warmup rounds;
    returns for each round a list of (seconds, resident, anonymous, PSS), one per path."""
    for _ in range(warmup):
        for path in paths:
            stop(start_once(desktop, server, path)[2])
    results = []
    for _ in range(rounds):
        measured = []
        for path in paths:
            seconds, memory, app, _ = start_once(desktop, server, path)
            stop(app)
            measured.append((seconds, *memory))
        results.append(measured)
    return results


def qt_major(bin_dir):
    with open(os.path.join(bin_dir, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("DEMOS_QT_MAJOR:"):
                return line.strip().split("=", 1)[1]
    return "?"


def layout_of_counter(bin_dir):
    """Where counter-demo's button and label are inside its initial window,
    read once through the accessibility interface (not used while timing)."""
    with XDesktop(window_manager=False) as desktop:
        desktop.launch(os.path.join(bin_dir, "counter-demo/counter-demo"))
        frame = desktop.find_accessible("counter-demo", Role.FRAME, COUNTER.DESCRIPTION.title).rect
        button = desktop.find_accessible("counter-demo", *COUNTER.DESCRIPTION.ready).rect
        label = desktop.find_accessible("counter-demo", COUNTER.COUNT_ROLE).rect

        def relative(rect):
            return rect._replace(x=rect.x - frame.x, y=rect.y - frame.y)
        return relative(button), relative(label)


def responses(desktop, server, bin_dir, count, counter_layout):
    results = {}
    _, _, app, window = start_once(desktop, server, os.path.join(bin_dir, "click-demo/click-demo"))
    geometry = window.get_geometry()
    time.sleep(0.3)
    times = []
    for _ in range(count):
        server.drain()
        started = server.input.click(geometry.width // 2, geometry.height // 2)
        mapped, box = server.wait_mapped(app.pid, besides=window)
        times.append(mapped - started)
        server.focus(box)
        dismiss_all_but(desktop, app, window.id)
    results["click-demo: click to \"Message\" box mapped"] = times
    stop(app)

    button, label = counter_layout
    _, _, app, window = start_once(desktop, server, os.path.join(bin_dir, "counter-demo/counter-demo"))
    time.sleep(0.3)
    clicks, opens = [], []
    for _ in range(count):
        before = server.pixels(window, *label)
        started = server.input.click(*button.middle)
        clicks.append(server.wait_pixels_change(window, label, before) - started)
        # Alternate clicks lie within the double-click interval; keep them apart.
        time.sleep(0.5)
    for _ in range(count):
        server.focus(window)
        server.drain()
        menu_key, item_key = COUNTER.FILE_OPEN_KEYS
        server.input.press(menu_key)
        server.wait_mapped(app.pid, besides=window)  # the File menu
        started = server.input.press(item_key)
        mapped, dialog = server.wait_mapped(app.pid, besides=window)
        opens.append(mapped - started)
        server.focus(dialog)
        dismiss_all_but(desktop, app, window.id)
    results["counter-demo: click to label repainted"] = clicks
    results["counter-demo: O of Alt+F, O to dialog mapped"] = opens
    stop(app)
    return results


def ms(seconds):
    return f"{seconds * 1000:.1f} ms"


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def startup_table(desktop, server, bin_dir, rounds, warmup):
    print(f"\n| Qt {qt_major(bin_dir)} | start to window mapped | resident memory then | of it anonymous "
          "| proportional (PSS) |")
    print("|---|---|---|---|---|")
    formats = (ms, mib, mib, mib)
    for name, program, floor in PROGRAMS:
        paths = [os.path.join(bin_dir, path) for path in (program, floor, EMPTY_FLOOR)]
        results = startup_rounds(desktop, server, paths, rounds, warmup)
        for column, label in enumerate((name, f"{name}'s floor", "empty-window floor")):
            cells = []
            for measure, show in enumerate(formats):
                value = show(statistics.median(r[column][measure] for r in results))
                if column != 1:
                    ratio = statistics.median(r[column][measure] / r[1][measure] for r in results)
                    value += f" ({ratio:.2f}×)"
                cells.append(value)
            print(f"| {label} | " + " | ".join(cells) + " |")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, action="append", help="build directory; may be given again")
    parser.add_argument("--pairs", type=int, default=9, help="rounds of program and floors")
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--responses", type=int, default=15)
    args = parser.parse_args()
    run_in_private_session()

    print(f"{args.pairs} rounds after {args.warmup} warm-up, each starting the program, its floor and the empty "
          "floor in turn, on a bare Xvfb; in brackets the median ratio to the floor of the same round")
    for bin_dir in args.bin:
        counter_layout = layout_of_counter(bin_dir)
        with XDesktop(window_manager=False) as desktop:
            server = BareServer(desktop)
            startup_table(desktop, server, bin_dir, args.pairs, args.warmup)
            print(f"\n| Qt {qt_major(bin_dir)}: response | median | min | max |")
            print("|---|---|---|---|")
            for what, times in responses(desktop, server, bin_dir, args.responses, counter_layout).items():
                print(f"| {what} | {ms(statistics.median(times))} | {ms(min(times))} | {ms(max(times))} |")


if __name__ == "__main__":
    main()
