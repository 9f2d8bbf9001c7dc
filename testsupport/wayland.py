# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""A private Wayland desktop for end-to-end tests.

The weston compositor draws (with pixman, no GPU) into a window of an Xvfb
server of its own, with no window manager: weston's X11 backend, because
its headless backend has no input devices, and through this one XTest's
mouse and keyboard reach weston as a seat's. The programs under test get
weston's socket and no X display, so they can only be Wayland clients.

What a person sees is read from the compositor, not from the programs:
weston runs with its debug interfaces (--debug), whose scene graph lists
every window with its title, app id, owner and place on the screen, and
whose screenshooter gives the screen's pixels. Texts are found on those
pixels with tesseract, as a person finds a button by its label."""

import collections
import glob
import os
import re
import shutil
import subprocess
import tempfile

from desktop import WAIT_TIMEOUT, PrivateScreen, end_process, wait_until

# Qt's own title bar and frame, drawn by the program itself on compositors
# that leave decorations to their clients (weston, GNOME): a 30-pixel bar
# with 3-pixel borders, and in the bar's right end an 18-pixel close
# control 8 pixels in from the edge.
TITLE_BAR = 30
BORDER = 3
CLOSE_CONTROL_FROM_RIGHT = 8 + 18 // 2

# A window in the scene graph: its role (xdg_toplevel, xdg_popup), title
# and app id (toplevels only), owner, and the screen area its surface covers.
Window = collections.namedtuple("Window", "role title app_id pid x y width height")

_VIEW = re.compile(r"^\s*View \d+ \(role (?P<role>[\w-]+), PID (?P<pid>\d+), surface ID \d+, (?P<description>.*), 0x[0-9a-f]+\):$")
_TOPLEVEL = re.compile(r"^top-level window(?: '(?P<title>.*)')?(?: of (?P<app_id>\S*))?$")
_POSITION = re.compile(r"^\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)$")


def area(window):
    """The screen area a window's surface covers."""
    return window.x, window.y, window.width, window.height


def middle(region):
    x, y, width, height = region
    return x + width // 2, y + height // 2


def content(window):
    """The area of a toplevel's widgets: its surface less Qt's title bar and frame."""
    return (window.x + BORDER, window.y + TITLE_BAR, window.width - 2 * BORDER, window.height - TITLE_BAR - BORDER)


def close_control(window):
    """Where the close control of a toplevel's title bar is."""
    return window.x + window.width - CLOSE_CONTROL_FROM_RIGHT, window.y + TITLE_BAR // 2


