# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The Wayland tests' reading of weston's scene graph (weston-debug
scene-graph), on what weston 10, 14 and 16 wrote with counter-demo's menu
open above its window and the tests' default Qt program beside it, cut to
a few lines a view: each finds the same windows, tells them apart as they
are restacked, leaves out the windows of programs that have gone, and
refuses a form it does not know rather than read no window in it."""

import re
import unittest

from desktoptesting.geometry import Rect
from desktoptesting.wayland import read_scene_graph

WESTON_10 = """\
Weston scene graph at 13935.152184335:

Output 0 (screen0):
\tposition: (0, 0) -> (1024, 640)
\tmode: 1024x640@60.000Hz
\trepaint status: no repaint

Layer 3 (pos 0x80000000):
\tView 0 (role (null), PID 9, surface ID 17, panel for output screen0, 0x561865ccbbd0):
\t\tposition: (0, 0) -> (1024, 32)
\t\t[not opaque]

Layer 5 (pos 0x50000000):
\tView 0 (role xdg_popup, PID 56, surface ID 28, [no description available], 0x561865d021c0):
\t\tposition: (456, 206) -> (576, 229)
\t\t[fully opaque]
\t\toutputs: 0 (screen0) (primary)
\tView 1 (role xdg_toplevel, PID 56, surface ID 16, top-level window 'C++ Qt Example' of \
org.example.qtwidgetdemos.counterdemo, 0x561865cffee0):
\t\tposition: (447, 156) -> (853, 427)
\t\t[opaque: (450, 186) -> (850, 424)]
\t\toutputs: 0 (screen0) (primary)
\t\t[buffer not available]
\tView 2 (role xdg_toplevel, PID 32, surface ID 16, top-level window 'C++ Qt Example' of floor-empty, \
0x561865cd4990):
\t\tposition: (67, 168) -> (473, 401)
\t\t[opaque: (70, 198) -> (470, 398)]

Layer 6 (pos 0x2):
\tView 0 (role (null), PID 9, surface ID 18, background for output screen0, 0x561865cd1790):
\t\tposition: (0, 0) -> (1024, 640)
"""

WESTON_14 = """\
Weston scene graph at 12993.203716050:

Output 0 (screen0):
\tposition: (0, 0) -> (1024, 640)
\trepaint status: no repaint

Layer 1 (pos 0xfffffffe):
\tView 0 (role wl_pointer-cursor, PID 58, surface ID 29, cursor, 0x55e4953902c0):
\t\tposition: (511, 0) -> (543, 32)

Layer 5 (pos 0x50000000):
\tView 0 (role xdg_popup, PID 58, surface ID 30, [no description available], 0x55e4953de900):
\t\tposition: (456, 206) -> (576, 229)
\t\t[fully opaque]
\t\tSHM buffer
\t\t\tformat: 0x34325241 ARGB8888
\tView 1 (role xdg_toplevel, PID 58, surface ID 18, top-level window 'C++ Qt Example' of \
org.example.qtwidgetdemos.counterdemo, 0x55e4953d7100):
\t\tposition: (447, 156) -> (853, 427)
\t\t[opaque: (450, 186) -> (850, 424)]
\tView 2 (role xdg_toplevel, PID 33, surface ID 18, top-level window 'C++ Qt Example' of floor-empty, \
0x55e4953d4d00):
\t\tposition: (67, 168) -> (473, 401)
\t\t[opaque: (70, 198) -> (470, 398)]
"""

WESTON_16 = """\
Weston scene graph at 12984.581147246:

Output 0 (screen0):
\tposition: (0, 0) -> (1024, 640)
\trepaint status: no repaint

Layer 4 (pos 0x80000000):
\tView 2-1-1 (role none, PID 9, 'panel for output screen0'):
\t\tposition: (0, 0) -> (1024, 32)
\t\t[not opaque]

Layer 5 (pos 0x50000000):
\tView 37-3-1 (role xdg_popup, PID 56, '(no label)'):
\t\tposition: (456, 206) -> (576, 229)
\t\t[fully opaque]
\t\tpaint nodes:
\t\t\tpaint node 0:37-3-1:
\t\t\t\toutput: 0 (screen0) (primary)
\tView 37-1-1 (role xdg_toplevel, PID 56, 'top-level window 'C++ Qt Example' of \
org.example.qtwidgetdemos.counterdemo'):
\t\tposition: (447, 156) -> (853, 427)
\t\t[opaque: (450, 186) -> (850, 424)]
\t\tpaint nodes:
\t\t\tpaint node [pending repaint]:
\tView 17-1-1 (role xdg_toplevel, PID 33, 'top-level window 'C++ Qt Example' of floor-empty'):
\t\tposition: (67, 168) -> (473, 401)
\t\t[opaque: (70, 198) -> (470, 398)]

