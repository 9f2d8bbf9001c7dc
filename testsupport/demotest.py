# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Base of the end-to-end tests: the program under test (named by
DEMO_PROGRAM) started on a private desktop, one for each test class or, with
desktop_per_test, one for each test."""

import collections
import os
import re
import unittest

from desktop import Desktop, run_in_private_session
from screenreader import ScreenReader
from screentext import area, read_text
from titles import COUNT_ROLE, MAIN_TITLE


# For program_env: the toolkit logs each mouse event it gets, so that a click
# that opens no window can be told from one that never reached the program
# (see DemoTestCase.wait_window_after_click).
LOG_MOUSE_EVENTS = {"QT_LOGGING_RULES": "qt.qpa.input.events=true"}


class DemoTestCase(unittest.TestCase):
    # The application name the program announces to screen readers.
    application = None
    maxDiff = None

    desktop_per_test = False
    # Whether the class's desktop runs a screen reader, self.reader.
    screen_reader = False
    # Environment variables the program under test is started with.
    program_env = {}

    @classmethod
    def setUpClass(cls):
        cls.program = os.environ["DEMO_PROGRAM"]
        if not cls.desktop_per_test:
            cls.desktop = Desktop()
            cls.addClassCleanup(cls.desktop.stop)
            cls.desktop.start()
            if cls.screen_reader:
                cls.reader = ScreenReader(cls.desktop)
                cls.addClassCleanup(cls.reader.stop)
                cls.reader.start()

    def setUp(self):
        if self.desktop_per_test:
            self.desktop = Desktop()
            self.addCleanup(self.desktop.stop)
            self.desktop.start()
        else:
            # What a test started ends with it, whether it passed or not.
            self.addCleanup(self.desktop.stop_programs)

    def start(self, *args, env=None, toolkit_warning=None):
        """Starts the program, with env added to its environment, and returns
        it with its main window's id, once the window is visible and its
        widgets are known to screen readers. toolkit_warning: the start of a
        line the toolkit itself must write to standard error, as it does for
        any program."""
        app = self.desktop.launch(self.program, *args, env=dict(self.program_env, **(env or {})))
        self.addCleanup(self.assert_only_toolkit_logged, app, toolkit_warning)
        window = self.desktop.wait_window(MAIN_TITLE)
        self.desktop.find_accessible(self.application, "push button", "Click Me!")
        return app, window

    def assert_only_toolkit_logged(self, app, toolkit_warning=None):
        lines = app.own_stderr_lines()
        if toolkit_warning:
            warned = [line for line in lines if line.startswith(toolkit_warning)]
            self.assertNotEqual(warned, [], f"the toolkit did not warn {toolkit_warning!r}")
            lines = [line for line in lines if line not in warned]
        self.assertEqual(lines, [], f"{self.application} wrote to standard error")

    def close_and_expect_success(self, app, window):
        self.desktop.close_window(window)
        self.assertEqual(app.wait(), 0)

    def assert_program_icon(self, window):
        """Checks that window carries the program's icon at every size built in."""
        built = [(int(size), int(size)) for size in os.environ["DEMO_ICON_SIZES"].split(",")]
        self.assertEqual(sorted(self.desktop.icon_sizes(window)), sorted(built),
                         f"the icon sizes of window {self.desktop.title(window)!r}")

    def wait_count(self, text):
        """Waits until counter-demo's count reads text."""
        self.desktop.find_accessible(self.application, COUNT_ROLE, text)

    def wait_window_after_click(self, app, title_regex):
        """Waits for the window a click has just asked app to open. When none
        comes, says which mouse events the toolkit logged last, if the
        class's program_env has LOG_MOUSE_EVENTS."""
        try:
            return self.desktop.wait_window(title_regex)
        except AssertionError as error:
            events = [line for line in app.stderr().splitlines() if "mouse" in line][-6:]
            raise AssertionError(f"{error}; the last mouse events the program got: {events}") from None

    def click_button(self, text="Click Me!", repeat=1, delay_ms=10):
        button = self.desktop.find_accessible(self.application, "push button", text)
        self.desktop.click_accessible(button, repeat, delay_ms)


