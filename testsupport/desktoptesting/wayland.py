# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""WaylandDesktop: a private Wayland desktop for end-to-end tests.

The weston compositor draws (with pixman, no GPU) into a window of an Xvfb
server of its own, with no window manager: weston's X11 backend, because
its headless backend has no input devices, and through this one XTest's
mouse and keyboard reach weston as a seat's. The programs under test get
weston's socket and no X display, so they can only be Wayland clients.

What a person sees is read from the compositor, not from the programs:
weston runs with its debug interfaces (--debug), whose scene graph lists
every window with its title, app id, owner and place on the screen, and
whose screenshooter gives the screen's pixels. Texts are found on those
pixels (ocr), as a person finds a button by its label. Windows are
Window records, as the scene graph shows them."""

import collections
import glob
import os
import re
import shutil
import subprocess
import tempfile

from .geometry import Rect
from .desktop import PrivateDesktop
from .fulldisk import named_if_full
from .waiting import WAIT_TIMEOUT, WaitTimeout, end_process, log_tail, wait_until

# Qt's own title bar and frame, drawn by the program itself on compositors
# that leave decorations to their clients (weston, GNOME): a 30-pixel bar
# with 3-pixel borders, and in the bar's right end an 18-pixel close
# control 8 pixels in from the edge.
TITLE_BAR = 30
BORDER = 3
CLOSE_CONTROL_FROM_RIGHT = 8 + 18 // 2

# A window in the scene graph: its role (xdg_toplevel, xdg_popup), title
# and app id (toplevels only), owner, view (what tells it from the other
# windows while it is shown: its owner and weston's name for its surface
# or view), and the screen area its surface covers, a Rect.
Window = collections.namedtuple("Window", "role title app_id pid view rect")

# weston-debug's scene graph gives each view a line, then the view's own
# lines, its position first. The line has one of two forms:
#   weston 10, 14: View 0 (role xdg_toplevel, PID 33, surface ID 16, top-level window 'T' of A, 0x55ec4a8dff40):
#   weston 16:     View 18-1-1 (role xdg_toplevel, PID 37, 'top-level window 'T' of A'):
# 10's and 14's number counts the views of a layer, and changes as windows
# open above; their surface ID, which its client chose, does not. 16's
# name is the view's own. A window whose program has gone, fading out,
# is shown by a view of no client, PID 0: on 16 with its title and app
# id, so that it would be taken for the next program's. Such views are
# left out.
_VIEW = re.compile(r"^\s*View (?P<name>\S+) \(role (?P<role>[^,]+), PID (?P<pid>\d+), "
                   r"(?:surface ID (?P<surface>\d+), (?P<described>.*), 0x[0-9a-f]+|'(?P<quoted>.*)')\):$")
_VIEW_ROLE = re.compile(r"^\s*View \S+ \(role (?P<role>[^,]+),")
_TOPLEVEL = re.compile(r"^top-level window(?: '(?P<title>.*)')?(?: of (?P<app_id>\S*))?$")
_POSITION = re.compile(r"^\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)$")
WINDOW_ROLES = ("xdg_toplevel", "xdg_popup")


def read_scene_graph(text):
    """The programs' windows and popups in text, weston-debug's scene
    graph, top first, as Window records. A view of a window whose line is
    in a form not known here is an error, which names the line: read as no
    window, it would only end a wait for one with what it did not say."""
    found, view = [], None
    for line in text.splitlines():
        match = _VIEW.match(line)
        if match:
            view = match
            continue
        if line.lstrip().startswith("View "):
            role = _VIEW_ROLE.match(line)
            if not role or role["role"] in WINDOW_ROLES:
                raise AssertionError(f"weston's scene graph names a view in a form not known here: {line.strip()!r}")
        position = _POSITION.match(line)
        if view and position and view["role"] in WINDOW_ROLES and int(view["pid"]):
            described = view["quoted"] if view["surface"] is None else view["described"]
            toplevel = _TOPLEVEL.match(described)
            title, app_id = (toplevel["title"] or "", toplevel["app_id"] or "") if toplevel else ("", "")
            pid = int(view["pid"])
            name = view["name"] if view["surface"] is None else f"surface {view['surface']}"
            x1, y1, x2, y2 = map(int, position.groups())
            found.append(Window(view["role"], title, app_id, pid, (pid, name), Rect(x1, y1, x2 - x1, y2 - y1)))
        view = None
    return found


# Qt 5.15.8's Wayland plugin (and 6.4.2's, whose code is the same) can
# deadlock in its own teardown, after the program's code has returned: the
# destructor of its display stops one event thread while the other waits in
# wl_display_read_events for a read that the main thread prepared for the
# first, which that thread, told to quit, never completes. Seen only on a
# starved processor; no public call of the toolkit avoids it.
WAYLAND_TEARDOWN_RACE = ("the program's window closed and its code returned, but Qt's Wayland plugin "
                         "deadlocked in its own teardown (QWaylandDisplay's destructor)")


def content(window):
    """The area of a toplevel's widgets: its surface less Qt's title bar and frame."""
    x, y, width, height = window.rect
    return Rect(x + BORDER, y + TITLE_BAR, width - 2 * BORDER, height - TITLE_BAR - BORDER)


def placed(window, node):
    """Where accessible node, a widget of toplevel window, is on the screen:
    a Wayland client is not told where its window is, and AT-SPI places
    its widgets within the window's inside (content)."""
    inside = content(window)
    x, y, width, height = node.rect
    return Rect(inside.x + x, inside.y + y, width, height)


