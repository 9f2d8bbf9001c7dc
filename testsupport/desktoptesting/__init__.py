# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What the end-to-end tests, the whole-process benchmark and the scripts
use to run the programs on a private desktop, a module a job:

- session: the D-Bus session of a test script, with its accessibility bus
- waiting: bounded waits for a state, and WaitTimeout
- geometry: Rect, a screen area, and its middle
- program: a program under test, its standard error, memory and heap
- gdb_at_rest: not imported; what gdb runs to stop a program where it waits
- xtest: mouse and keyboard input through XTest
- accessibility: the widgets as a screen reader reads them (AT-SPI)
- desktop: what the X and the Wayland desktop share (PrivateDesktop)
- xdesktop: the private X11 desktop, Xvfb with openbox (XDesktop)
- wayland: the private Wayland desktop, weston (WaylandDesktop)
- ocr: text read back from the screen's pixels, and its contrast
- screenreader: the Orca screen reader on a desktop
- stress: seeded random input and the leak check
- names: a window title as the desktops search by it, a program's desktop id
- description: a program as the tests know it, from its own folder
- languages: the languages the programs speak, as the tests meet them
- settings: the desktop settings the programs are read under
- testcase: the base of the tests of one program on the X desktop
- suites: the tests every program takes in: main window, readable, languages
- failures: what a failing test keeps of its desktop, and where
- fulldisk: whether a failure may come from a full disk
"""
