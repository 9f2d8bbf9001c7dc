# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""A program under test: started with its standard error kept in a file,
read from /proc while it runs, and its heap read with gdb."""

import functools
import os
import re
import signal
import subprocess

from .waiting import WAIT_TIMEOUT, WaitTimeout

# Lines the toolkit itself logs under Xvfb; anything else on a program's
# standard error is the program's own and fails a test. QSpiApplication is
# Qt's accessibility bridge, which says so when a screen reader is slow to
# answer for a key press (it then delivers the key all the same), or when
# an answer comes for a key it no longer holds ("with no queued key
# called"; seen on two busy cores, a key held down while Orca echoes it).
TOOLKIT_LOG = re.compile(r"^(qt\.[\w.]+: |QXcbConnection: |QStandardPaths: "
                         r"|QSpiApplication::(keyEventError |notifyKeyboardListenerCallback with no queued key))")

# What gdb runs to stop a program's main thread where it waits.
AT_REST = os.path.join(os.path.dirname(__file__), "gdb_at_rest.py")


@functools.lru_cache(maxsize=None)
def _linked_qt_major(path):
    with open(path, "rb") as binary:
        found = set(re.findall(rb"\blibQt([56])(?:Core|Gui|Widgets)\.so\.[56]\b", binary.read()))
    if len(found) != 1:
        raise LookupError(f"{path} links {'no Qt' if not found else 'Qt 5 and Qt 6'} by name; "
                          f"set DESKTOPTESTING_QT_MAJOR to the Qt under test")
    return int(found.pop())


def programs_under_test():
    """The paths DESKTOPTESTING_PROGRAM names, joined by colons."""
    paths = [path for path in os.environ.get("DESKTOPTESTING_PROGRAM", "").split(os.pathsep) if path]
    if not paths:
        raise ValueError("DESKTOPTESTING_PROGRAM is not set: the path of the program under test, "
                         "or the paths of several joined by colons (or name it in the test class's program)")
    return paths


def qt_major(program=None):
    """The major version of the Qt under test, 5 or 6: DESKTOPTESTING_QT_MAJOR where
    set, or else that of the Qt libraries program (by default DESKTOPTESTING_PROGRAM,
    the first of them) names among those it needs to be loaded with."""
    if os.environ.get("DESKTOPTESTING_QT_MAJOR"):
        return int(os.environ["DESKTOPTESTING_QT_MAJOR"])
    return _linked_qt_major(program or programs_under_test()[0])


def memory_kib(pid):
    """Resident, anonymous resident and proportional memory of process pid, in KiB."""
    fields = {}
    for path in (f"/proc/{pid}/status", f"/proc/{pid}/smaps_rollup"):
        with open(path) as lines:
            for line in lines:
                name, _, value = line.partition(":")
                if name in ("VmRSS", "RssAnon", "Pss"):
                    fields[name] = int(value.split()[0])
    return fields["VmRSS"], fields["RssAnon"], fields["Pss"]


def sanitized():
    """Whether the programs under test are built with the sanitizers, from
    DESKTOPTESTING_SANITIZED (the sanitizers' test preset sets it to 1); any value
    but 1, 0 and empty raises ValueError."""
    value = os.environ.get("DESKTOPTESTING_SANITIZED", "")
    if value not in ("", "0", "1"):
        raise ValueError(f"DESKTOPTESTING_SANITIZED={value!r}: 1 when the programs are built with the sanitizers, "
                         f"empty or 0 when not")
    return value == "1"


def heap_in_use_from_malloc_info(report, program="the program"):
    """The bytes in use by a program, from what glibc's malloc_info wrote:
    the arenas' pages, less what is free in them (the top chunk among it),
    plus the big blocks mapped apart. A glibc without fast bins (2.43 and
    later) writes no total of them: none are free there."""
    totals = report.rsplit("</heap>", 1)[-1]

    def size(tag, kind, absent=None):
        found = re.search(rf'<{tag} type="{kind}"[^>]* size="(\d+)"', totals)
        if found:
            return int(found.group(1))
        if absent is None:
            raise AssertionError(f'malloc_info of {program} wrote no <{tag} type="{kind}">: {totals.strip()!r}')
        return absent

    return (size("system", "current") - size("total", "fast", absent=0) - size("total", "rest")
            + size("total", "mmap"))


class Program:
    """A program started on the desktop, with its standard error kept in a file."""

    def __init__(self, argv, env, stderr_path):
        self.argv = argv
        self.stderr_path = stderr_path
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=stderr)
        self.pid = self.process.pid
        # Whether a test failure has said how the program ended, its
        # standard error with it (see ended).
        self.end_reported = False

    def wait(self, timeout=WAIT_TIMEOUT):
        """Waits for the program to end and returns its exit status."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"{self.argv[0]} still running {timeout} s after its window closed")

    def ended(self):
        """None while the program runs; once it has ended, how (its exit
        status, or the signal that ended it) and the end of what it wrote
        to standard error, for the message of a test that needed it running."""
        status = self.process.poll()
        if status is None:
            return None
        if status < 0:
            try:
                how = f"was ended by signal {signal.Signals(-status).name}"
            except ValueError:
                how = f"was ended by signal {-status}"
        else:
            how = f"exited with status {status}"
        lines = self.stderr().splitlines()
        said = "\n".join(lines[-20:]) if any(line.strip() for line in lines) else "(nothing)"
        return f"{self.argv[0]} {how}; its standard error{' ends' if len(lines) > 20 else ''}:\n{said}"

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as stderr:
            return stderr.read()

    def own_stderr_lines(self):
        """Lines on standard error that the toolkit did not log."""
        return [line for line in self.stderr().splitlines() if line.strip() and not TOOLKIT_LOG.match(line)]

    def memory_kib(self):
        """Resident, of it anonymous (private to the process), and
        proportional memory (PSS: shared pages divided among the processes
        sharing them), in KiB."""
        return memory_kib(self.pid)

    def resident_kib(self):
        return self.memory_kib()[0]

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
        freed, so it grows with a leak and only with a leak.

        Qt's pixmap cache is emptied first. Qt caches the pixmaps of the
        icons that every message box takes anew from the style, under keys
        of those icons' own, which no later box asks for: about 13 KiB a box
        on Qt 6.8 and 6.11 (its icon's), 2 KiB on 5.15 and 6.4 (its
        button's), given back only once the cache reaches its limit (10 MiB
        by default). A pixmap that something still holds, a box kept too
        long among them, stays and is counted.

        Both are called with the program's main thread stopped where it
        waits for events or for the X server (gdb_at_rest.py): never inside
        the allocator or the pixmap cache, whose state the calls would break."""
        gdb = ["gdb", "-nx", "-q", "-batch", "-p", str(self.pid), "-iex", "set auto-solib-add off",
               "-ex", r"sharedlibrary libc\.so", "-ex", r"sharedlibrary libQt[56]Gui\.so", "-x", AT_REST,
               "-ex", "python gdb.execute(\"call (void)'QPixmapCache::clear()'()\"); print('pixmap cache emptied')"]

        def run_gdb(*commands):
            output = subprocess.run(gdb + list(commands), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    text=True, timeout=WAIT_TIMEOUT).stdout
            if "pixmap cache emptied" not in output:
                raise AssertionError(f"gdb could not empty Qt's pixmap cache in {self.argv[0]}: {output}")
            return output

        if sanitized():
            output = run_gdb("-ex", r"sharedlibrary libasan\.so",
                             "-ex", "print (unsigned long)__sanitizer_get_current_allocated_bytes()")
            found = re.search(r"^\$1 = (\d+)$", output, re.MULTILINE)
            if not found:
                raise AssertionError(f"gdb could not read the heap of {self.argv[0]}: {output}")
            return int(found.group(1)) // 1024
        report = os.path.join(os.path.dirname(self.stderr_path), f"malloc-{self.pid}.xml")
        run_gdb("-ex", f'set $f = (void *)fopen("{report}", "w")', "-ex", "call (int)malloc_info(0, $f)",
                "-ex", "call (int)fclose($f)")
        with open(report) as xml:
            written = xml.read()
        os.remove(report)
        return heap_in_use_from_malloc_info(written, self.argv[0]) // 1024
