# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What a failing end-to-end test keeps of its desktop, taken the moment
it fails, before its cleanups end the programs: the screen's picture, each
running program's standard error, and what the desktop knows of their
windows (the accessible tree on X, the compositor's windows on Wayland).
They go into a folder of their own under DESKTOPTESTING_FAILURES, which the build
names for each test script (build/PRESET/test-failures/TEST), emptied
when the script next starts, or the command that runs a test module
(python3 -m unittest, pytest); without DESKTOPTESTING_FAILURES nothing is kept.
DESKTOPTESTING_FAILURES may name any folder by hand, so the tests empty only one
that holds their MARK: a missing or empty folder is made theirs and
marked, and any other is refused, untouched."""

import os
import re
import shutil
import sys
import unittest

from .fulldisk import full_disks
from .session import in_private_session


# The file that makes a folder the tests': all in it is what they kept.
MARK = ".kept-by-desktoptesting"
MARK_TEXT = "The end-to-end tests keep their failures here; each run empties this folder first.\n"


def kept_folder():
    """Where this script keeps its failures, or None."""
    return os.environ.get("DESKTOPTESTING_FAILURES") or None


def forget_kept():
    """Empties the script's folder of what its last run kept, when the
    folder is the tests' own, or makes it theirs when it is missing or
    empty; raises ValueError, touching nothing, for any other."""
    folder = kept_folder()
    if not folder or in_private_session():
        return
    named = folder if os.path.isabs(folder) else f"{folder} ({os.path.abspath(folder)})"
    if not os.path.lexists(folder):
        os.makedirs(folder)
    elif not os.path.isdir(folder):
        raise ValueError(f"DESKTOPTESTING_FAILURES is {named}, which is no folder; name a new or empty folder")
    elif not os.path.isfile(os.path.join(folder, MARK)) and os.listdir(folder):
        raise ValueError(f"DESKTOPTESTING_FAILURES is {named}, which the tests did not make ({MARK} is not in it) "
                         f"and which is not empty, so it is left as it is; name a new or empty folder")
    for entry in os.scandir(folder):
        if entry.name == MARK:
            continue
        if entry.is_dir(follow_symlinks=False):
            shutil.rmtree(entry.path)
        else:
            os.unlink(entry.path)
    with open(os.path.join(folder, MARK), "w") as mark:
        mark.write(MARK_TEXT)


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
    try:
        os.makedirs(folder)
    except OSError as error:  # a full disk, say: the failure is still reported, and the next tests run
        sys.stderr.write(f"nothing kept of {name}: {error}\n")
        return None
    problems = []
    for part, take in desktop.failure_parts(folder):
        try:
            take()
        except Exception as error:  # whatever broke the test may break this too
            problems.append(f"{part}: {type(error).__name__}: {error}")
    if problems:
        try:
            with open(os.path.join(folder, "not-kept.txt"), "w") as note:
                note.write("\n".join(problems) + "\n")
        except OSError as error:
            sys.stderr.write(f"{name}: not kept, as {folder}/not-kept.txt could not be written either "
                             f"({error}): " + "; ".join(problems) + "\n")
    return folder


def keep_and_say(test, name, say):
    """Asks test to keep its desktop for the failure name (keep_failure(name))
    and says where it went, a line each call of say."""
    # Before keeping, which a full disk may break.
    for line in full_disks():
        say(f"\n{name}: {line}")
    keep_failure = getattr(test, "keep_failure", None)
    folder = keep_failure(name) if keep_failure else None
    if folder:
        say(f"\n{name} failed: its screen, the programs' standard error and what the "
            f"desktop knew of their windows are kept in {folder}")


class KeepingResult(unittest.TextTestResult):
    """A test result that, on each failure or error, asks the test to keep
    its desktop (keep_failure(name)) and says where it went."""

    def _keep(self, test, name):
        keep_and_say(test, name, self._say)

    def _say(self, line):
        self.stream.writeln(line)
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


class KeepingResultOf:
    """Another runner's result (unittest's own, pytest's), whose failures
    and errors keep the test's desktop too, as KeepingResult's do, saying
    where on standard error; all else is the result's own."""

    def __init__(self, result):
        self._result = result

    def __getattr__(self, name):
        found = getattr(self._result, name)
        if name != "addSubTest":
            return found

        def add_sub_test(test, subtest, err):
            if err is not None:
                self._keep(test, subtest.id())
            found(test, subtest, err)
        return add_sub_test

    def _keep(self, test, name):
        keep_and_say(test, name, lambda line: print(line, file=sys.stderr, flush=True))

    def addFailure(self, test, err):
        self._keep(test, test.id())
        self._result.addFailure(test, err)

    def addError(self, test, err):
        self._keep(test, test.id())
        self._result.addError(test, err)
