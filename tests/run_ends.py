# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Ending a test script, or a command run through scripts/tied (as
run-tests runs itself), in any way ends everything it started: no process
of it runs on, nothing of it stays in its TMPDIR, no socket of it stays
behind in /tmp (the session buses') or /tmp/.X11-unix (the X servers'),
and the source tree gains no file. Each case
starts one with a TMPDIR of its own and a marker in its environment, which
everything it starts inherits, waits until it is up (a desktop with the
program on it; a process in a session of its own and a daemon), ends it,
and looks for what is left."""

import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

from desktoptesting.waiting import WAIT_TIMEOUT, WaitTimeout, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
TIED = os.path.join(SOURCE, "scripts", "tied")
SCRIPT = os.path.join(HERE, "run_ends_script.py")
COMMAND = os.path.join(HERE, "run_ends_command.sh")
MARK = "DEMOS_RUN_ENDS_MARK"
# Where the session buses (dbus-daemon's unix:tmpdir=/tmp, whatever
# TMPDIR says) and the X servers put their sockets.
SOCKET_FOLDERS = ("/tmp", "/tmp/.X11-unix")


def marked(mark):
    """{pid: command line} of every process whose environment holds mark."""
    found = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if f"{MARK}={mark}".encode() not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                found[int(entry)] = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue  # gone, or a kernel thread
    return found


def kill_tree(pid):
    """Ends pid as CTest ends a test at its timeout (measured with CMake
    3.25): stopped, each of its descendants killed the same way, then it,
    with SIGKILL, nothing given time to clean up."""
    try:
        os.kill(pid, signal.SIGSTOP)
        with open(f"/proc/{pid}/task/{pid}/children") as children:
            for child in children.read().split():
                kill_tree(int(child))
        os.kill(pid, signal.SIGKILL)
    except (ProcessLookupError, FileNotFoundError):
        pass


def sockets():
    """The sockets in SOCKET_FOLDERS."""
    found = set()
    for folder in SOCKET_FOLDERS:
        try:
            names = os.listdir(folder)
        except FileNotFoundError:
            continue
        for name in names:
            try:
                if stat.S_ISSOCK(os.lstat(os.path.join(folder, name)).st_mode):
                    found.add(os.path.join(folder, name))
            except FileNotFoundError:
                pass
    return found


def stale(paths):
    """The sockets among paths that are still there, and that no one listens on."""
    with open("/proc/net/unix") as table:
        listened = {line.split()[-1] for line in table.readlines()[1:] if len(line.split()) == 8}
    return (paths & sockets()) - listened


def untracked_files():
    """The source tree's files outside version control, ignored ones too,
    each one; but the build trees' in build/."""
    status = subprocess.run(["git", "-C", SOURCE, "status", "--porcelain", "--ignored", "--untracked-files=all",
                             "--", ".", ":(exclude)build"], check=True, stdout=subprocess.PIPE, text=True,
                            timeout=WAIT_TIMEOUT).stdout
    return {line for line in status.splitlines() if line.startswith(("??", "!!"))}


def default_signals():
    # What a terminal's processes have; a test runner may pass on SIGINT ignored.
    for signo in (signal.SIGINT, signal.SIGHUP, signal.SIGTERM):
        signal.signal(signo, signal.SIG_DFL)


