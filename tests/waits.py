# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The tests' waits on a busy machine: a tool that runs out of time inside
a wait is asked again, and load stretches a bound without making the wait
endless. The machine's load is given to the waits, not taken from it."""

import os
import subprocess
import sys
import time
import unittest
from unittest import mock

from desktoptesting.waiting import WaitTimeout, wait_until

PROCESSORS = len(os.sched_getaffinity(0))


def late_tool():
    """A tool that outlives its timeout, as tesseract did on a busy machine."""
    subprocess.run(["sleep", "5"], timeout=0.01)


def loaded(per_processor):
    return mock.patch("os.getloadavg", return_value=(per_processor * PROCESSORS,) * 3)


class WaitsUnderLoadTest(unittest.TestCase):
    def test_a_late_tool_is_asked_again(self):
        tries = []

        def state():
            tries.append(None)
            if len(tries) < 3:
                late_tool()
            return "shown"
        with loaded(0):
            self.assertEqual(wait_until(state, 30, "a state"), "shown")
        self.assertEqual(len(tries), 3)

    def test_a_tool_late_every_time_is_named(self):
        with loaded(0), self.assertRaisesRegex(WaitTimeout, r"the last try ran out of time: Command .*sleep"):
            wait_until(late_tool, 0.2, "a state")

    def test_load_stretches_the_bound(self):
        # The state comes after 1.5 times the bound: in time at three busy
        # processes a processor, which stretch the bound threefold.
        comes = time.monotonic() + 0.3
        with loaded(3):
            self.assertTrue(wait_until(lambda: time.monotonic() > comes, 0.2, "a state"))

    def test_a_wait_ends_however_busy_the_machine(self):
        # Stretched MOST_STRETCH times at most, and saying so.
        with loaded(1000), self.assertRaisesRegex(WaitTimeout, r"0\.05 s of an idle machine"):
            wait_until(lambda: False, 0.05, "a state that never comes")


if __name__ == "__main__":
    unittest.main(argv=sys.argv)
