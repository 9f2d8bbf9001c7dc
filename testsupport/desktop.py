"""A private X desktop for end-to-end tests.

Desktop starts an Xvfb server on a free display, the openbox window manager
(unless asked not to), a D-Bus session with the accessibility bus, and the
programs under test.
Every wait is bounded, and stop() ends every process started here, including
those their children left behind (the test process is made a child
subreaper, so orphans are re-parented to it and can be found).
"""

import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.ext import xtest

PR_SET_CHILD_SUBREAPER = 36
A11Y_DUMP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y_dump.py")
# Debian's python3-pyatspi lives with the system interpreter.
SYSTEM_PYTHON = "/usr/bin/python3"

# Lines the toolkit itself logs under Xvfb; anything else on a program's
# standard error is the program's own and fails a test.
TOOLKIT_LOG = re.compile(r"^(qt\.[\w.]+: |QXcbConnection: |QStandardPaths: )")


# How long a wait for a state may take before it fails. The waits return as
# soon as the state is reached, so the bound only decides how long a broken
# build takes to fail; it is generous because a busy machine can hold a
# program or the window manager off the processor for seconds.
WAIT_TIMEOUT = 60


class WaitTimeout(AssertionError):
    """A bounded wait ran out."""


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


def _descendants(root_pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z":
            children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root_pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class Program:
    """A program started on the desktop, with its standard error kept in a file."""

    def __init__(self, desktop, argv, env):
        self.argv = argv
        self.stderr_path = os.path.join(desktop.tmpdir, f"stderr-{len(desktop.programs)}.txt")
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


def resident_kib(pid):
    """Resident memory of process pid, in KiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError(f"no VmRSS for process {pid}")


class Desktop:
    def __init__(self, width=1280, height=800, window_manager=True):
        self.size = (width, height)
        self.window_manager = window_manager
        self.tmpdir = None
        self.env = None
        self.programs = []
        self._helpers = []
        self._xlib = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    # --- life cycle -------------------------------------------------------
    def start(self):
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.tmpdir = tempfile.mkdtemp(prefix="demo-desktop-")
        runtime = os.path.join(self.tmpdir, "runtime")
        os.mkdir(runtime, 0o700)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "WAYLAND_", "QT_", "XDG_", "DISPLAY", "AT_SPI"))}
        env.update(XDG_RUNTIME_DIR=runtime, HOME=env.get("HOME", self.tmpdir))

        read_end, write_end = os.pipe()
        width, height = self.size
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                     "-nolisten", "tcp", "-noreset"], env, pass_fds=(write_end,))
        os.close(write_end)
        display = self._read_line(read_end, "Xvfb to choose a display")
        os.close(read_end)
        env["DISPLAY"] = ":" + display

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                          stdout=subprocess.PIPE)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(bus.stdout.fileno(), "the D-Bus session")
        self.env = env
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)
        # A program that asks for the accessibility bus before the launcher
        # owns its name would have the session bus start a second launcher.
        wait_until(lambda: "boolean true" in self.run(
            "dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"), what="the accessibility bus")
        if self.window_manager:
            self._spawn(["openbox", "--sm-disable"], env)
            wait_until(lambda: self._quiet(["wmctrl", "-m"]), what="openbox to manage the screen")

    def stop(self):
        if self._xlib is not None:
            self._xlib.close()
            self._xlib = None
        for program in self.programs:
            if program.process.poll() is None:
                program.process.kill()
                program.process.wait()
        for helper in reversed(self._helpers):
            if helper.poll() is None:
                helper.terminate()
        deadline = time.monotonic() + 3
        for helper in self._helpers:
            try:
                helper.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                helper.kill()
                helper.wait()
        for sig in (signal.SIGTERM, signal.SIGKILL):
            left = _descendants(os.getpid())
            for pid in left:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            if left:
                time.sleep(0.2)
        self._reap_orphans()
        for helper in self._helpers:
            if helper.stdout:
                helper.stdout.close()
        self._helpers.clear()
        self.programs.clear()
        if self.tmpdir:
            shutil.rmtree(self.tmpdir, ignore_errors=True)
            self.tmpdir = None

    def _reap_orphans(self):
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                return

    def _spawn(self, argv, env, stdout=subprocess.DEVNULL, pass_fds=()):
        log = open(os.path.join(self.tmpdir, os.path.basename(argv[0]) + ".log"), "wb")
        helper = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=stdout,
                                  stderr=log, pass_fds=pass_fds)
        log.close()
        self._helpers.append(helper)
        return helper

    @staticmethod
    def _read_line(fd, what):
        data = b""
        deadline = time.monotonic() + WAIT_TIMEOUT
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise WaitTimeout(f"timed out waiting for {what}")
            chunk = os.read(fd, 256)
            if not chunk:
                raise AssertionError(f"{what} ended early")
            data += chunk
        return data.decode().strip()

    # --- programs ---------------------------------------------------------
    def launch(self, program, *args, env=None, accessible=True):
        program_env = dict(self.env, QT_QPA_PLATFORM="xcb")
        if accessible:
            program_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        program_env.update(env or {})
        started = Program(self, [program, *args], program_env)
        self.programs.append(started)
        return started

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
        windows = wait_until(lambda: self.windows(title_regex), timeout, f"a window titled {title_regex!r}")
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
        """Moves the pointer to x, y and clicks the left button repeat times,
        each click through the XTest extension and waited for until the
        server has taken it (xdotool's own repeated clicks can be dropped
        under load)."""
        x_display = self._x_display()
        xtest.fake_input(x_display, X.MotionNotify, x=x, y=y)
        x_display.sync()
        for click in range(repeat):
            if click and delay_ms:
                time.sleep(delay_ms / 1000)
            xtest.fake_input(x_display, X.ButtonPress, 1)
            x_display.sync()
            self._wait_pointer_unfrozen(x_display)
            xtest.fake_input(x_display, X.ButtonRelease, 1)
            x_display.sync()

    @staticmethod
    def _wait_pointer_unfrozen(x_display):
        """Waits until the pointer is no longer frozen by a press the server
        has taken, as a person's finger stays down until the window shows
        the press. A window manager that clicks to focus freezes the pointer
        for itself at each press until it lets the press through; a release
        sent meanwhile waits in the server with it, and bursts of such
        clicks were seen lost on a busy machine."""
        root = x_display.screen().root

        def frozen():
            status = root.grab_pointer(False, X.ButtonPressMask, X.GrabModeAsync, X.GrabModeAsync,
                                       X.NONE, X.NONE, X.CurrentTime)
            if status == X.GrabSuccess:  # nothing holds the pointer: the press went to no window
                x_display.ungrab_pointer(X.CurrentTime)
                x_display.sync()
            return status == X.GrabFrozen

        wait_until(lambda: not frozen(), what="the window manager to let a press through", interval=0.001)

    def _x_display(self):
        if self._xlib is None:
            self._xlib = xdisplay.Display(self.env["DISPLAY"])
        return self._xlib

    def click_until_repainted(self, node, watched):
        """Clicks the middle of accessible node once and waits until the
        screen's pixels over accessible watched, and the two lines' height
        below it, have changed."""
        root = self._x_display().screen().root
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

    def activate(self, window):
        self.xdotool("windowactivate", window)
        wait_until(lambda: int(self.xdotool("getactivewindow")) == window, what=f"window {window} to be active")

    def screenshot(self, window, path):
        self.run("import", "-window", str(window), path)

    # --- reading the screen ---------------------------------------------
    def accessible(self, application):
        """The accessible tree of application as a screen reader sees it: a
        flat list of {role, name, x, y, width, height, states} in tree order."""
        output = subprocess.run([SYSTEM_PYTHON, A11Y_DUMP, application], env=self.env, check=True,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT, text=True).stdout
        return json.loads(output)

    def find_accessible(self, application, role, name=None, timeout=WAIT_TIMEOUT):
        """Waits for an accessible of role (and name, a string or a compiled regex) and returns it."""
        def matches(node):
            if node["role"] != role or name is None:
                return node["role"] == role
            return name.fullmatch(node["name"]) if hasattr(name, "fullmatch") else node["name"] == name
        def lookup():
            found = [node for node in self.accessible(application) if matches(node) and node["width"] > 0]
            return found[0] if found else None
        return wait_until(lookup, timeout, f"a {role} named {name!r} in {application}", interval=0.1)

    def click_accessible(self, node, repeat=1, delay_ms=10):
        self.click_at(node["x"] + node["width"] // 2, node["y"] + node["height"] // 2, repeat, delay_ms)
