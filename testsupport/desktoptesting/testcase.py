# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The base of the end-to-end tests. ProgramTestCase: what every test of a
program checks at its end, on either desktop. DemoTestCase: the program
under test (named by DEMO_PROGRAM, and known by its description, see
description.py) started on a private X desktop, one for each test class
or, with desktop_per_test, one for each test; with the tests every
program's main window passes (MainWindowTests) and the reading of every
window under the desktop settings (ReadableTests)."""

import os
import re
import unittest

from .accessibility import Role
from .failures import KeepingResult, forget_kept, keep
from .geometry import scaled
from .languages import LANGUAGES, accessible_name, legible_part
from .names import title_regex
from .screenreader import ScreenReader
from .screentext import comparable, read_text
from .session import run_in_private_session
from .settings import DESKTOP_SETTINGS
from .waiting import WaitTimeout, wait_until
from .xdesktop import XDesktop

# For program_env: the toolkit logs each mouse event it gets, so that a click
# that opens no window can be told from one that never reached the program
# (see DemoTestCase.wait_window_after_click).
LOG_MOUSE_EVENTS = {"QT_LOGGING_RULES": "qt.qpa.input.events=true"}


class ProgramTestCase(unittest.TestCase):
    """Tests of programs on a desktop, self.desktop."""

    maxDiff = None
    # toolkit_lines's answers, by how the program was started.
    _toolkit_lines = {}

    def keep_failure(self, name):
        """Keeps the desktop as it is at the failure name (see failures.keep)."""
        return keep(getattr(self, "desktop", None), name)

    def close_and_expect_success(self, app, window):
        """Closes window as its close control does and expects app to exit
        with status 0. A program that hangs for a known fault of the
        toolkit's (desktop.known_hang) is reported as a skip."""
        self.desktop.close_window(window)
        try:
            status = app.wait()
        except WaitTimeout as error:
            reason = self.desktop.known_hang(app)
            if reason:
                self.skipTest(reason)
            raise WaitTimeout(f"{error}; its windows then were {self.desktop.windows_of(app.pid)}") from None
        self.assertEqual(status, 0, app.stderr())

    def toolkit_lines(self, app):
        """What a default Qt program (DEMO_TOOLKIT_FLOOR: an empty main
        window) writes to standard error when started as app was, with its
        arguments and environment, under the same desktop settings: the
        lines of the toolkit, its plugins and the desktop's theme of this
        release, which none of the program's code wrote. Asked once for
        each way of starting, and only when app wrote any line at all."""
        started = app.started_as
        key = (started.args, tuple(sorted(started.env.items())), started.resources)
        cache = ProgramTestCase._toolkit_lines
        if key not in cache:
            resources = self.desktop.resources
            self.desktop.set_resources(started.resources)
            try:
                floor = self.desktop.launch(os.environ["DEMO_TOOLKIT_FLOOR"], *started.args, env=started.env)
                window = wait_until(lambda: next(iter(self.desktop.windows_of(floor.pid)), None),
                                    what="the default Qt program's window")
                self.desktop.close_window(window)
                floor.wait()
                cache[key] = set(floor.own_stderr_lines())
            finally:
                self.desktop.set_resources(resources)
        return cache[key]

    def assert_only_toolkit_logged(self, app, toolkit_warning=None):
        """Checks that app wrote nothing to standard error but what the
        toolkit writes: lines under the toolkit's own logging categories
        (see program.TOOLKIT_LOG), and those a default Qt program writes
        when started the same way (toolkit_lines). toolkit_warning: the
        start of a line the toolkit must have written."""
        lines = app.own_stderr_lines()
        if toolkit_warning:
            warned = [line for line in lines if line.startswith(toolkit_warning)]
            self.assertNotEqual(warned, [], f"the toolkit did not warn {toolkit_warning!r}")
            lines = [line for line in lines if line not in warned]
        if lines:
            toolkit = self.toolkit_lines(app)
            lines = [line for line in lines if line not in toolkit]
        self.assertEqual(lines, [], f"{app.argv[0]} wrote to standard error")


