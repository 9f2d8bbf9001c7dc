# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What a test script does at its start with the folder DESKTOPTESTING_FAILURES
names: a folder the tests made is emptied, a missing or empty one is made
theirs, and any other is refused before a test runs, with nothing in it
touched. Each case starts a script of one test through testcase.main, as
the end-to-end scripts start, without a desktop."""

import os
import subprocess
import sys
import tempfile
import unittest

TESTSUPPORT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# What the tests mark their folder with (failures.MARK), as the docs name it.
MARK = ".kept-by-desktoptesting"
SCRIPT = """
import os, unittest
from desktoptesting.testcase import main

class Ran(unittest.TestCase):
    def test_ran(self):
        open(os.environ["RAN"], "w").close()

main()
"""


def files_under(folder):
    """Every path under folder, relative to it, with each file's text."""
    found = {}
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(top, name)
            with_text = open(path).read() if name in files else None
            found[os.path.relpath(path, folder)] = with_text
    return found


class KeptFailuresFolderTest(unittest.TestCase):
    def fresh_scratch(self):
        """A new scratch folder for one case, holding the script."""
        scratch = tempfile.TemporaryDirectory(prefix="demo-kept-failures-")
        self.addCleanup(scratch.cleanup)
        self.scratch = scratch.name
        self.script = os.path.join(self.scratch, "one_test.py")
        with open(self.script, "w") as script:
            script.write(SCRIPT)

    def write(self, path, text=""):
        path = os.path.join(self.scratch, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text)

    def run_script(self, failures, cwd):
        """Runs the script with DESKTOPTESTING_FAILURES=failures from cwd: its status,
        its standard error, and whether its test ran."""
        ran = os.path.join(self.scratch, "ran")
        env = {key: value for key, value in os.environ.items() if not key.startswith("DESKTOPTESTING_")}
        env.update(DESKTOPTESTING_FAILURES=failures, RAN=ran, PYTHONPATH=TESTSUPPORT)
        run = subprocess.run([sys.executable, self.script], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
        return run.returncode, run.stderr, os.path.exists(ran)

    def test_folders_not_made_by_the_tests_are_refused_untouched(self):
        cases = {
            "a folder holding a file of the user's": ("photos", {"photos/holiday.txt": "precious"}),
            "the top of a clone, as .": (".", {"clone/.git/HEAD": "ref: refs/heads/main\n",
                                               "clone/README.md": "readme"}),
            "a file": ("notes.txt", {"notes.txt": "mine"}),
        }
        for case, (named, files) in cases.items():
            with self.subTest(case):
                self.fresh_scratch()
                for path, text in files.items():
                    self.write(path, text)
                cwd = os.path.join(self.scratch, "clone") if named == "." else self.scratch
                os.makedirs(cwd, exist_ok=True)
                before = files_under(self.scratch)
                status, stderr, ran = self.run_script(named, cwd)
                self.assertNotEqual(status, 0, stderr)
                self.assertFalse(ran, "a test ran")
                self.assertEqual(len(stderr.splitlines()), 1, stderr)
                self.assertIn("DESKTOPTESTING_FAILURES", stderr)
                self.assertIn(os.path.abspath(os.path.join(cwd, named)), stderr)
                self.assertEqual(files_under(self.scratch), before)

    def test_folders_of_the_tests_are_emptied_and_marked(self):
        kept = {MARK: "", "Test.test_a/screen.png": "picture", "Test.test_a/click-demo-12.stderr.txt": "",
                "not-kept-by-a-failure.txt": "left by an older run"}
        cases = {
            "a folder the tests made before": ({f"failures/{path}": text for path, text in kept.items()}),
            "a missing folder": {},
            "an empty folder, which the tests take": {"failures": None},
        }
        for case, files in cases.items():
            with self.subTest(case):
                self.fresh_scratch()
                for path, text in files.items():
                    if text is None:
                        os.makedirs(os.path.join(self.scratch, path))
                    else:
                        self.write(path, text)
                status, stderr, ran = self.run_script(os.path.join(self.scratch, "failures"), self.scratch)
                self.assertEqual(status, 0, stderr)
                self.assertTrue(ran, "the test did not run")
                self.assertEqual(sorted(os.listdir(os.path.join(self.scratch, "failures"))), [MARK])


if __name__ == "__main__":
    unittest.main()
