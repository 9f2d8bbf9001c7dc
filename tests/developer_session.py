# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The end-to-end tests run from a developer's own session: a home with
their settings in it, and their own screen reader running. Each row first
shows that its home or process does change what a program or tool does
outside the tests, then runs click-demo's end-to-end and spoken tests from
that session, which must pass as from an empty one, and leave the
developer's own processes running."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from desktoptesting.session import desktop_environment, run_in_private_session
from desktoptesting.waiting import wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
CLICK_DEMO_TESTS = os.path.join(HERE, "..", "click-demo", "tests")
# Every check of one start, and Orca reading the message box.
TESTS_RUN = ((os.path.join(CLICK_DEMO_TESTS, "e2e_click_demo.py"), "ClickDemoTest"),
             (os.path.join(CLICK_DEMO_TESTS, "spoken_click_demo.py"),))

QT_DEBUG_OUTPUT = "[Rules]\n*.debug=true\n"
# Every font asked for is DejaVu Sans Mono first, which the system has.
MONOSPACE_FIRST = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>
</fontconfig>
"""


def kept_apart(env, case, script):
    """env, with DESKTOPTESTING_FAILURES, where set, at a folder of its own for the
    case and script: each script empties its folder when it starts, so in
    one they shared the next script's start would empty what a failure kept."""
    if not env.get("DESKTOPTESTING_FAILURES"):
        return env
    name = re.sub(r"[^\w.-]+", "_", f"{case} {os.path.basename(script)}")
    return dict(env, DESKTOPTESTING_FAILURES=os.path.join(env["DESKTOPTESTING_FAILURES"], name))


def default_font(env):
    """The font fontconfig gives for the default sans-serif under env."""
    return subprocess.run(["fc-match", "--format=%{family}", "sans-serif"], env=env, check=True,
                          stdout=subprocess.PIPE, text=True, timeout=60).stdout


def font_on_test_desktop(env):
    """default_font() for what the tests start, in a session made from env."""
    return subprocess.run([sys.executable, __file__, "--font-on-test-desktop"], env=env, check=True,
                          stdout=subprocess.PIPE, text=True, timeout=120).stdout


class DeveloperSessionTest(unittest.TestCase):
    # Files of the developer's home, and whether their own Orca runs.
    SESSIONS = {
        "Qt's debug output turned on in their logging file": (
            {".config/QtProject/qtlogging.ini": QT_DEBUG_OUTPUT}, False),
        "another default font in their fontconfig": ({".config/fontconfig/fonts.conf": MONOSPACE_FIRST}, False),
        "their own Orca running": ({}, True),
        "all of these at once": ({".config/QtProject/qtlogging.ini": QT_DEBUG_OUTPUT,
                                  ".config/fontconfig/fonts.conf": MONOSPACE_FIRST}, True),
    }

    def developer_session(self, files):
        """The environment of a developer whose home holds files, with
        XDG_CONFIG_HOME set, as desktops set it."""
        home = tempfile.mkdtemp(prefix="demo-developer-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(home, path)), exist_ok=True)
            with open(os.path.join(home, path), "w") as file:
                file.write(text)
        return dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))

    def own_orca(self, env):
        """A process named orca of this user, as Orca's launcher looks for
        one, left running until the test ends."""
        folder = tempfile.mkdtemp(prefix="demo-own-orca-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        orca = shutil.copy("/bin/sleep", os.path.join(folder, "orca"))
        process = subprocess.Popen([orca, "3600"], env=env)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE, text=True)
        self.assertIn(str(process.pid), found.stdout.split(), "pgrep does not find the developer's Orca")
        return process

    def assert_qt_debug_output(self, env):
        """Checks that a default Qt program started under env writes debug
        output: a line of type debug, which the toolkit writes none of by
        default."""
        with tempfile.NamedTemporaryFile(prefix="demo-floor-", suffix=".txt") as stderr:
            floor = subprocess.Popen([os.environ["DESKTOPTESTING_TOOLKIT_FLOOR"]], stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=stderr,
                                     env=dict(env, QT_QPA_PLATFORM="offscreen",
                                              QT_MESSAGE_PATTERN="%{type} %{category}: %{message}"))
            try:
                def written():
                    with open(stderr.name, "rb") as lines:
                        return b"\n" + lines.read()
                wait_until(lambda: b"\ndebug " in written(),
                           what="a default Qt program's debug output under the developer's logging file")
            finally:
                floor.kill()
                floor.wait()

    def assert_home_bites(self, files, env):
        """Checks that the home's files do change a program or tool outside
        the tests, so that a row's passing means the tests keep them out."""
        if ".config/QtProject/qtlogging.ini" in files:
            self.assert_qt_debug_output(env)
        if ".config/fontconfig/fonts.conf" in files:
            self.assertEqual(default_font(env), "DejaVu Sans Mono", "the fontconfig file changes no font")

    def test_tests_pass_from_developer_session(self):
        system_font = default_font(self.developer_session({}))
        for case, (files, orca_running) in self.SESSIONS.items():
            with self.subTest(case):
                env = self.developer_session(files)
                self.assert_home_bites(files, env)
                own_orca = self.own_orca(env) if orca_running else None
                self.assertEqual(font_on_test_desktop(env), system_font, "the developer's fonts reach the tests")
                for script, *classes in TESTS_RUN:
                    run = subprocess.run([sys.executable, script, *classes], env=kept_apart(env, case, script),
                                         stdin=subprocess.DEVNULL,
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
                    self.assertEqual(run.returncode, 0, f"{os.path.basename(script)} failed:\n{run.stdout}")
                    # How its Orca ran, said here too (screenreader.py).
                    for line in run.stdout.splitlines():
                        if line.startswith("screenreader:"):
                            print(f"{case}: {line}", file=sys.stderr, flush=True)
                if own_orca:
                    self.assertIsNone(own_orca.poll(), "the developer's Orca was ended")


if __name__ == "__main__":
    if sys.argv[1:] == ["--font-on-test-desktop"]:
        run_in_private_session()
        print(default_font(desktop_environment()), end="")
    else:
        unittest.main()
