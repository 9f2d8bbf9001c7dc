# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""A private X desktop for end-to-end tests.

The X server comes from pyvirtualdisplay (Xvfb on a display it lets the
server choose), the openbox window manager runs on it unless asked not to
(with no bindings of its own: openbox-rc.xml says why), and the programs
under test are started there. The D-Bus session, and with
it the accessibility bus and registry that it starts on demand, belongs to
the whole test process: run_in_private_session() runs the test script
inside one of its own. The accessibility tree is read in this process, as a
screen reader reads it, through pyatspi.

Every wait is bounded. Nothing is left behind: the programs and openbox are
this process's children and stop() ends them, pyvirtualdisplay ends its
Xvfb, and dbus-run-session ends the session bus when the script ends, upon
which the accessibility bus launcher exits with its bus and registry.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, Xatom, display as xdisplay
from Xlib.ext import xtest

# Lines the toolkit itself logs under Xvfb; anything else on a program's
# standard error is the program's own and fails a test. QSpiApplication is
# Qt 6's accessibility bridge, which says so when a screen reader is slow to
# answer for a key press (it then delivers the key all the same).
TOOLKIT_LOG = re.compile(r"^(qt\.[\w.]+: |QXcbConnection: |QStandardPaths: |QSpiApplication::keyEventError )")

OPENBOX_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox-rc.xml")

# Variables of the desktop the tests were started from, which must not reach
# the private one.
FOREIGN_ENVIRONMENT = ("DBUS_", "WAYLAND_", "QT_", "XDG_", "DISPLAY", "AT_SPI")


def run_in_private_session():
    """Runs this script again inside a D-Bus session of its own, with a
    private runtime folder (where the accessibility bus puts its socket), and
    exits with its status; returns at once inside that session."""
    if os.environ.get("DEMOS_PRIVATE_SESSION"):
        return
    env = {key: value for key, value in os.environ.items() if not key.startswith(FOREIGN_ENVIRONMENT)}
    with tempfile.TemporaryDirectory(prefix="demo-session-") as runtime:
        env.update(XDG_RUNTIME_DIR=runtime, DEMOS_PRIVATE_SESSION="1")
        status = subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=env)
    sys.exit(status)


# How long a wait for a state may take before it fails. The waits return as
# soon as the state is reached, so the bound only decides how long a broken
# build takes to fail; it is generous because a busy machine can hold a
# program or the window manager off the processor for seconds.
WAIT_TIMEOUT = 60


class WaitTimeout(AssertionError):
    """A bounded wait ran out."""