class DemoTestCase(ProgramTestCase):
    # The program's ProgramDescription (its tests' description.py).
    description = None
    desktop_per_test = False
    # Whether the class's desktop runs a screen reader, self.reader.
    screen_reader = False
    # Environment variables the program under test is started with.
    program_env = {}
    # The language the program is started in, a key of LANGUAGES; None for
    # English, the language of its sources.
    language = None

    @property
    def application(self):
        """The application name the program announces to screen readers."""
        return self.description.name

    @classmethod
    def setUpClass(cls):
        cls.program = os.environ["DEMO_PROGRAM"]
        if not cls.desktop_per_test:
            cls.desktop = XDesktop()
            cls.addClassCleanup(cls.desktop.stop)
            cls.desktop.start()
            if cls.screen_reader:
                cls.reader = ScreenReader(cls.desktop)
                cls.addClassCleanup(cls.reader.stop)
                cls.reader.start()

    def setUp(self):
        if self.desktop_per_test:
            self.desktop = XDesktop()
            self.addCleanup(self.desktop.stop)
            self.desktop.start()
        else:
            # What a test started ends with it, whether it passed or not.
            self.addCleanup(self.desktop.stop_programs)

    def text(self, source):
        """What the program shows for its source text in self.language."""
        return self.description.text(source, self.language)

    def name(self, source):
        """What screen readers are told the widget showing source is called."""
        return accessible_name(self.text(source))

    def title(self, source):
        """The regular expression for the window titled source in self.language."""
        return title_regex(self.text(source))

    def start(self, *args, env=None, toolkit_warning=None, language_env=None):
        """Starts the program, with env added to its environment, and returns
        it with its main window's id, once the window is visible and its
        widgets are known to screen readers. toolkit_warning: the start of a
        line the toolkit itself must write to standard error, as it does for
        any program. language_env: how the desktop asks for self.language,
        by default as LANGUAGES says."""
        if language_env is None:
            language_env = LANGUAGES[self.language].env if self.language else {}
        app = self.desktop.launch(self.program, *args, env=dict(self.program_env, **language_env, **(env or {})))
        self.addCleanup(self.assert_only_toolkit_logged, app, toolkit_warning)
        window = self.desktop.wait_window(self.description.main_title(self.language))
        role, source = self.description.ready
        self.desktop.find_accessible(self.application, role, self.name(source))
        return app, window

    def assert_program_icon(self, window):
        """Checks that window carries the program's icon at every size built in."""
        built = [(int(size), int(size)) for size in os.environ["DEMO_ICON_SIZES"].split(",")]
        self.assertEqual(sorted(self.desktop.icon_sizes(window)), sorted(built),
                         f"the icon sizes of window {self.desktop.title(window)!r}")

    def wait_window_after_click(self, app, title_regex):
        """Waits for the window a click has just asked app to open. When none
        comes, says which mouse events the toolkit logged last, if the
        class's program_env has LOG_MOUSE_EVENTS."""
        try:
            return self.desktop.wait_window(title_regex)
        except WaitTimeout as error:
            events = [line for line in app.stderr().splitlines() if "mouse" in line][-6:]
            raise WaitTimeout(f"{error}; the last mouse events the program got: {events}") from None

    def click_button(self, source=None, repeat=1, delay_ms=10):
        """Clicks the button showing source, by default the one that says
        the program is ready."""
        button = self.desktop.find_accessible(self.application, Role.PUSH_BUTTON,
                                              self.name(source or self.description.ready[1]))
        self.desktop.click_accessible(button, repeat, delay_ms)


class MainWindowTests:
    """What every program's main window does alike."""

    def test_title_and_minimum_size(self):
        app, window = self.start()
        self.assertEqual(self.desktop.title(window), self.description.title)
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
                self.desktop.wait_no_window(self.description.main_title())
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
                self.desktop.wait_no_window(self.description.main_title())


