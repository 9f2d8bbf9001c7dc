# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""PrivateDesktop: what the X and the Wayland test desktop share, an X
server of their own from pyvirtualdisplay (Xvfb, or Xephyr in a window
when a person watches: session.watch_settings), the programs started on it, and
XTest input, and the calls both answer alike, so that a test written for
one reads the same on the other:

    start(), stop(), stop_programs()         (or a with block)
    launch(program, *args, env=None, accessible=True) -> Program
    windows(title_regex), windows_of(pid)    -> windows, top first
    wait_window(title_regex)                 -> the one window so titled, while a program runs
    wait_no_window(title_regex)
    set_resources(resources)                 the X resource database; None on any desktop
    title(window), geometry(window)          -> str, Rect
    close_window(window)                     as its close control does
    activate(window)                         as a person's click on it does
    key(*keys, window=None)                  each pressed in window, or the focused one
    type_text(text, window=None)             typed as written, in window or the focused one
    click_at(x, y, repeat=1, delay_ms=10)
    screenshot(path, window=None)            PNG, of window or the whole screen
    area_rgb(region)                         the pixels of an area, 8-bit RGB
    wait_text(region, text), click_text(...) text on the screen, read by OCR, as a person finds it
    known_hang(program)                      why a program may not exit, or None
    accessible(application)                  its accessible tree, as a screen reader sees it
    find_accessible(application, role, name) -> the Accessible, once shown