def end_process(process):
    """Terminates process, and kills it if it is still there after WAIT_TIMEOUT."""
    process.terminate()
    try:
        process.wait(WAIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def wait_until(condition, timeout=WAIT_TIMEOUT, what="a condition", interval=0.02):
    """Polls condition until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Program:
    """A program started on the desktop, with its standard error kept in a file."""

    def __init__(self, argv, env, stderr_path):
        self.argv = argv
        self.stderr_path = stderr_path
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=stderr)
        self.pid = self.process.pid

    def wait(self, timeout=WAIT_TIMEOUT):
        """Waits for the program to end and returns its exit status."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"{self.argv[0]} still running {timeout} s after its window closed")

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as stderr:
            return stderr.read()

    def own_stderr_lines(self):
        """Lines on standard error that the toolkit did not log."""
        return [line for line in self.stderr().splitlines() if line.strip() and not TOOLKIT_LOG.match(line)]

    def resident_kib(self):
        return resident_kib(self.pid)

    def mapped_files(self):
        """Paths of the files mapped into the program's memory."""
        with open(f"/proc/{self.pid}/maps") as maps:
            fields = (line.split(None, 5) for line in maps)
            return sorted({field[5].strip() for field in fields if len(field) == 6 and field[5].startswith("/")})

    def heap_in_use_kib(self):
        """What the program has allocated and not yet freed, in KiB, read
        with gdb from the allocator's own statistics: AddressSanitizer's
        under the sanitizers, glibc's malloc_info otherwise. Unlike resident
        memory it does not count pages the allocator keeps after they were
        freed, so it grows with a leak and only with a leak."""
        gdb = ["gdb", "-nx", "-q", "-batch", "-p", str(self.pid), "-iex", "set auto-solib-add off"]
        if os.environ.get("DEMOS_SANITIZED"):
            output = subprocess.run(gdb + ["-ex", r"sharedlibrary libasan\.so",
                                           "-ex", "print (unsigned long)__sanitizer_get_current_allocated_bytes()"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                    timeout=WAIT_TIMEOUT).stdout
            found = re.search(r"^\$1 = (\d+)$", output, re.MULTILINE)
            if not found:
                raise AssertionError(f"gdb could not read the heap of {self.argv[0]}: {output}")
            return int(found.group(1)) // 1024
        report = os.path.join(os.path.dirname(self.stderr_path), f"malloc-{self.pid}.xml")
        subprocess.run(gdb + ["-ex", r"sharedlibrary libc\.so", "-ex", f'set $f = (void *)fopen("{report}", "w")',
                              "-ex", "call (int)malloc_info(0, $f)", "-ex", "call (int)fclose($f)"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT)
        with open(report) as xml:
            totals = xml.read().rsplit("</heap>", 1)[-1]
        os.remove(report)
        def size(tag, kind):
            return int(re.search(rf'<{tag} type="{kind}"[^>]* size="(\d+)"', totals).group(1))
        # Arenas' pages, less what is free in them (the top chunk among it), plus big blocks mapped apart.
        in_use = size("system", "current") - size("total", "fast") - size("total", "rest") + size("total", "mmap")
        return in_use // 1024


class XTestInput:
    """Mouse and keyboard input through the XTest extension, for the tests
    and the whole-process benchmark alike. Each event is waited for until
    the server has taken it (xdotool's own repeated clicks can be dropped
    under load)."""

    def __init__(self, display_name):
        self.x = xdisplay.Display(display_name)

    def move(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def click(self, x, y, repeat=1, delay_ms=10):
        """Moves the pointer to x, y and clicks the left button repeat times;
        returns when the first press went out."""
        self.move(x, y)
        started = None
        for click in range(repeat):
            if click and delay_ms:
                time.sleep(delay_ms / 1000)
            started = started or time.monotonic()
            xtest.fake_input(self.x, X.ButtonPress, 1)
            self.x.sync()
            self._wait_pointer_unfrozen()
            xtest.fake_input(self.x, X.ButtonRelease, 1)
            self.x.sync()
        return started

    def key(self, name, modifier=None):
        """Presses and releases the key of keysym name, with modifier held
        if given; returns when the key went out."""
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        held = self.x.keysym_to_keycode(XK.string_to_keysym(modifier)) if modifier else None
        if held:
            xtest.fake_input(self.x, X.KeyPress, held)
        started = time.monotonic()
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        if held:
            xtest.fake_input(self.x, X.KeyRelease, held)
        self.x.sync()
        return started

    def release_all(self):
        """Lets go of every key and mouse button the server holds down, and
        returns their names."""
        held = []
        for index, byte in enumerate(self.x.query_keymap()):
            for bit in range(8):
                if byte & (1 << bit):
                    code = index * 8 + bit
                    held.append(XK.keysym_to_string(self.x.keycode_to_keysym(code, 0)) or f"keycode {code}")
                    xtest.fake_input(self.x, X.KeyRelease, code)
        mask = self.x.screen().root.query_pointer().mask
        for button, bit in ((1, X.Button1Mask), (2, X.Button2Mask), (3, X.Button3Mask)):
            if mask & bit:
                held.append(f"mouse button {button}")
                xtest.fake_input(self.x, X.ButtonRelease, button)
        self.x.sync()
        return held

    def _wait_pointer_unfrozen(self):
        """Waits until the pointer is no longer frozen by a press the server
        has taken, as a person's finger stays down until the window shows
        the press. A window manager that clicks to focus freezes the pointer
        for itself at each press until it lets the press through; a release
        sent meanwhile waits in the server with it, and bursts of such
        clicks were seen lost on a busy machine."""
        root = self.x.screen().root

        def frozen():
            status = root.grab_pointer(False, X.ButtonPressMask, X.GrabModeAsync, X.GrabModeAsync,
                                       X.NONE, X.NONE, X.CurrentTime)
            if status == X.GrabSuccess:  # nothing holds the pointer: the press went to no window
                self.x.ungrab_pointer(X.CurrentTime)
                self.x.sync()
            return status == X.GrabFrozen

        wait_until(lambda: not frozen(), what="the window manager to let a press through", interval=0.001)


def accessibility_bus_address():
    """The address of the session's accessibility bus, which the session bus
    starts on the first request."""
    return subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.PIPE,
                          timeout=WAIT_TIMEOUT, text=True).stdout.strip()


def _snapshot(accessible):
    import pyatspi

    try:
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y, width, height = extents.x, extents.y, extents.width, extents.height
    except NotImplementedError:
        x = y = width = height = 0
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "x": x, "y": y, "width": width, "height": height,
        "states": sorted(pyatspi.stateToString(state) for state in accessible.getState().getStates()),
    }


def resident_kib(pid):
    """Resident memory of process pid, in KiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError(f"no VmRSS for process {pid}")


class PrivateScreen:
    """What the test desktops share: an Xvfb server of their own from
    pyvirtualdisplay, the programs started on them, and XTest input."""

    def __init__(self, width, height):
        self.screen_size = (width, height)
        self.tmpdir = None
        self.env = None
        self.programs = []
        self._launched = 0
        self._display = None
        self._input = None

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
        environment for what runs on the desktop, without the variables of
        the desktop the tests were started from."""
        if not os.environ.get("DEMOS_PRIVATE_SESSION"):
            raise AssertionError("call desktop.run_in_private_session() first")
        from pyvirtualdisplay import Display

        self.tmpdir = tempfile.mkdtemp(prefix=prefix)
        self._display = Display(backend="xvfb", size=size, color_depth=24,
                                extra_args=["-nolisten", "tcp", "-noreset"], manage_global_env=False)
        self._display.start()
        env = {key: value for key, value in os.environ.items() if not key.startswith(FOREIGN_ENVIRONMENT)}
        env.update(XDG_RUNTIME_DIR=os.environ["XDG_RUNTIME_DIR"],
                   DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"])
        return env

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

    def _launch(self, argv, env):
        self._launched += 1
        started = Program(argv, env, os.path.join(self.tmpdir, f"stderr-{self._launched}.txt"))
        self.programs.append(started)
        return started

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
            self._input = XTestInput(self._display.new_display_var)
        return self._input


class Desktop(PrivateScreen):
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
            with open(os.path.join(self.tmpdir, "openbox.log"), "wb") as log:
                self._openbox = subprocess.Popen(["openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG],
                                                 env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                                 stderr=log)
            wait_until(lambda: self._quiet(["wmctrl", "-m"]), what="openbox to manage the screen")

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

    # --- programs ---------------------------------------------------------
    def launch(self, program, *args, env=None, accessible=True):
        program_env = dict(self.env, QT_QPA_PLATFORM="xcb")
        if accessible:
            program_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        program_env.update(env or {})
        return self._launch([program, *args], program_env)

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

    def windows(self, title_regex):
        """Ids of the visible windows whose title matches title_regex."""
        return self._search("--onlyvisible", "--name", title_regex)

    def windows_of(self, pid):
        """Ids of the visible windows of process pid."""
        return self._search("--onlyvisible", "--pid", str(pid))

    def all_windows(self, title_regex):
        """Ids of the windows, mapped or not, whose title matches title_regex."""
        return self._search("--name", title_regex)

    def wait_window(self, title_regex, timeout=WAIT_TIMEOUT):
        """Waits for exactly one visible window titled title_regex and returns its id."""
        try:
            windows = wait_until(lambda: self.windows(title_regex), timeout, f"a window titled {title_regex!r}")
        except WaitTimeout as timeout_error:
            shown = [self.title(window) for window in self.windows(".")]
            visible = self.windows(title_regex)
            unmapped = [window for window in self.all_windows(title_regex) if window not in visible]
            raise WaitTimeout(f"{timeout_error}; the visible windows are titled {shown}, "
                              f"{len(unmapped)} window(s) so titled exist unmapped, and "
                              f"{self.input().release_all() or 'no key or button'} was held down") from None
        if len(windows) != 1:
            raise AssertionError(f"{len(windows)} windows titled {title_regex!r}")
        return windows[0]

    def wait_no_window(self, title_regex, timeout=WAIT_TIMEOUT):
        wait_until(lambda: not self.windows(title_regex), timeout, f"no window titled {title_regex!r}")

    def title(self, window):
        return self.xdotool("getwindowname", window).rstrip("\n")

    def geometry(self, window):
        """(x, y, width, height) of window on the screen."""
        values = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def window_size(self, window):
        return self.geometry(window)[2:]

    def resize_to(self, window, width, height):
        """Asks for a size the window can take and waits until it has it."""
        self.xdotool("windowsize", window, width, height)
        wait_until(lambda: self.window_size(window) == (width, height), what=f"window {window} to be {width}x{height}")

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

    def click_at(self, x, y, repeat=1, delay_ms=10):
        """Moves the pointer to x, y and clicks the left button repeat times
        (see XTestInput.click)."""
        self.input().click(x, y, repeat, delay_ms)

    def click_until_repainted(self, node, watched):
        """Clicks the middle of accessible node once and waits until the
        screen's pixels over accessible watched, and the two lines' height
        below it, have changed."""
        root = self.input().x.screen().root
        area = (watched["x"], watched["y"], watched["width"], watched["height"] * 3)
        before = root.get_image(*area, X.ZPixmap, 0xFFFFFFFF).data
        self.click_at(node["x"] + node["width"] // 2, node["y"] + node["height"] // 2)
        wait_until(lambda: root.get_image(*area, X.ZPixmap, 0xFFFFFFFF).data != before,
                   what=f"a click on {node['name']!r} to repaint {watched['name']!r}", interval=0.001)

    def key(self, *keys, window=None):
        """Types keys (xdotool names, such as alt+f or Return) into the focused window."""
        if window is not None:
            self.activate(window)
        self.xdotool("key", "--delay", 30, *keys)

    def active_window(self):
        """The id of the window the window manager calls active, or None."""
        result = subprocess.run(["xdotool", "getactivewindow"], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT, text=True)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def activate(self, window):
        self.xdotool("windowactivate", window)
        try:
            wait_until(lambda: self.active_window() == window, what=f"window {window} to be active")
        except WaitTimeout as error:
            active = self.active_window()
            shown = [self.title(shown) for shown in self.windows(".")]
            raise WaitTimeout(f"{error}; the active window is {active}, the visible windows are titled {shown}") \
                from None

    def set_resources(self, resources):
        """Gives the programs started from now on the resource database
        resources (a string, as xrdb keeps it on the screen's root window,
        where X11 desktops set Xft.dpi), or none when resources is None."""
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

    def screenshot(self, window, path):
        self.run("import", "-window", str(window), path)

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

    # --- reading the screen ---------------------------------------------
    def _applications(self, name):
        """The accessible applications called name among this desktop's programs."""
        import pyatspi
        from gi.repository import GLib

        # Let the registry's news of applications come and go reach the cache.
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        running = {program.pid for program in self.programs if program.process.poll() is None}
        found = []
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name and application.get_process_id() in running:
                application.clearCache()  # names and states change under us
                found.append(application)
        return found

    def accessible(self, application):
        """The accessible tree of application as a screen reader sees it: a
        flat list of {role, name, x, y, width, height, states} in tree order."""
        import pyatspi

        nodes = []
        for app in self._applications(application):
            nodes.extend(_snapshot(node) for node in pyatspi.findAllDescendants(app, lambda node: True))
        return nodes

    def find_accessible(self, application, role, name=None, timeout=WAIT_TIMEOUT):
        """Waits for a visible accessible of role (and name, a string or a
        compiled regex) and returns it as accessible() lists it."""
        import pyatspi

        def matches(node):
            if node is None or node.getRoleName() != role:
                return False
            if name is not None and not (name.fullmatch(node.name) if hasattr(name, "fullmatch")
                                         else node.name == name):
                return False
            return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0

        def lookup():
            for app in self._applications(application):
                node = pyatspi.findDescendant(app, matches)
                if node is not None:
                    return _snapshot(node)
            return None
        try:
            return wait_until(lookup, timeout, f"a {role} named {name!r} in {application}", interval=0.05)
        except WaitTimeout as error:
            try:
                seen = [(node["role"], node["name"], node["width"]) for node in self.accessible(application)]
            except Exception as reading:  # a program too busy to answer, say
                seen = f"not readable ({reading})"
            raise WaitTimeout(f"{error}; its accessible tree holds {seen}") from None

    def click_accessible(self, node, repeat=1, delay_ms=10):
        self.click_at(node["x"] + node["width"] // 2, node["y"] + node["height"] // 2, repeat, delay_ms)