Layer 6 (pos 0x2):
\tView 2-2-1 (role none, PID 9, 'background for output screen0'):
\t\tposition: (0, 0) -> (1024, 640)
"""

# Each one's text, and the PIDs of counter-demo and of the default program.
SHOWN = {"weston 10": (WESTON_10, 56, 32), "weston 14": (WESTON_14, 58, 33), "weston 16": (WESTON_16, 56, 33)}


def windows_shown(counter_demo, floor):
    """The windows each text shows, as (role, title, app id, PID, area):
    the menu, counter-demo's window and the default program's."""
    return [("xdg_popup", "", "", counter_demo, Rect(456, 206, 120, 23)),
            ("xdg_toplevel", "C++ Qt Example", "org.example.qtwidgetdemos.counterdemo", counter_demo,
             Rect(447, 156, 406, 271)),
            ("xdg_toplevel", "C++ Qt Example", "floor-empty", floor, Rect(67, 168, 406, 233))]


# A window whose program has gone, fading out: weston 10 after a close,
# without its description; weston 16 after a kill, with it.
GONE = {
    "weston 10": "\tView 0 (role xdg_toplevel, PID 0, surface ID 0, [no description available], 0x55ec4a8e04b0):\n"
                 "\t\tposition: (67, 168) -> (473, 401)\n",
    "weston 16": "\tView 240-1-2 (role xdg_toplevel, PID 0, 'top-level window 'C++ Qt Example' of "
                 "org.example.qtwidgetdemos.clickdemo'):\n"
                 "\t\tposition: (67, 168) -> (473, 401)\n"
                 "\t\t[not opaque]\n",
}


def without_menu(text):
    """text with the menu's view taken out, as weston shows the screen once
    the menu has closed: weston 10 and 14 then count the later views of its
    layer one less (View 0 and 1 here, as they wrote it)."""
    lines = text.splitlines(keepends=True)
    start = next(number for number, line in enumerate(lines) if "role xdg_popup" in line)
    end = next(number for number in range(start + 1, len(lines)) if lines[number].startswith("\tView "))
    rest = []
    for line in lines[end:]:
        if line.startswith("Layer "):
            break
        rest.append(re.sub(r"^\tView (\d+) ", lambda view: f"\tView {int(view[1]) - 1} ", line))
    return "".join(lines[:start] + rest + lines[end + len(rest):])


def described(windows):
    return [(window.role, window.title, window.app_id, window.pid, window.rect) for window in windows]


class SceneGraphTest(unittest.TestCase):
    def test_each_weston_shows_the_same_windows(self):
        for weston, (text, counter_demo, floor) in SHOWN.items():
            with self.subTest(weston):
                windows = read_scene_graph(text)
                self.assertEqual(described(windows), windows_shown(counter_demo, floor))
                # Two programs' windows with the same surface ID (10, 14)
                # are two windows.
                self.assertEqual(len({window.view for window in windows}), 3)

    def test_a_window_keeps_its_view_as_others_come_and_go(self):
        # weston 10 and 14 number the views of a layer: counter-demo's
        # window is View 1 under its menu, View 0 once it has closed.
        for weston, (text, *_) in SHOWN.items():
            with self.subTest(weston):
                with_menu, closed = read_scene_graph(text), read_scene_graph(without_menu(text))
                self.assertEqual([window.view for window in closed], [window.view for window in with_menu[1:]])

    def test_the_windows_of_programs_gone_are_left_out(self):
        for weston, gone in GONE.items():
            with self.subTest(weston):
                text = SHOWN[weston][0].replace("Layer 5 (pos 0x50000000):\n", "Layer 5 (pos 0x50000000):\n" + gone)
                self.assertEqual(read_scene_graph(text), read_scene_graph(SHOWN[weston][0]))

    def test_a_title_may_hold_what_separates_the_line(self):
        title = "It's, 0x1, of 'this'"
        for weston, (text, *_) in SHOWN.items():
            with self.subTest(weston):
                windows = read_scene_graph(text.replace("'C++ Qt Example' of org", f"'{title}' of org"))
                self.assertEqual((windows[1].title, windows[1].app_id),
                                 (title, "org.example.qtwidgetdemos.counterdemo"))

    def test_a_window_in_a_form_not_known_is_named(self):
        lines = {"no PID": "\tView 37-1-1 (role xdg_toplevel, 'top-level window 'C++ Qt Example''):",
                 "no role": "\tView 37-1-1 (PID 56, surface 37, 'top-level window'):",
                 "unquoted, no surface ID": "\tView 37-1-1 (role xdg_popup, PID 56, (no label)):"}
        for case, line in lines.items():
            with self.subTest(case):
                with self.assertRaises(AssertionError) as raised:
                    read_scene_graph(WESTON_16 + line + "\n\t\tposition: (0, 0) -> (10, 10)\n")
                self.assertIn(line.strip(), str(raised.exception))
        # Other views in another form are no window of a program's.
        self.assertEqual(read_scene_graph(WESTON_16 + "\tView 2-9-1 (role wl_subsurface, PID 9):\n"),
                         read_scene_graph(WESTON_16))


if __name__ == "__main__":
    unittest.main(verbosity=2)
