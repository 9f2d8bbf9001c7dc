# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Bounded waits for a state. Every wait returns as soon as the state is
reached, so the bound only decides how long a broken build takes to fail.
A bound is in seconds of an idle machine: on a busy one each second counts
for less (see load_stretch), as the programs, the window manager and the
tools all get less of a processor, so that load stretches a wait and does
not fail it."""

import os
import re
import subprocess
import time

# The bound of a wait where none is given, in seconds of an idle machine.
DEFAULT_WAIT_TIMEOUT = 60


def wait_timeout_setting(env=os.environ):
    """The bound of every wait that is given none, and of each tool a wait
    runs, in seconds of an idle machine: DESKTOPTESTING_WAIT_TIMEOUT, a whole or
    decimal number above 0 (empty or unset: DEFAULT_WAIT_TIMEOUT). A
    broken build fails each wait only at its bound, so a local run may ask
    for a short one. Any other value raises ValueError."""
    value = env.get("DESKTOPTESTING_WAIT_TIMEOUT", "")
    if not value:
        return DEFAULT_WAIT_TIMEOUT
    # str.isdigit and float() take other scripts' digits, blanks, exponents.
    if not re.fullmatch(r"[0-9]{1,6}(\.[0-9]{1,3})?", value) or not float(value):
        raise ValueError(f"DESKTOPTESTING_WAIT_TIMEOUT={value!r}: the seconds a wait may take on an idle machine, "
                         f"above 0, such as 10 or 2.5; empty for {DEFAULT_WAIT_TIMEOUT}")
    return float(value) if "." in value else int(value)


# Read once, when the helpers are imported: every wait's default.
WAIT_TIMEOUT = wait_timeout_setting()

# How far load may stretch a bound: a wait on a machine so busy still ends.
MOST_STRETCH = 5


class WaitTimeout(AssertionError):
    """A bounded wait ran out."""


class WaitAbandoned(AssertionError):
    """A wait ended before its bound: the state can no longer come."""


def load_stretch():
    """How many times as long a state may take to come now as on an idle
    machine: the processes ready to run for each processor this process may
    use (the load average of the last minute), from 1 to MOST_STRETCH."""
    processors = len(os.sched_getaffinity(0)) or 1
    return min(MOST_STRETCH, max(1.0, os.getloadavg()[0] / processors))


def wait_until(condition, timeout=WAIT_TIMEOUT, what="a condition", interval=0.02, unless=None):
    """Polls condition until it returns a true value, which is returned.
    timeout is in seconds of an idle machine (see load_stretch). A tool
    that condition runs and that outlives its own timeout
    (subprocess.TimeoutExpired) has not yet told the state: it is asked
    again, and named if the wait runs out. unless, if given, is asked
    after each try that failed: a string it returns says why the state can
    no longer come (a program that has ended), and the wait ends at once
    with it (WaitAbandoned)."""
    started = last = time.monotonic()
    counted, late = 0.0, None
    while True:
        try:
            value = condition()
        except subprocess.TimeoutExpired as error:
            value, late = None, error
        if value:
            return value
        hopeless = unless() if unless else None
        if hopeless:
            raise WaitAbandoned(f"no use waiting for {what}: {hopeless}")
        now = time.monotonic()
        counted += (now - last) / load_stretch()
        last = now
        if counted > timeout:
            waited = f"{timeout} s" if now - started < timeout * 1.05 else \
                f"{timeout} s of an idle machine ({now - started:.0f} s at load {os.getloadavg()[0]:.0f})"
            raise WaitTimeout(f"timed out after {waited} waiting for {what}"
                              + (f"; the last try ran out of time: {late}" if late else ""))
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
