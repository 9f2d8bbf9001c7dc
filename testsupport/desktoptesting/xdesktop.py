# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""XDesktop: a private X11 desktop for end-to-end tests.

The X server comes from pyvirtualdisplay (Xvfb on a display it lets the
server choose), the openbox window manager runs on it unless asked not to
(with no bindings of its own: openbox-rc.xml says why), and the programs
under test are started there, offered to screen readers. Windows are X
window ids. Nothing is left behind: the programs and openbox are this
process's children and stop() ends them, and pyvirtualdisplay ends its
Xvfb."""

import os
import re
import subprocess

from Xlib import X, Xatom
from Xlib.error import BadWindow

from .accessibility import Role
from .geometry import Rect
from .desktop import PrivateDesktop
from .fulldisk import named_if_full
from .session import accessibility_bus_address
from .waiting import WAIT_TIMEOUT, WaitTimeout, end_process, log_tail, wait_until

OPENBOX_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox-rc.xml")


class XDesktop(PrivateDesktop):
    qt_platform = "xcb"

    def __init__(self, width=1280, height=800, window_manager=True):
        super().__init__(width, height)
        self.window_manager = window_manager
        self._openbox = None

    # --- life cycle -------------------------------------------------------
    def start(self):
        env = self._start_screen("demo-desktop-", self.screen_size)
        env.update(DISPLAY=self._display.new_display_var)
        self.env = env
        self._publish_accessibility_bus()
        if self.window_manager:
            log_path = os.path.join(self.tmpdir, "openbox.log")
            with open(log_path, "wb") as log:
                self._openbox = subprocess.Popen(["openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG],
                                                 env=env, stdin=subprocess.DEVNULL, stdout=log,
                                                 stderr=subprocess.STDOUT)

            def managing():
                if self._openbox.poll() is not None:
                    raise AssertionError(f"openbox ended at start with status {self._openbox.returncode}: "
                                         f"{log_tail(log_path)}")
                return self._quiet(["wmctrl", "-m"])
            try:
                wait_until(managing, what="openbox to manage the screen")
            except WaitTimeout as error:
                raise WaitTimeout(f"{error}; openbox's log ends: {log_tail(log_path)}") from None

    def _publish_accessibility_bus(self):
        """Puts the session's accessibility bus address on the screen's root
        window, as the bus launcher does for the display it starts on: Qt 5
        finds the bus there at once, while through the session bus it asks
        the registry before it is connected and then never registers."""
        address = accessibility_bus_address()
        x_display = self.input().x
        x_display.screen().root.change_property(x_display.intern_atom("AT_SPI_BUS"), Xatom.STRING, 8,
                                                address.encode())
        x_display.sync()

    def stop(self):
        self.stop_programs()
        if self._openbox is not None:
            end_process(self._openbox)
            self._openbox = None
        self._stop_screen()

    # --- tools ------------------------------------------------------------
    def _quiet(self, argv):
        return subprocess.run(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=WAIT_TIMEOUT).returncode == 0

    def run(self, *argv):
        """Runs a tool on this desktop and returns its standard output."""
        return subprocess.run(argv, env=self.env, check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT, text=True).stdout

    def xdotool(self, *args):
        return self.run("xdotool", *map(str, args))

    def _search(self, *criteria):
        result = subprocess.run(["xdotool", "search", *criteria], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT, text=True)
        return [int(line) for line in result.stdout.split()]

    # --- windows ----------------------------------------------------------
    def _name(self, window):
        """window's title, as xdotool getwindowname reads it (the UTF-8
        _NET_WM_NAME, else the legacy WM_NAME), or None once it is gone."""
        x_display = self.input().x
        resource = x_display.create_resource_object("window", window)
        try:
            name = resource.get_full_property(x_display.intern_atom("_NET_WM_NAME"),
                                              x_display.intern_atom("UTF8_STRING"))
            return name.value.decode("utf-8", "replace") if name else resource.get_wm_name() or ""
        except BadWindow:
            return None

    def _titled(self, windows, title_regex):
        # Matched here, not by xdotool, which matches the legacy WM_NAME:
        # a title outside Latin-1 is there in another encoding. A window
        # may go between the search and the question.
        return [window for window in windows
                if (name := self._name(window)) is not None and re.search(title_regex, name)]

    def windows(self, title_regex):
        """Ids of the visible windows whose title matches title_regex."""
        return self._titled(self._search("--onlyvisible", "--name", "."), title_regex)

    def windows_of(self, pid):
        """Ids of the visible windows of process pid."""
        return self._search("--onlyvisible", "--pid", str(pid))

    def all_windows(self, title_regex):
        """Ids of the windows, mapped or not, whose title matches title_regex."""
        return self._titled(self._search("--name", "."), title_regex)

    def _what_is_shown(self, title_regex):
        shown = [self.title(window) for window in self.windows(".")]
        visible = self.windows(title_regex)
        unmapped = [window for window in self.all_windows(title_regex) if window not in visible]
        return (f"the visible windows are titled {shown}, {len(unmapped)} window(s) so titled exist unmapped, "
                f"and {self.input().release_all() or 'no key or button'} was held down")

    def title(self, window):
        name = self._name(window)
        if name is None:
            raise LookupError(f"window {window} is gone")
        return name

    def geometry(self, window):
        """Where window is on the screen, a Rect."""
        values = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return Rect(*(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")))

    def window_size(self, window):
        return tuple(self.geometry(window)[2:])

    # --- what only X does: ask the window manager, and wait for nothing ----
    def ask_size(self, window, width, height):
        """Asks the window manager to size window so, as a program or a
        person's drag may, without waiting: the window may refuse it."""
        self.xdotool("windowsize", window, width, height)

    def ask_activation(self, window):
        """Asks the window manager to activate window, without waiting."""
        self.xdotool("windowactivate", window)

    def resize_to(self, window, width, height, application=None):
        """Asks for a size the window can take and waits until it has it,
        and, given the application (its name for screen readers), until
        the program says its frame has that size too: the X server answers
        with the new size before the program has laid its widgets out for
        it, and a test that read them then read some at the old size."""
        self.ask_size(window, width, height)
        wait_until(lambda: self.window_size(window) == (width, height), what=f"window {window} to be {width}x{height}")
        if application is not None:
            wait_until(lambda: any(node.role == Role.FRAME and node.rect[2:] == (width, height)
                                   for node in self.accessible(application)),
                       what=f"{application} to lay out its frame at {width}x{height}")

    def move_to(self, window, x, y):
        """Moves window and waits until it has moved. The window manager
        handles requests in order, so a resize asked for before has then been
        handled too, or refused."""
        before = self.geometry(window)[:2]
        self.xdotool("windowmove", window, x, y)
        wait_until(lambda: self.geometry(window)[:2] != before, what=f"window {window} to move")

    def close_window(self, window):
        """Asks the window manager to close window, as its close control does."""
        self.run("wmctrl", "-i", "-c", hex(window))

    def active_window(self):
        """The id of the window the window manager calls active, or None."""
        result = subprocess.run(["xdotool", "getactivewindow"], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT, text=True)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def activate(self, window):
        self.ask_activation(window)
        try:
            wait_until(lambda: self.active_window() == window, what=f"window {window} to be active")
        except WaitTimeout as error:
            active = self.active_window()
            shown = [self.title(shown) for shown in self.windows(".")]
            raise WaitTimeout(f"{error}; the active window is {active}, the visible windows are titled {shown}") \
                from None

    def icon_sizes(self, window):
        """The (width, height) of each icon in window's _NET_WM_ICON, in order."""
        x_display = self.input().x
        prop = x_display.create_resource_object("window", window).get_full_property(
            x_display.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
        values, sizes = (list(prop.value) if prop else []), []
        while len(values) >= 2:
            width, height = values[:2]
            sizes.append((width, height))
            values = values[2 + width * height:]
        return sizes

    # --- the desktop's settings -------------------------------------------
    def set_resources(self, resources):
        """Gives the programs started from now on the resource database
        resources (a string, as xrdb keeps it on the screen's root window,
        where X11 desktops set Xft.dpi), or none when resources is None."""
        self.resources = resources
        x_display = self.input().x
        root, atom = x_display.screen().root, x_display.intern_atom("RESOURCE_MANAGER")
        root.delete_property(atom)
        if resources is not None:
            # In pieces: without BIG-REQUESTS a request holds at most 256 KiB.
            data = resources.encode()
            root.change_property(atom, Xatom.STRING, 8, data[:1 << 16])
            for offset in range(1 << 16, len(data), 1 << 16):
                root.change_property(atom, Xatom.STRING, 8, data[offset:offset + (1 << 16)], X.PropModeAppend)
        x_display.sync()

    def set_keyboard_layout(self, layout):
        """Makes the keyboard type in layout (an XKB layout: us, de, ara),
        as a user's desktop does for a language; programs started from
        then on take it. Keys are named as that layout's keysyms
        (alt+Arabic_meem)."""
        self.run("setxkbmap", "-layout", layout)
        # The input's connection maps keysyms to keys as the server did
        # when it connected.
        if self._input is not None:
            self._input.x.close()
            self._input = None

    # --- reading the screen -----------------------------------------------
    def screenshot(self, path, window=None):
        """Saves window's picture, or the whole screen's, to path (PNG)."""
        with named_if_full("a screenshot", os.path.dirname(os.path.abspath(path))):
            self.run("import", "-window", str(window) if window is not None else "root",
                     "-define", "png:exclude-chunks=date,time", path)

    def area_rgb(self, region):
        """The pixels of region of the screen now, 8-bit RGB row by row."""
        data = self.pixels(region)
        return bytes(data[i + channel] for i in range(0, len(data), 4) for channel in (2, 1, 0))

    def pixels(self, region, window=None):
        """The raw 32-bit pixels of region of the screen now, or of window
        (an X window id, region then inside it), row by row."""
        x_display = self.input().x
        drawable = x_display.screen().root if window is None else x_display.create_resource_object("window", window)
        return drawable.get_image(*region, X.ZPixmap, 0xFFFFFFFF).data

    def _window_at(self, x, y):
        """The innermost window shown at x, y of the screen, an id, or None
        when a window went while it was looked for."""
        x_display = self.input().x
        root = window = x_display.screen().root
        while True:
            try:
                child = window.translate_coords(root, round(x), round(y)).child
            except BadWindow:
                return None
            if not child:
                return window.id
            window = child

    def click_accessible(self, node, repeat=1, delay_ms=10, window=None):
        """Clicks the middle of accessible node, once the window shown there
        is one of the running programs'. The program tells where its widget
        is, and the X server sends the click to the window that is there:
        a click sent before the two agree (a window not yet mapped, or not
        yet placed where the program says) goes to another window, and the
        test would wait for what it cannot bring. window, the node's
        window, is for WaylandDesktop's call alike: on X, AT-SPI's places
        are the screen's."""
        x, y = map(round, node.rect.middle)

        def programs_window_there():
            shown = self._window_at(x, y)
            return any(shown in self.windows_of(pid) for pid in self.running_pids())
        try:
            wait_until(programs_window_there, what=f"a window of the program at {node.name!r}, {x}, {y}")
        except WaitTimeout as error:
            shown = self._window_at(x, y)
            there = f"window {shown} ({self._name(shown)!r}) is there" if shown else "the window there went"
            programs = [(self._name(window), tuple(self.geometry(window)))
                        for pid in self.running_pids() for window in self.windows_of(pid)]
            raise WaitTimeout(f"{error}; {there}, and the programs' visible windows, titled and placed, "
                              f"are {programs}") from None
        self.click_at(x, y, repeat, delay_ms)

    def click_until_repainted(self, node, watched):
        """Clicks the middle of accessible node once and waits until the
        screen's pixels over accessible watched, and the two lines' height
        below it, have changed."""
        region = watched.rect._replace(height=watched.rect.height * 3)
        before = self.pixels(region)
        self.click_at(*node.rect.middle)
        wait_until(lambda: self.pixels(region) != before,
                   what=f"a click on {node.name!r} to repaint {watched.name!r}", interval=0.001)
