# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The fixture of full_disk_failures.sh: two failing tests, run through the
end-to-end tests' result class as testcase.main runs them, on a disk the
shell script has filled or not. One fails as any test may; the other reads
text from the screen's pixels (ocr), whose convert then writes into TMPDIR.
Output: the result's stream, as a failing end-to-end test prints it."""

import sys
import unittest

from desktoptesting import ocr
from desktoptesting.failures import KeepingResult
from desktoptesting.geometry import Rect


class NoisyScreen:
    """A desktop whose every area shows grey noise, which PNG compresses
    badly: its picture needs more than the page a full disk has left."""

    def area_rgb(self, region):
        return bytes((i * 7919 % 251) for i in range(region.width * region.height * 3))


class FailingTest(unittest.TestCase):
    def test_fails(self):
        self.fail("a failure of its own")

    def test_reads_the_screen(self):
        ocr.lines_of_text(NoisyScreen(), Rect(0, 0, 200, 100))
        self.fail("read the screen")


if __name__ == "__main__":
    runner = unittest.TextTestRunner(stream=sys.stdout, resultclass=KeepingResult)
    runner.run(unittest.defaultTestLoader.loadTestsFromTestCase(FailingTest))