class MainWindowTests:
    """What both programs' main windows do alike."""

    def test_title_and_minimum_size(self):
        app, window = self.start()
        self.assertEqual(self.desktop.title(window), "C++ Qt Example")
        self.assert_program_icon(window)
        # From a larger size, so that reaching the minimum is a change to wait for.
        self.desktop.resize_to(window, 700, 500)
        self.desktop.xdotool("windowsize", window, 100, 50)
        self.desktop.move_to(window, 50, 60)
        self.assertEqual(self.desktop.window_size(window), (400, 200))
        self.close_and_expect_success(app, window)

    # An OpenGL driver's own libraries (GLX and EGL vendor libraries, DRI
    # drivers, Mesa's LLVM back end) and the toolkit's GL integration plugins.
    # libGL.so.1 itself is only glvnd's dispatcher, which the toolkit links.
    GL_DRIVER = re.compile(r"/(libqxcb-\w+-integration|libGLX_\w+|libEGL_\w+|\w+_dri|libLLVM|libgallium"
                           r"|libnvidia-)[^/]*\.so")

    def test_opengl_driver_loaded_only_on_request(self):
        # Qt 6 loads a driver only when something draws with OpenGL, which
        # nothing here does, so there the user's choice shows in nothing.
        qt5 = os.environ["DEMO_QT_MAJOR"] == "5"
        cases = {
            "by default": ({}, False),
            "the user chose GLX": ({"QT_XCB_GL_INTEGRATION": "xcb_glx"}, qt5),
            "the user chose EGL": ({"QT_XCB_GL_INTEGRATION": "xcb_egl"}, qt5),
            # Set, so the user's: Qt takes an empty value for its default.
            "the user left it empty": ({"QT_XCB_GL_INTEGRATION": ""}, qt5),
            "the user chose none": ({"QT_XCB_GL_INTEGRATION": "none"}, False),
            # Qt then falls back on its default, as in any Qt program.
            "the user chose one that is not there": ({"QT_XCB_GL_INTEGRATION": "xcb_none_such"}, qt5),
        }
        for case, (env, driver_expected) in cases.items():
            with self.subTest(case):
                app, window = self.start(env=env)
                driver = [path for path in app.mapped_files() if self.GL_DRIVER.search(path)]
                # Ended first, so that the next case meets only its own window.
                self.close_and_expect_success(app, window)
                self.desktop.wait_no_window(MAIN_TITLE)
                if driver_expected:
                    self.assertNotEqual(driver, [], "the user's choice of a GL integration was overridden")
                else:
                    self.assertEqual(driver, [], "an OpenGL driver was loaded")

    def test_closing_main_window_exits_zero(self):
        app, window = self.start()
        self.close_and_expect_success(app, window)

    # The command line goes to the toolkit; none of these may keep the
    # program from starting or from ending with status 0.
    ODD_COMMAND_LINES = {
        "unknown options": ["--frobnicate", "-x", "--=", "-"],
        "empty strings": ["", "", ""],
        "a very long argument": ["a" * 100_000],
        "bytes that are not UTF-8": [b"\xff\xfe\x80", b"caf\xe9", b"\xc3\x28"],
        "many arguments": [f"arg{i}" for i in range(2000)],
        "only a double dash": ["--"],
    }

    def test_odd_command_lines(self):
        for case, args in self.ODD_COMMAND_LINES.items():
            with self.subTest(case):
                app, window = self.start(*args)
                self.close_and_expect_success(app, window)
                self.desktop.wait_no_window(MAIN_TITLE)


def dark_colour_scheme(folder, qt_major=None):
    """The environment that gives the program qt5ct's or qt6ct's "darker"
    colour scheme (for Qt qt_major, by default the tested one), set up in folder."""
    tool = f"qt{qt_major or os.environ['DEMO_QT_MAJOR']}ct"
    os.makedirs(os.path.join(folder, tool), exist_ok=True)
    with open(os.path.join(folder, tool, f"{tool}.conf"), "w") as conf:
        conf.write(f"[Appearance]\ncolor_scheme_path=/usr/share/{tool}/colors/darker.conf\n"
                   "custom_palette=true\nstyle=Fusion\n")
    return {"XDG_CONFIG_HOME": folder, "QT_QPA_PLATFORMTHEME": tool}