class RunEndsTest(unittest.TestCase):
    # What runs, the signal that ends it, and to what it is sent: the
    # process, its process group (as a terminal's Ctrl-C and hangup reach
    # it), or every process of its tree (as CTest's timeout).
    CASES = {
        "a test script, SIGTERM": ("script", signal.SIGTERM, "process"),
        "a test script, SIGKILL": ("script", signal.SIGKILL, "process"),
        "a test script, SIGHUP to its group: its terminal closed": ("script", signal.SIGHUP, "group"),
        "a test script, SIGINT to its group: Ctrl-C": ("script", signal.SIGINT, "group"),
        "a test script, CTest's timeout": ("script", signal.SIGKILL, "tree"),
        "a test script with Orca, SIGKILL": ("spoken", signal.SIGKILL, "process"),
        "CTest running a test script, SIGTERM": ("ctest", signal.SIGTERM, "process"),
        "CTest running a test script, SIGKILL": ("ctest", signal.SIGKILL, "process"),
        "a tied command, SIGTERM": ("tied", signal.SIGTERM, "process"),
        "a tied command, SIGKILL": ("tied", signal.SIGKILL, "process"),
        "a tied command, SIGHUP to its group": ("tied", signal.SIGHUP, "group"),
        "a tied command, SIGINT to its group": ("tied", signal.SIGINT, "group"),
        "a command tied by the reaper, SIGTERM": ("reaper", signal.SIGTERM, "process"),
        "a command tied by the reaper, SIGKILL to its group": ("reaper", signal.SIGKILL, "group"),
    }

    def ctest_folder(self, folder, ready):
        """A CTest folder in folder holding one test, the script started as
        the build starts its test scripts."""
        tests = os.path.join(folder, "ctest")
        os.mkdir(tests)
        launcher = [os.environ["DEMO_SETPRIV"], "--pdeathsig", "TERM", "--"] if os.environ.get("DEMO_SETPRIV") else []
        command = " ".join(f"[==[{argument}]==]" for argument in [*launcher, sys.executable, SCRIPT, ready])
        with open(os.path.join(tests, "CTestTestfile.cmake"), "w") as testfile:
            testfile.write(f"add_test(script {command})\n")
        return tests

    def start(self, what, folder, env):
        """Starts what, with its state files in folder, and returns it once it is up."""
        ready, cleaned = os.path.join(folder, "ready"), os.path.join(folder, "cleaned")
        argv = {
            "script": [sys.executable, SCRIPT, ready],
            "spoken": [sys.executable, SCRIPT, ready, "--spoken"],
            "tied": [TIED, "--private-tmp", env["TMPDIR"], "--", COMMAND, ready, cleaned],
            "reaper": [TIED, "--no-namespace", "--private-tmp", env["TMPDIR"], "--", COMMAND, ready, cleaned],
            "ctest": ["sh", "-c", 'cd "$1" && exec ctest', "sh", self.ctest_folder(folder, ready)],
        }[what]
        output = open(os.path.join(folder, "output.txt"), "w+")
        self.addCleanup(output.close)
        # A session of its own: a group to signal, and away from this test's.
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=True, preexec_fn=default_signals)
        self.addCleanup(process.wait)
        try:
            wait_until(lambda: os.path.exists(ready) or process.poll() is not None, 2 * WAIT_TIMEOUT,
                       f"{what} to be up")
        finally:
            output.seek(0)
        if not os.path.exists(ready):
            self.fail(f"{what} ended at start with status {process.returncode}: {output.read()}")
        return process, output

    def end_what_is_left(self, mark):
        """Kills what a failing case left running: it is this test's."""
        for pid in marked(mark):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def test_ending_ends_everything(self):
        for case, (what, signo, to) in self.CASES.items():
            with self.subTest(case):
                folder = tempfile.mkdtemp(prefix="demo-run-ends-")
                self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
                tmpdir = os.path.join(folder, "tmp")
                os.mkdir(tmpdir)
                mark = uuid.uuid4().hex
                self.addCleanup(self.end_what_is_left, mark)
                # Other runs' buses and X servers may come and go meanwhile:
                # only a new socket can be this one's.
                sockets_before, files_before = sockets(), untracked_files()
                process, output = self.start(what, folder, dict(os.environ, TMPDIR=tmpdir, **{MARK: mark}))
                self.assertTrue(marked(mark), "the marker reaches none of its processes")
                if to == "tree":
                    kill_tree(process.pid)
                else:
                    (os.killpg if to == "group" else os.kill)(process.pid, signo)
                try:
                    wait_until(lambda: not marked(mark), WAIT_TIMEOUT, "no process of the run")
                except WaitTimeout as error:
                    left = marked(mark)
                    self.end_what_is_left(mark)
                    self.fail(f"{error}; still running: {left}")
                finally:
                    process.wait()
                self.assertEqual(os.listdir(tmpdir), [], "left in its TMPDIR")
                self.assertEqual(stale(sockets() - sockets_before), set(), "stale sockets left")
                self.assertEqual(untracked_files() - files_before, set(), "new in the source tree")
                if what in ("tied", "reaper") and signo != signal.SIGKILL:
                    self.assertTrue(os.path.exists(os.path.join(folder, "cleaned")),
                                    f"the command's own cleanup did not run: {output.read()}")


if __name__ == "__main__":
    unittest.main()