A window is whatever these calls take back; every wait raises WaitTimeout,
and a service that fails to start is reported with the tail of its log.
The calls each desktop answers its own way are abstract here; what only
one of them can do (XDesktop's window manager and its clicks on an
accessible, WaylandDesktop's scene graph) it names itself, and only the tests
of that desktop ask for it."""

import abc
import collections
import os
import shutil
import tempfile
import time

from . import ocr
from .accessibility import AccessibleTree
from .program import Program
from .session import (desktop_environment, in_private_session, run_again_in_private_session, watch_settings,
                      with_locales)
from .waiting import WAIT_TIMEOUT, WaitTimeout, wait_until
from .xtest import XTestInput


# How a program was started: its arguments, the environment asked for it
# besides the desktop's, and the desktop's resource database then (X only).
StartedAs = collections.namedtuple("StartedAs", "args env resources")


class PrivateDesktop(abc.ABC):
    # The Qt platform plugin the programs started here take.
    qt_platform = None

    def __init__(self, width, height):
        self.screen_size = (width, height)
        # The resource database programs started now get (see XDesktop.set_resources).
        self.resources = None
        self.tmpdir = None
        self.env = None
        self.programs = []
        self._tree = AccessibleTree(self.running_pids)
        self._watched, self._pause = watch_settings()
        self._launched = 0
        self._display = None
        self._input = None
        # The time between the key events of one key press (see pace_keys).
        self._key_gap_s = 0

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _start_screen(self, prefix, size):
        """Starts the X server, size (width, height) large, and returns the
        environment for what runs on the desktop."""
        if not in_private_session():
            run_again_in_private_session()
        from pyvirtualdisplay import Display

        self.tmpdir = tempfile.mkdtemp(prefix=prefix)
        args = ["-nolisten", "tcp", "-noreset"]
        watched_from = {}
        if self._watched:
            # A window on the display the tests were started from (see
            # session.watch_settings). The server is the tests' own, so
            # their input moves its pointer, never the person's.
            args += ["-title", f"{prefix.strip('-')} (the tests' desktop)"]
            watched_from = {"DISPLAY": os.environ["DESKTOPTESTING_WATCH_DISPLAY"],
                            "XAUTHORITY": os.environ["DESKTOPTESTING_WATCH_XAUTHORITY"]}
        self._display = Display(backend="xephyr" if self._watched else "xvfb", size=size, color_depth=24,
                                extra_args=args, manage_global_env=False)
        # pyvirtualdisplay starts its server with this process's environment.
        before = {key: os.environ.get(key) for key in watched_from}
        os.environ.update(watched_from)
        try:
            self._display.start()
        finally:
            for key, value in before.items():
                if value is None:
                    os.environ.pop(key, None)
                else:
                    os.environ[key] = value
        return desktop_environment()

    def _stop_screen(self):
        if self._input is not None:
            self._input.x.close()
            self._input = None
        if self._display is not None:
            self._display.stop()
            self._display = None
        if self.tmpdir:
            shutil.rmtree(self.tmpdir, ignore_errors=True)
            self.tmpdir = None

    def launch(self, program, *args, env=None, accessible=True):
        """Starts program on the desktop, with env added to the desktop's
        environment, and returns it as a Program; accessible: with the
        toolkit's accessibility on, as a screen reader has it, which
        accessible() and find_accessible() read. How it was started, env
        being what the caller added, is kept on the Program (see
        ProgramTestCase.toolkit_lines)."""
        program_env = dict(self.env, QT_QPA_PLATFORM=self.qt_platform)
        if accessible:
            program_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        program_env.update(env or {})
        self._launched += 1
        started = Program([program, *args], with_locales(program_env),
                          os.path.join(self.tmpdir, f"stderr-{self._launched}.txt"))
        started.started_as = StartedAs(tuple(args), dict(env or {}), self.resources)
        self.programs.append(started)
        return started

    def failure_parts(self, folder):
        """What a failing test keeps of this desktop in folder (see
        failures.keep): (what, how to take it), the screen first."""
        def tree():
            with open(os.path.join(folder, "accessible-tree.txt"), "w") as text:
                text.write(self._tree.describe())
        parts = [("the screen", lambda: self.screenshot(os.path.join(folder, "screen.png")))]
        for program in self.programs:
            name = f"{os.path.basename(program.argv[0])}-{program.pid}.stderr.txt"
            parts.append((f"the standard error of {program.argv[0]}",
                          lambda source=program.stderr_path, name=name: shutil.copy(source,
                                                                                    os.path.join(folder, name))))
        parts.append(("the accessible tree", tree))
        return parts

    def accessible(self, application):
        """See AccessibleTree.accessible."""
        return self._tree.accessible(application)

    def find_accessible(self, application, role, name=None, timeout=WAIT_TIMEOUT, unless=None):
        """See AccessibleTree.find_accessible; the wait also ends once no
        program started here runs (nothing_runs)."""
        return self._tree.find_accessible(application, role, name, timeout,
                                          lambda: self.nothing_runs() or (unless() if unless else None))

    def running_pids(self):
        return {program.pid for program in self.programs if program.process.poll() is None}

    def nothing_runs(self):
        """None while a program started on the desktop runs; once none does,
        which was started last and how it ended (Program.ended). A window
        or a widget waited for can then no longer come."""
        if not self.programs:
            return "no program was started on the desktop"
        if self.running_pids():
            return None
        return f"no program started on the desktop runs; the last {self.programs[-1].ended()}"

    def stop_programs(self):
        """Ends every program still running on the desktop and waits until
        its windows are gone, so that the desktop is as new for the next."""
        for program in self.programs:
            if program.process.poll() is None:
                program.process.kill()
                program.process.wait()
            wait_until(lambda: not self.windows_of(program.pid), what=f"the windows of {program.argv[0]} to go")
        self.programs.clear()

    def input(self):
        """This desktop's XTest client."""
        if self._input is None:
            self._input = XTestInput(self._display.new_display_var, self._key_gap_s)
        return self._input

    def pace_keys(self, gap_s):
        """Sends each key press's events gap_s apart from now on, as a
        person's fingers do, where something reads the keys between them
        (a screen reader), instead of as fast as the server takes them."""
        self._key_gap_s = gap_s
        if self._input is not None:
            self._input.key_gap_s = gap_s

    # --- the calls both desktops answer, on their windows() -----------------
    def wait_window(self, title_regex, timeout=WAIT_TIMEOUT):
        """Waits for exactly one visible window titled title_regex and returns it."""
        try:
            windows = wait_until(lambda: self.windows(title_regex), timeout, f"a window titled {title_regex!r}",
                                 unless=self.nothing_runs)
        except WaitTimeout as timeout_error:
            raise WaitTimeout(f"{timeout_error}; {self._what_is_shown(title_regex)}") from None
        if len(windows) != 1:
            raise AssertionError(f"{len(windows)} windows titled {title_regex!r}")
        return windows[0]

    def wait_no_window(self, title_regex, timeout=WAIT_TIMEOUT):
        wait_until(lambda: not self.windows(title_regex), timeout, f"no window titled {title_regex!r}")

    def key(self, *keys, window=None):
        """Presses keys in turn into window, once it is active, or else into
        the focused window; each is named as xdotool names it (alt+f,
        Return, exclam) or as the character it types (H, !), and pressed
        as on the keyboard's layout, H with Shift (see XTestInput.press).
        Raises ValueError, pressing nothing, for a name that is no key's or
        a key the layout lacks."""
        if window is not None:
            self.activate(window)
        self.input().type_keys(*keys)
        self._pause_to_watch()

    def type_text(self, text, window=None, delay_ms=30):
        """Types text as written, upper case and punctuation included, into
        window, once it is active, or else into the focused window (see
        XTestInput.type_text)."""
        if window is not None:
            self.activate(window)
        self.input().type_text(text, delay_ms)
        self._pause_to_watch()

    def key_held(self, name, until, window=None):
        """Presses the key name (one key, as xdotool names it) in window, once
        it is active, or else in the focused window, and holds it down until
        until() returns, as a person's key stays down a moment; returns what
        until returned."""
        if window is not None:
            self.activate(window)
        held = self.input().hold(name, until)
        self._pause_to_watch()
        return held

    def click_at(self, x, y, repeat=1, delay_ms=10):
        """Moves the pointer to x, y and clicks the left button repeat times
        (see XTestInput.click)."""
        self.input().click(x, y, repeat, delay_ms)
        self._pause_to_watch()

    def _pause_to_watch(self):
        """Gives a person watching time to follow each click and key
        (DESKTOPTESTING_WATCH_PAUSE_MS); no test waits on it."""
        if self._pause:
            time.sleep(self._pause)

    def wait_text(self, region, text, timeout=WAIT_TIMEOUT):
        """Waits until text is shown in region, or in the region that a
        function gives each time (for a window that may yet move or grow),
        and returns where, a Rect."""
        def where():
            return region() if callable(region) else region
        try:
            return wait_until(lambda: ocr.find_text(self, where(), text), timeout, f"{text!r} on the screen",
                              interval=0.2)
        except WaitTimeout as error:
            read = [" ".join(word for word, _ in line) for line in ocr.lines_of_text(self, where())]
            raise WaitTimeout(f"{error}; the screen reads {read}") from None

    def click_text(self, region, text):
        """Clicks the middle of text, once it is shown in region (see wait_text)."""
        self.click_at(*self.wait_text(region, text).middle)

    def set_resources(self, resources):
        """Gives the programs started from now on the resource database
        resources; only an X desktop has one (XDesktop.set_resources)."""
        if resources is not None:
            raise NotImplementedError(f"{type(self).__name__} has no resource database")

    # --- what each desktop answers its own way -----------------------------
    @abc.abstractmethod
    def start(self):
        """Starts the desktop: its server, its window manager or compositor."""

    @abc.abstractmethod
    def stop(self):
        """Ends the programs, the desktop's services and its server."""

    @abc.abstractmethod
    def windows(self, title_regex):
        """The visible top-level windows titled title_regex, top first."""

    @abc.abstractmethod
    def windows_of(self, pid):
        """The visible windows of process pid."""

    @abc.abstractmethod
    def _what_is_shown(self, title_regex):
        """What the screen shows, for the message of a wait for a window."""

    @abc.abstractmethod
    def title(self, window):
        """window's title."""

    @abc.abstractmethod
    def geometry(self, window):
        """Where window is on the screen, a Rect."""

    @abc.abstractmethod
    def close_window(self, window):
        """Closes window as its close control does."""

    @abc.abstractmethod
    def activate(self, window):
        """Brings window to the front and gives it the focus, as a person's
        click on it does."""

    @abc.abstractmethod
    def screenshot(self, path, window=None):
        """Saves window's picture, or the whole screen's, to path (PNG)."""

    @abc.abstractmethod
    def area_rgb(self, region):
        """The pixels of region of the screen now, 8-bit RGB row by row."""

    def known_hang(self, program):
        """Why program, whose window has closed, may not have exited through
        no fault of its own, or None."""
        return None