def xft_dpi(value):
    """A resource database that sets Xft.dpi to value, as xrdb writes it."""
    return f"Xft.dpi:\t{value}\n"


def variables(**values):
    """The env of a Setting that sets these environment variables."""
    return lambda folder: values


# A desktop setting: the program's command line and environment (a function
# of a folder it may set up), the resource database on the screen (see
# xft_dpi), the factor by which the program is then expected to scale its
# windows (a number, or one for each Qt major version), and the size of
# its text against the default, where it is not that factor. Where the
# setting asks for larger text in unscaled windows (read_texts False), the
# texts may be cut, as in any Qt program; at 48 DPI the glyphs are six
# pixels high, too small for the reader. There each widget is still found.
# toolkit_warning: how a line starts that the toolkit writes to standard error.
Setting = collections.namedtuple("Setting", "args env resources scale text_scale read_texts toolkit_warning",
                                 defaults=((), None, None, 1.0, None, True, None))

DESKTOP_SETTINGS = {
    "light default": Setting(),
    "dark colour scheme": Setting(env=dark_colour_scheme),
    "Adwaita-Dark style": Setting(args=("-style", "Adwaita-Dark")),
    # Below 96 neither Qt scales a window down: only the text is smaller.
    "Xft.dpi 72": Setting(resources=xft_dpi(72), text_scale=0.75),
    "Xft.dpi 84": Setting(resources=xft_dpi(84), text_scale=0.875),
    "Xft.dpi 90": Setting(resources=xft_dpi(90), text_scale=0.9375),
    "Xft.dpi 96": Setting(resources=xft_dpi(96)),
    "Xft.dpi 120": Setting(resources=xft_dpi(120), scale=1.25),
    "Xft.dpi 144": Setting(resources=xft_dpi(144), scale=1.5),
    "Xft.dpi 168": Setting(resources=xft_dpi(168), scale=1.75),
    "Xft.dpi 192": Setting(resources=xft_dpi(192), scale=2.0),
    # Past the bounds, 48 and 288 DPI, the nearer bound.
    "Xft.dpi 1": Setting(resources=xft_dpi(1), text_scale=0.5, read_texts=False),
    "Xft.dpi 9600": Setting(resources=xft_dpi(9600), scale=3.0),
    "Xft.dpi 1000000000": Setting(resources=xft_dpi(1000000000), scale=3.0),
    "Xft.dpi past int": Setting(resources=xft_dpi(99999999999), scale=3.0),
    # What Qt takes for no DPI is none here either.
    "Xft.dpi not a number": Setting(resources=xft_dpi("large")),
    "Xft.dpi with no value": Setting(resources="Xft.dpi:\t\nXft.antialias:\t1\n"),
    "Xft.dpi after a blank, not a tab": Setting(resources="Xft.dpi: 192\n"),
    "an empty resource database": Setting(resources=""),
    # The last line is the one Qt takes.
    "Xft.dpi twice": Setting(resources=xft_dpi(192) + xft_dpi(144), scale=1.5),
    "Xft.dpi after a megabyte of resources": Setting(resources="Xterm.title:\t" + "x" * (1 << 20) + "\n"
                                                     + xft_dpi(144), scale=1.5),
    "QT_FONT_DPI 72": Setting(env=variables(QT_FONT_DPI="72"), text_scale=0.75),
    "QT_FONT_DPI 192": Setting(env=variables(QT_FONT_DPI="192"), scale=2.0),
    "QT_FONT_DPI 192 over Xft.dpi 120": Setting(env=variables(QT_FONT_DPI="192"), resources=xft_dpi(120), scale=2.0),
    "QT_FONT_DPI 1": Setting(env=variables(QT_FONT_DPI="1"), text_scale=0.5, read_texts=False),
    "QT_FONT_DPI 9600": Setting(env=variables(QT_FONT_DPI="9600"), scale=3.0),
    "QT_FONT_DPI negative": Setting(env=variables(QT_FONT_DPI="-96"), resources=xft_dpi(120), scale=1.25),
    "QT_FONT_DPI not a number": Setting(env=variables(QT_FONT_DPI="large"), resources=xft_dpi(120), scale=1.25),
    "QT_FONT_DPI empty": Setting(env=variables(QT_FONT_DPI=""), resources=xft_dpi(120), scale=1.25),
    "QT_SCALE_FACTOR 1.5": Setting(env=variables(QT_SCALE_FACTOR="1.5"), scale=1.5),
    "QT_SCALE_FACTOR 2": Setting(env=variables(QT_SCALE_FACTOR="2"), scale=2.0),
    # The user's rounding is Qt's to apply, as in any Qt program.
    "rounding Round at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="Round"),
                                         resources=xft_dpi(144), scale=2.0),
    "rounding Floor at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="Floor"),
                                         resources=xft_dpi(144), text_scale=1.5, read_texts=False),
    "rounding PassThrough at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="PassThrough"),
                                               resources=xft_dpi(144), scale=1.5),
    # Qt 5's own rounding is Round, Qt 6's PassThrough.
    "an unknown rounding at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="Sideways"),
                                              resources=xft_dpi(144), scale={5: 2.0, 6: 1.5},
                                              toolkit_warning="Unknown scale factor rounding policy: Sideways"),
    "scaling switched off at 144 DPI": Setting(env=variables(QT_ENABLE_HIGHDPI_SCALING="0"),
                                               resources=xft_dpi(144), text_scale=1.5, read_texts=False),
    "scaling switched on": Setting(env=variables(QT_ENABLE_HIGHDPI_SCALING="1")),
    "scaling switched on at 72 DPI": Setting(env=variables(QT_ENABLE_HIGHDPI_SCALING="1"), resources=xft_dpi(72),
                                             text_scale=0.75),
    "QT_QPA_PLATFORM xcb": Setting(env=variables(QT_QPA_PLATFORM="xcb"), resources=xft_dpi(120), scale=1.25),
    "QT_QPA_PLATFORM empty": Setting(env=variables(QT_QPA_PLATFORM=""), resources=xft_dpi(120), scale=1.25),
}