class WaylandDesktop(PrivateDesktop):
    qt_platform = "wayland"

    def __init__(self, width=1024, height=640):
        super().__init__(width, height)
        self._weston = None

    # --- life cycle -------------------------------------------------------
    def start(self):
        width, height = self.screen_size
        # Room beside weston's window, for the pointer to enter it from.
        env = self._start_screen("demo-wayland-", (width + 64, height + 64))
        env.update(WAYLAND_DISPLAY=f"wayland-demo-{os.getpid()}")
        self.env = env
        with open(self._log_path(), "wb") as log:
            self._weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}", f"--height={height}",
                 f"--socket={env['WAYLAND_DISPLAY']}", "--idle-time=0", "--no-config", "--debug"],
                env=dict(env, DISPLAY=self._display.new_display_var), stdin=subprocess.DEVNULL,
                stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_until(self._ready, what="weston to show its desktop")
        except WaitTimeout as error:
            raise WaitTimeout(f"{error}; weston's log ends: {log_tail(self._log_path())}") from None
        # The desktop fades in from black at start: wait until the screen is still.
        shots = [os.path.join(self.tmpdir, name) for name in ("still-1.png", "still-2.png")]
        self.screenshot(shots[0])

        def still():
            self.screenshot(shots[1])
            same = subprocess.run(["cmp", "-s", *shots]).returncode == 0
            shutil.move(shots[1], shots[0])
            return same
        wait_until(still, what="weston's desktop to be still", interval=0.1)
        # The pointer starts inside weston's window; it must enter the window
        # for weston to follow it.
        self.input().move(width + 32, height + 32)
        self._pointer_aside()

    def _log_path(self):
        return os.path.join(self.tmpdir, "weston.log")

    def _ready(self):
        if self._weston.poll() is not None:
            raise AssertionError(f"weston ended at start with status {self._weston.returncode}: "
                                 f"{log_tail(self._log_path())}")
        return "panel for output" in self._scene_graph()

    def stop(self):
        if self._weston is not None:
            self.stop_programs()
            end_process(self._weston)
            self._weston = None
        self._stop_screen()

    # --- programs ---------------------------------------------------------
    def known_hang(self, program):
        stacks = subprocess.run(["gdb", "-nx", "-q", "-batch", "-p", str(program.pid), "-ex", "thread apply all bt"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                timeout=WAIT_TIMEOUT).stdout
        stuck = "QWaylandDisplay::~QWaylandDisplay" in stacks and "wl_display_read_events" in stacks
        return WAYLAND_TEARDOWN_RACE if stuck and not self.windows_of(program.pid) else None

    # --- windows, as the compositor shows them ----------------------------
    def _scene_graph(self):
        return subprocess.run(["weston-debug", "scene-graph"], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, timeout=WAIT_TIMEOUT).stdout

    def failure_parts(self, folder):
        def scene_graph():
            with open(os.path.join(folder, "scene-graph.txt"), "w") as text:
                text.write(self._scene_graph())
        return [*super().failure_parts(folder), ("the compositor's windows", scene_graph)]

    def _all_windows(self):
        """The programs' windows and popups on the screen, top first."""
        return read_scene_graph(self._scene_graph())

    def windows(self, title_regex):
        """The toplevels (not popups) whose title matches title_regex."""
        return [window for window in self._all_windows()
                if window.role == "xdg_toplevel" and re.search(title_regex, window.title)]

    def windows_of(self, pid):
        """The windows and popups of process pid."""
        return [window for window in self._all_windows() if window.pid == pid]

    def _what_is_shown(self, title_regex):
        return f"the screen shows {self._all_windows()}"

    def _now(self, window):
        """window as the scene graph shows it now (it may have moved or grown)."""
        for shown in self._all_windows():
            if shown.view == window.view:
                return shown
        raise WaitTimeout(f"{window} is no longer on the screen")

    def title(self, window):
        return self._now(window).title

    def geometry(self, window):
        """Where window's surface is on the screen now, Qt's title bar and frame with it."""
        return self._now(window).rect

    def wait_popup(self, pid, timeout=WAIT_TIMEOUT):
        """Waits for a popup (a menu) of process pid and returns it."""
        return wait_until(lambda: next((window for window in self.windows_of(pid) if window.role == "xdg_popup"),
                                       None), timeout, f"a popup of process {pid}")

    # --- input ------------------------------------------------------------
    def _pointer_aside(self):
        # Out of the way of what the tests read.
        self.input().move(self.screen_size[0] // 2, 4)

    def click_at(self, x, y, repeat=1, delay_ms=10):
        super().click_at(x, y, repeat, delay_ms)
        self._pointer_aside()

    def key(self, *keys, window=None):
        """See PrivateDesktop.key. No chords: weston's X11 backend misses
        the modifier of a chord whose events reach it in one read (Alt+F
        opened counter-demo's menu 2 times in 8 sent at once, 8 in 8 with a
        millisecond between its events), and a pause between them would
        only make that rarer on a busy machine. Menus are opened with the
        mouse here. The Shift that types a capital or a ! is taken (type_text:
        500 shifted characters in a row arrived whole, on two busy cores too)."""
        if any("+" in combination for combination in keys):
            raise NotImplementedError(f"chords such as {keys} are not typed reliably on weston")
        super().key(*keys, window=window)

    def _drawn(self, window):
        """window as the screen shows it, once weston has drawn it there.
        weston lists a window as soon as its program commits a picture of
        it, but gives the pointer's input only to what it has drawn since:
        a click before then reaches what was under the window, and is lost.
        A screenshot is taken of a frame drawn after it was asked for, so
        once weston has taken one, what it listed before is drawn."""
        self.screenshot(os.path.join(self.tmpdir, "drawn.png"))
        return self._now(window)

    def click_accessible(self, node, repeat=1, delay_ms=10, window=None):
        """Clicks the middle of accessible node, a widget of toplevel window
        (see placed), once weston has drawn the window."""
        if window is None:
            raise TypeError("on Wayland, click_accessible needs the node's window: AT-SPI places it within that")
        self.click_at(*placed(self._drawn(window), node).middle, repeat, delay_ms)

    def close_window(self, window):
        """Clicks the close control of toplevel window's title bar, as a
        person closes it, once weston has drawn the window."""
        x, y, width, _ = self._drawn(window).rect
        self.click_at(x + width - CLOSE_CONTROL_FROM_RIGHT, y + TITLE_BAR // 2)

    def activate(self, window):
        """Clicks the middle of window's title bar, as a person brings a
        window to the front, once weston has drawn the window."""
        x, y, width, _ = self._drawn(window).rect
        self.click_at(x + width // 2, y + TITLE_BAR // 2)

    # --- the screen -------------------------------------------------------
    def screenshot(self, path, window=None):
        """Saves the whole screen, as the compositor has composed it, or
        only window (with its title bar and frame), to path (PNG)."""
        with named_if_full("a screenshot", self.tmpdir, os.path.dirname(os.path.abspath(path))):
            if window is not None:
                self.save_area(self.geometry(window), path)
                return
            shots = tempfile.mkdtemp(dir=self.tmpdir)
            subprocess.run(["weston-screenshooter"], env=self.env, cwd=shots, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT)
            shutil.move(glob.glob(os.path.join(shots, "*.png"))[0], path)
            os.rmdir(shots)
            # It exits with 0 after writing a picture cut short; a PNG file ends with its IEND chunk.
            with open(path, "rb") as picture:
                if not picture.read().endswith(b"IEND\xaeB`\x82"):
                    raise AssertionError(f"weston-screenshooter wrote {path} cut short")

    def save_area(self, region, path, *options):
        """Saves region of the screen now to path (PNG, or what convert's
        options make of it)."""
        x, y, width, height = region
        whole = os.path.join(self.tmpdir, "screen.png")
        self.screenshot(whole)
        # Without the screenshot file's dates, so that the same pixels give the same file.
        with named_if_full("a screenshot", self.tmpdir):
            return subprocess.run(["convert", whole, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                                   "-define", "png:exclude-chunks=date,time", *options, path],
                                  check=True, stdout=subprocess.PIPE, timeout=WAIT_TIMEOUT).stdout

    def area_rgb(self, region):
        """The pixels of region of the screen now, 8-bit RGB row by row."""
        return self.save_area(region, "rgb:-", "-depth", "8")
