# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Bounded waits for a state. Every wait returns as soon as the state is
reached, so the bound only decides how long a broken build takes to fail;
it is generous because a busy machine can hold a program or the window
manager off the processor for seconds."""

import subprocess
import time

WAIT_TIMEOUT = 60


class WaitTimeout(AssertionError):
    """A bounded wait ran out."""


class WaitAbandoned(AssertionError):
    """A wait ended before its bound: the state can no longer come."""


def wait_until(condition, timeout=WAIT_TIMEOUT, what="a condition", interval=0.02, unless=None):
    """Polls condition until it returns a true value, which is returned.
    unless, if given, is asked after each try that failed: a string it
    returns says why the state can no longer come (a program that has
    ended), and the wait ends at once with it (WaitAbandoned)."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        hopeless = unless() if unless else None
        if hopeless:
            raise WaitAbandoned(f"no use waiting for {what}: {hopeless}")
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def end_process(process):
    """Terminates process, and kills it if it is still there after WAIT_TIMEOUT."""
    process.terminate()
    try:
        process.wait(WAIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def log_tail(path, lines=20):
    """The last lines of a service's log, for the message when it fails."""
    try:
        with open(path, errors="replace") as log:
            return "".join(log.readlines()[-lines:]).strip() or "(its log is empty)"
    except FileNotFoundError:
        return "(it wrote no log)"