def scaled(size, scale):
    """size in the program's pixels as the screen shows it at scale (Qt rounds halves up)."""
    return tuple(int(value * scale + 0.5) for value in size)


class ReadableTests:
    """Every window read back from the screen under the desktop settings
    people use, and at their edges; read_windows(window, scale), of each
    program, does it."""

    def test_readable_under_desktop_settings(self):
        qt_major = int(os.environ["DEMO_QT_MAJOR"])
        for name, setting in DESKTOP_SETTINGS.items():
            with self.subTest(name):
                scale = setting.scale[qt_major] if isinstance(setting.scale, dict) else setting.scale
                self.text_scale = setting.text_scale or scale
                self.read_texts = setting.read_texts
                self.desktop.set_resources(setting.resources)
                env = setting.env(os.path.join(self.desktop.tmpdir, "settings")) if setting.env else {}
                try:
                    app, window = self.start(*setting.args, env=env, toolkit_warning=setting.toolkit_warning)
                    size, least = self.desktop.window_size(window), scaled((400, 200), scale)
                    self.assertTrue(size[0] >= least[0] and size[1] >= least[1], f"{size} is smaller than {least}")
                    self.read_windows(window, scale)
                    self.close_and_expect_success(app, window)
                finally:
                    # The next setting starts on a desktop as new.
                    self.desktop.stop_programs()
                    self.desktop.set_resources(None)

    def assert_reads(self, role, text, scale):
        """Reads the program's accessible of role named text from the screen
        and checks that the whole text is there. Buttons are read inside
        their frames, which the reader takes for letters. In a menu the
        first letter is underlined, the mnemonic, which the reader takes for
        another (an F for an E): there the rest must be read."""
        node = self.desktop.find_accessible(self.application, role, text)
        if not self.read_texts:
            return node
        region = area(node, scale, inset=3 if role == "push button" else 0)
        read = read_text(self.desktop, region, self.text_scale)
        expected = text[1:] if role == "menu item" else text
        self.assertIn(expected.casefold(), read.casefold(), f"the {role} {text!r} reads {read!r} on the screen")
        return node


def main():
    """Runs the calling script's tests in a D-Bus session of their own."""
    run_in_private_session()
    unittest.main(module="__main__")
