# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What a failing end-to-end test keeps of its desktop, taken the moment
it fails, before its cleanups end the programs: the screen's picture, each
running program's standard error, and what the desktop knows of their
windows (the accessible tree on X, the compositor's windows on Wayland).
They go into a folder of their own under DEMO_FAILURES, which the build
names for each test script (build/PRESET/test-failures/TEST), emptied
when the script next starts; without DEMO_FAILURES nothing is kept."""

import os
import re
import shutil
import unittest

from .session import in_private_session


def kept_folder():
    """Where this script keeps its failures, or None."""
    return os.environ.get("DEMO_FAILURES") or None


def forget_kept():
    """Empties the script's folder of what its last run kept."""
    folder = kept_folder()
    if folder and not in_private_session():
        shutil.rmtree(folder, ignore_errors=True)


def keep(desktop, name):
    """Keeps desktop's state in a folder for the failure name and returns
    the folder, or None where nothing is kept. A part that cannot be taken
    is noted in the folder's not-kept.txt, and never hides the failure."""
    root = kept_folder()
    if not root or desktop is None or desktop.tmpdir is None:
        return None
    folder = os.path.join(root, re.sub(r"[^\w.=,-]+", "_", name.removeprefix("__main__.")).strip("_")[:150])
    if os.path.isdir(folder):
        return folder
    os.makedirs(folder)
    problems = []
    for part, take in desktop.failure_parts(folder):
        try:
            take()
        except Exception as error:  # whatever broke the test may break this too
            problems.append(f"{part}: {type(error).__name__}: {error}")
    if problems:
        with open(os.path.join(folder, "not-kept.txt"), "w") as note:
            note.write("\n".join(problems) + "\n")
    return folder


class KeepingResult(unittest.TextTestResult):
    """A test result that, on each failure or error, asks the test to keep
    its desktop (keep_failure(name)) and says where it went."""

    def _keep(self, test, name):
        keep_failure = getattr(test, "keep_failure", None)
        folder = keep_failure(name) if keep_failure else None
        if folder:
            self.stream.writeln(f"\n{name} failed: its screen, the programs' standard error and what the "
                                f"desktop knew of their windows are kept in {folder}")
            self.stream.flush()

    def addFailure(self, test, err):
        self._keep(test, test.id())
        super().addFailure(test, err)

    def addError(self, test, err):
        self._keep(test, test.id())
        super().addError(test, err)

    def addSubTest(self, test, subtest, err):
        if err is not None:
            self._keep(test, subtest.id())
        super().addSubTest(test, subtest, err)
