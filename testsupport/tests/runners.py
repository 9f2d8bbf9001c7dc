# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""A test module of the end-to-end helpers (e2e_accessibility.py) run as
people run tests: by python3 -m unittest, by pytest, and as a script
through testcase.main, each making its private session itself, each
honouring the verbosity asked for, each failing when the program under
test cannot start, and each keeping a failing test's desktop."""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
MODULE = "e2e_accessibility"
# A script that runs the module's tests through main, asking for verbosity.
MAIN_VERBOSE = (f"import sys; sys.path.insert(0, {HERE!r}); from {MODULE} import *; "
                "from desktoptesting.testcase import main; main(verbosity=2)")
PYTEST = ["-m", "pytest", "-p", "no:cacheprovider"]

# How each runs: its arguments after the interpreter, and whether it lists
# each test by name (verbose), as unittest and pytest each say it.
RUNS = {
    "unittest": (["-m", "unittest", MODULE], False),
    "unittest -v": (["-m", "unittest", "-v", MODULE], True),
    "the script": ([f"{MODULE}.py"], False),
    "the script -v": ([f"{MODULE}.py", "-v"], True),
    "main(verbosity=2)": (["-c", MAIN_VERBOSE], True),
    "pytest": ([*PYTEST, f"{MODULE}.py"], False),
    "pytest -v": ([*PYTEST, "-v", f"{MODULE}.py"], True),
}

# A test that fails once its desktop is there, and each run of it with the
# name its failure is kept under.
FAILING = '''
from desktoptesting.testcase import ProgramTestCase, main
from desktoptesting.xdesktop import XDesktop


class FailingTest(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = XDesktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.desktop.start()

    def test_fails(self):
        self.fail("as it must")


if __name__ == "__main__":
    main()
'''
FAILING_RUNS = {
    "unittest": (["-m", "unittest", "failing"], "failing.FailingTest.test_fails"),
    "the script": (["failing.py"], "FailingTest.test_fails"),
    "pytest": ([*PYTEST, "failing.py"], "failing.FailingTest.test_fails"),
}


def run(args, program, cwd=HERE, **env):
    env = dict({key: value for key, value in os.environ.items() if key != "DESKTOPTESTING_FAILURES"}, **env)
    env["DESKTOPTESTING_PROGRAM"] = program
    return subprocess.run([sys.executable, *args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)


class RunnersTest(unittest.TestCase):
    def cases(self, runs=RUNS):
        """The runs' arguments and what else each says, each in a subtest of
        its name; pytest's skipped where it is not installed."""
        for name, (args, other) in runs.items():
            with self.subTest(name):
                if "pytest" in args and importlib.util.find_spec("pytest") is None:
                    self.skipTest("pytest is not installed (Debian's python3-pytest)")
                yield args, other

    def test_each_runner_runs_the_tests_as_asked(self):
        for args, verbose in self.cases():
            ran = run(args, os.environ["DESKTOPTESTING_PROGRAM"])
            self.assertEqual(ran.returncode, 0, ran.stdout)
            listed = ("e2e_accessibility.py::AccessibilityTest::test_text_and_value PASSED" in ran.stdout
                      or "test_text_and_value (" in ran.stdout and ") ... ok" in ran.stdout)
            self.assertEqual(listed, verbose, ran.stdout)

    def test_each_runner_fails_when_the_program_cannot_start(self):
        with tempfile.TemporaryDirectory(prefix="demo-runners-") as scratch:
            broken = os.path.join(scratch, "broken")
            with open(broken, "w") as script:
                script.write("#!/bin/sh\necho 'cannot start' >&2\nexit 3\n")
            os.chmod(broken, 0o755)
            for args, _ in self.cases():
                ran = run(args, broken)
                self.assertNotEqual(ran.returncode, 0, ran.stdout)
                self.assertIn("exited with status 3", ran.stdout)
                self.assertIn("cannot start", ran.stdout)

    def test_each_runner_keeps_a_failures_desktop(self):
        with tempfile.TemporaryDirectory(prefix="demo-runners-") as scratch:
            with open(os.path.join(scratch, "failing.py"), "w") as module:
                module.write(FAILING)
            kept = os.path.join(scratch, "kept")
            for args, test in self.cases(FAILING_RUNS):
                ran = run(args, os.environ["DESKTOPTESTING_PROGRAM"], cwd=scratch, DESKTOPTESTING_FAILURES=kept)
                self.assertNotEqual(ran.returncode, 0, ran.stdout)
                self.assertTrue(os.path.isfile(os.path.join(kept, test, "screen.png")), ran.stdout)
                shutil.rmtree(kept)


if __name__ == "__main__":
    unittest.main()