class WaylandDesktop(PrivateScreen):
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
        with open(os.path.join(self.tmpdir, "weston.log"), "wb") as log:
            self._weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}", f"--height={height}",
                 f"--socket={env['WAYLAND_DISPLAY']}", "--idle-time=0", "--no-config", "--debug"],
                env=dict(env, DISPLAY=self._display.new_display_var), stdin=subprocess.DEVNULL,
                stdout=log, stderr=subprocess.STDOUT)
        wait_until(self._ready, what="weston to show its desktop")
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
        self.input().move(width // 2, 4)

    def _ready(self):
        if self._weston.poll() is not None:
            raise AssertionError(f"weston ended at start with status {self._weston.returncode}: {self.weston_log()}")
        return "panel for output" in self._scene_graph()

    def weston_log(self):
        with open(os.path.join(self.tmpdir, "weston.log"), errors="replace") as log:
            return log.read()

    def stop(self):
        if self._weston is not None:
            self.stop_programs()
            end_process(self._weston)
            self._weston = None
        self._stop_screen()

    # --- programs ---------------------------------------------------------
    def launch(self, program, *args, env=None):
        return self._launch([program, *args], {**self.env, "QT_QPA_PLATFORM": "wayland", **(env or {})})

    # --- what the compositor shows ----------------------------------------
    def _scene_graph(self):
        return subprocess.run(["weston-debug", "scene-graph"], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, timeout=WAIT_TIMEOUT).stdout

    def windows(self):
        """The programs' windows on the screen, top first."""
        found, view = [], None
        for line in self._scene_graph().splitlines():
            match = _VIEW.match(line)
            if match:
                view = match
                continue
            position = _POSITION.match(line)
            if view and position and view["role"] in ("xdg_toplevel", "xdg_popup"):
                toplevel = _TOPLEVEL.match(view["description"])
                x1, y1, x2, y2 = map(int, position.groups())
                title, app_id = (toplevel["title"] or "", toplevel["app_id"] or "") if toplevel else ("", "")
                found.append(Window(view["role"], title, app_id, int(view["pid"]), x1, y1, x2 - x1, y2 - y1))
            view = None
        return found

    def windows_of(self, pid):
        return [window for window in self.windows() if window.pid == pid]

    def toplevels(self, title_regex):
        """The windows (not popups) whose title matches title_regex."""
        return [window for window in self.windows()
                if window.role == "xdg_toplevel" and re.search(title_regex, window.title)]

    def wait_window(self, title_regex, timeout=WAIT_TIMEOUT):
        """Waits for exactly one window titled title_regex and returns it."""
        try:
            windows = wait_until(lambda: self.toplevels(title_regex), timeout, f"a window titled {title_regex!r}")
        except AssertionError as error:
            raise AssertionError(f"{error}; the screen shows {self.windows()}") from None
        if len(windows) != 1:
            raise AssertionError(f"{len(windows)} windows titled {title_regex!r}")
        return windows[0]

    def wait_no_window(self, title_regex, timeout=WAIT_TIMEOUT):
        wait_until(lambda: not self.toplevels(title_regex), timeout, f"no window titled {title_regex!r}")

    def wait_popup(self, pid, timeout=WAIT_TIMEOUT):
        """Waits for a popup (a menu) of process pid and returns it."""
        return wait_until(lambda: next((window for window in self.windows_of(pid) if window.role == "xdg_popup"),
                                       None), timeout, f"a popup of process {pid}")

    def screenshot(self, path):
        """Saves the whole screen, as the compositor has composed it, to path (PNG)."""
        shots = tempfile.mkdtemp(dir=self.tmpdir)
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=shots, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT)
        shutil.move(glob.glob(os.path.join(shots, "*.png"))[0], path)
        os.rmdir(shots)

    def _save_area(self, region, path, *options):
        """Saves region of the screen now to path, with convert's options applied."""
        x, y, width, height = region
        whole = os.path.join(self.tmpdir, "screen.png")
        self.screenshot(whole)
        subprocess.run(["convert", whole, "-crop", f"{width}x{height}+{x}+{y}", "+repage", *options, path],
                       check=True, timeout=WAIT_TIMEOUT)

    def save_window(self, window, path):
        """Saves the picture of window, its title bar and frame with it, to path."""
        # Without the screenshot file's dates, so that the same pixels give the same file.
        self._save_area(area(window), path, "-define", "png:exclude-chunks=date,time")

    def lines_of_text(self, region):
        """The lines of text tesseract reads in region of the screen now:
        a list of lines, each a list of (word, (x, y, width, height))."""
        x, y = region[:2]
        # Grey and twice the size: the size at which the reader read every
        # text of these windows, on Qt 5 and Qt 6 (it misses some smaller,
        # and the whole of some larger).
        image = os.path.join(self.tmpdir, "text.png")
        self._save_area(region, image, "-colorspace", "Gray", "-resize", "200%")
        table = subprocess.run(["tesseract", image, "-", "--psm", "3", "tsv"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, check=True, timeout=WAIT_TIMEOUT).stdout
        lines = collections.OrderedDict()
        for row in table.splitlines()[1:]:
            fields = row.split("\t")
            if len(fields) == 12 and fields[11].strip():
                left, top, word_width, word_height = (int(value) / 2 for value in fields[6:10])
                box = (round(x + left), round(y + top), round(word_width), round(word_height))
                lines.setdefault(tuple(fields[1:5]), []).append((fields[11], box))
        return list(lines.values())

    def find_text(self, region, text):
        """Where text is shown in region now, as (x, y, width, height), or
        None. The text may run over several lines, as a label wraps it."""
        words = text.split()
        read = [word for line in self.lines_of_text(region) for word in line]
        for start in range(len(read) - len(words) + 1):
            if [word for word, _ in read[start:start + len(words)]] == words:
                boxes = [box for _, box in read[start:start + len(words)]]
                left, top = min(box[0] for box in boxes), min(box[1] for box in boxes)
                right = max(box[0] + box[2] for box in boxes)
                bottom = max(box[1] + box[3] for box in boxes)
                return left, top, right - left, bottom - top
        return None

    def wait_text(self, region, text, timeout=WAIT_TIMEOUT):
        """Waits until text is shown in region, or in the region that a
        function gives each time (for a window that may yet move or grow),
        and returns where."""
        def where():
            return region() if callable(region) else region
        try:
            return wait_until(lambda: self.find_text(where(), text), timeout, f"{text!r} on the screen", interval=0.2)
        except AssertionError as error:
            read = [" ".join(word for word, _ in line) for line in self.lines_of_text(where())]
            raise AssertionError(f"{error}; the screen reads {read}") from None

    # --- input ------------------------------------------------------------
    def click_at(self, x, y):
        self.input().click(x, y)
        # Out of the way of what the tests read.
        self.input().move(self.screen_size[0] // 2, 4)

    def close_window(self, window):
        """Clicks the close control of toplevel window's title bar, as a person closes it."""
        self.click_at(*close_control(window))

    def click_text(self, region, text):
        """Clicks the middle of text, once it is shown in region (see wait_text)."""
        self.click_at(*middle(self.wait_text(region, text)))

    def key(self, *keys):
        """Types keys (xdotool names, such as alt+f or Return) into the focused window."""
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], env={"DISPLAY": self._display.new_display_var},
                       check=True, stdout=subprocess.DEVNULL, timeout=WAIT_TIMEOUT)
