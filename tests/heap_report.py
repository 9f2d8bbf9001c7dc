# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The stress tests' heap reading from glibc's malloc_info, as glibc 2.36
writes it and as a glibc without fast bins (2.43) does, and a report that
lacks a total it needs."""

import unittest

from desktoptesting.program import heap_in_use_from_malloc_info

# One arena's own lines, which the reading skips, then the totals.
ARENA = '<malloc version="1">\n<heap nr="0">\n<total type="fast" count="9" size="999"/>\n</heap>\n'
FAST = '<total type="fast" count="2" size="160"/>\n'
TOTALS = ('<total type="rest" count="79" size="69342"/>\n<total type="mmap" count="3" size="610304"/>\n'
          '<system type="current" size="1638400"/>\n<system type="max" size="1638400"/>\n</malloc>\n')


class HeapReportTest(unittest.TestCase):
    def test_in_use(self):
        for case, report, in_use in (
                ("glibc 2.36, with fast bins", ARENA + FAST + TOTALS, 1638400 - 160 - 69342 + 610304),
                ("glibc 2.43, without fast bins", ARENA + TOTALS, 1638400 - 69342 + 610304)):
            with self.subTest(case):
                self.assertEqual(heap_in_use_from_malloc_info(report), in_use)

    def test_a_missing_total_is_named(self):
        report = ARENA + FAST + TOTALS.replace('<total type="rest" count="79" size="69342"/>\n', "")
        with self.assertRaisesRegex(AssertionError, r'click-demo wrote no <total type="rest">'):
            heap_in_use_from_malloc_info(report, "click-demo")


if __name__ == "__main__":
    unittest.main()