class ReadableTests:
    """Every window read back from the screen under the desktop settings
    people use, and at their edges, in each of the class's languages;
    read_windows(window, scale), of each program, does it."""

    # Keys of LANGUAGES, None for English, or None for every language of
    # the program's texts; and the settings read in each.
    languages = (None,)
    settings = tuple(DESKTOP_SETTINGS)

    def program_languages(self):
        """The languages the program speaks besides English."""
        return tuple(self.description.texts)

    def test_readable_under_desktop_settings(self):
        qt_major = int(os.environ["DEMO_QT_MAJOR"])
        languages = self.program_languages() if self.languages is None else self.languages
        cases = [(language, name, DESKTOP_SETTINGS[name]) for language in languages for name in self.settings]
        self.addCleanup(self.desktop.set_resources, None)
        for language, name, setting in cases:
            self.language = language
            with self.subTest(name, language=language):
                # On a desktop as new. What a setting that failed left is
                # ended here, not sooner, so that the failure keeps it.
                self.desktop.stop_programs()
                scale = setting.scale[qt_major] if isinstance(setting.scale, dict) else setting.scale
                self.text_scale = setting.text_scale or scale
                self.read_texts = setting.read_texts
                self.desktop.set_resources(setting.resources)
                env = setting.env(os.path.join(self.desktop.tmpdir, "settings")) if setting.env else {}
                app, window = self.start(*setting.args, env=env, toolkit_warning=setting.toolkit_warning)
                size, least = self.desktop.window_size(window), scaled((400, 200), scale)
                self.assertTrue(size[0] >= least[0] and size[1] >= least[1], f"{size} is smaller than {least}")
                self.read_windows(window, scale)
                self.close_and_expect_success(app, window)

    def assert_reads(self, role, source, scale):
        """Reads the program's accessible of role that shows source (its
        source text) from the screen and checks that the whole text is there,
        in self.language. Buttons are read inside their frames, which the
        reader takes for letters. The underlined letter of a mnemonic the
        reader takes for another (an F for an E): there the longer part
        beside it must be read (see legible_part)."""
        text = self.text(source)
        node = self.desktop.find_accessible(self.application, role, accessible_name(text))
        ocr = LANGUAGES[self.language].ocr if self.language else "eng"
        if not self.read_texts or not ocr:
            return node
        region = node.rect.inset(3 if role == Role.PUSH_BUTTON else 0).scaled(scale)
        expected = legible_part(text)
        # Shown is not yet drawn: a window just mapped may still be blank.
        for _ in range(3):
            read = read_text(self.desktop, region, self.text_scale, expected, ocr)
            if comparable(expected, ocr) in comparable(read, ocr):
                break
        self.assertIn(comparable(expected, ocr), comparable(read, ocr),
                      f"the {role.name} {text!r} reads {read!r} on the screen")
        return node


class LanguageTests(ReadableTests):
    """The reading of every window in each language, at the settings that
    change their look the most, and each language's direction."""

    languages = None
    settings = ("light default", "dark colour scheme", "Xft.dpi 192")

    # LANGUAGE as a desktop may set it, and the language the program must
    # then speak (None: English). Qt follows each code it cannot place
    # with "C"; that is no choice of the user's, and the search goes on.
    LANGUAGE_SEARCH = {
        "an unknown code": ("xx:de", "de"),
        "another unknown code": ("zz:de", "de"),
        "the undetermined language": ("und:de", "de"),
        "no language code at all": ("x1:de", "de"),
        "Scots, which Qt does not know": ("sco:de", "de"),
        "Toki Pona, which Qt does not know": ("tok:ja", "ja"),
        "Interlingue, which Qt does not know": ("ie:ar", "ar"),
        "entries that are no codes": ("x:_:../../etc/passwd:de", "de"),
        "English before German": ("en:de", None),
        "an unknown code, then English": ("xx:en:de", None),
    }

    def test_language_search(self):
        for case, (value, language) in self.LANGUAGE_SEARCH.items():
            if language and language not in self.program_languages():
                continue
            self.language = language
            with self.subTest(case, LANGUAGE=value):
                self.desktop.stop_programs()  # as new; see test_readable_under_desktop_settings
                app, window = self.start(language_env={"LANGUAGE": value})
                self.close_and_expect_success(app, window)

    def check_in_each_direction(self, check):
        """Starts the program in English and in each language, with and
        without -reverse, calls check(app, window, mirrored), mirrored
        whether the program lays out right to left then, and expects it to
        exit with status 0 when closed."""
        for language in (None, *self.program_languages()):
            right_to_left = bool(language) and LANGUAGES[language].right_to_left
            for reverse in (False, True):
                self.language = language
                with self.subTest(language=language, reverse=reverse):
                    self.desktop.stop_programs()  # as new; see test_readable_under_desktop_settings
                    app, window = self.start(*(["-reverse"] if reverse else []))
                    # -reverse turns either direction round.
                    check(app, window, right_to_left != reverse)
                    self.close_and_expect_success(app, window)


def main(**options):
    """Runs the calling script's tests in a D-Bus session of their own,
    each failure keeping its desktop (see failures); options go to
    unittest.main."""
    forget_kept()
    run_in_private_session()
    unittest.main(module="__main__", testRunner=unittest.TextTestRunner(resultclass=KeepingResult), **options)
