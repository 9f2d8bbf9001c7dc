# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The suites every program's end-to-end tests take in beside DemoTestCase:
what each main window does (MainWindowTests), every window read back under
the desktop settings (ReadableTests), and in each of the program's
languages (LanguageTests). Each program says what it shows (read_windows)."""

import collections
import os
import re

from .accessibility import Role, role_name
from .geometry import scaled
from .languages import accessible_name, legible_part
from .ocr import comparable, read_text
from .program import qt_major
from .settings import DEFAULT_SETTINGS
from .waiting import wait_until

# What reading a program's windows under one desktop setting needs: the
# language it speaks (None: English), the scale its pixels are shown at,
# the scale of its text (which a larger font makes another), whether its
# texts are read back from the screen at all, and the desktop's text size,
# which its windows of fixed size follow in its own pixels (see
# settings.Setting).
Reading = collections.namedtuple("Reading", "language scale text_scale read_texts text_size")


def start_under(case, setting):
    """Starts the program of case (a DemoTestCase) under setting (a
    settings.Setting) on a desktop as new, and returns it, its window, and
    the scale its windows are then shown at: the setting's scale for the
    tested Qt. What a setting that failed left is ended here, not sooner,
    so that the failure keeps it. The caller resets the desktop's
    resources once done (set_resources(None))."""
    case.desktop.stop_programs()
    scale = setting.scale[qt_major()] if isinstance(setting.scale, dict) else setting.scale
    case.desktop.set_resources(setting.resources)
    env = setting.env(os.path.join(case.desktop.tmpdir, "settings")) if setting.env else {}
    app, window = case.start(*setting.args, env=env, toolkit_warning=setting.toolkit_warning)
    return app, window, scale


class _Still:
    """The screen as it was at one moment, to be read again and again in
    several ways (ocr.read_text): its area_rgb answers the pixels it was
    made with, whatever the screen shows since."""

    def __init__(self, rgb):
        self.rgb = rgb

    def area_rgb(self, region):
        return self.rgb


class MainWindowTests:
    """What every program's main window does alike: its title, and what its
    description promises (ProgramDescription: its least size, its icon,
    no OpenGL driver unless asked for)."""

    def test_title_and_minimum_size(self):
        app, window = self.start()
        self.assertEqual(self.desktop.title(window), self.description.title)
        if self.description.icon_sizes is not None:
            self.assert_program_icon(window)
        least = self.description.minimum_size
        if least:
            # From a larger size, so that reaching the minimum is a change to wait for.
            self.desktop.resize_to(window, least[0] + 300, least[1] + 300)
            self.desktop.ask_size(window, max(1, least[0] // 4), max(1, least[1] // 4))
            self.desktop.move_to(window, 50, 60)
            self.assertEqual(self.desktop.window_size(window), tuple(least))
        self.close_and_expect_success(app, window)

    # An OpenGL driver's own libraries (GLX and EGL vendor libraries, DRI
    # drivers, Mesa's LLVM back end) and the toolkit's GL integration plugins.
    # libGL.so.1 itself is only glvnd's dispatcher, which the toolkit links.
    GL_DRIVER = re.compile(r"/(libqxcb-\w+-integration|libGLX_\w+|libEGL_\w+|\w+_dri|libLLVM|libgallium"
                           r"|libnvidia-)[^/]*\.so")

    def test_opengl_driver_loaded_only_on_request(self):
        if not self.description.opengl_only_on_request:
            self.skipTest(f"{self.description.name} does not say it loads an OpenGL driver only on request")
        # Qt 6 loads a driver only when something draws with OpenGL, which
        # nothing here does, so there the user's choice shows in nothing.
        qt5 = qt_major() == 5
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
                self.desktop.wait_no_window(self.description.main_title_regex())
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
                self.desktop.wait_no_window(self.description.main_title_regex())


class ReadableTests:
    """Every window read back from the screen under the desktop settings
    people use, and at their edges, in each of the class's languages;
    read_windows(window, reading), of each program, does it, reading each
    text with assert_reads."""

    # Languages of the program's texts table, None for English, or None for
    # every language of the table.
    languages = (None,)
    # The desktop settings the program is read under, settings.Setting by
    # name, each saying how the program must then scale its windows: its
    # project's table. And the names of those read in each language, or
    # None for every one.
    desktop_settings = DEFAULT_SETTINGS
    settings = None

    def program_languages(self):
        """The languages the program speaks besides English."""
        return tuple(self.description.texts)

    def test_readable_under_desktop_settings(self):
        languages = self.program_languages() if self.languages is None else self.languages
        names = tuple(self.desktop_settings) if self.settings is None else self.settings
        cases = [(language, name, self.desktop_settings[name]) for language in languages for name in names]
        self.addCleanup(self.desktop.set_resources, None)
        def read_setting(language, setting):
            self.language = language
            app, window, scale = start_under(self, setting)
            reading = Reading(language, scale, setting.text_scale or scale * setting.text_size, setting.read_texts,
                              setting.text_size)
            if self.description.minimum_size:
                size, least = self.desktop.window_size(window), scaled(self.description.minimum_size, scale)
                self.assertTrue(size[0] >= least[0] and size[1] >= least[1], f"{size} is smaller than {least}")
            self.read_windows(window, reading)
            self.close_and_expect_success(app, window)
        self.run_cases([(name, {"language": language}, (language, setting)) for language, name, setting in cases],
                       read_setting)

    def assert_reads(self, role, source, reading):
        """Reads the program's accessible of role that shows source (its
        source text) from the screen and checks that the whole text is there,
        in the reading's language, and returns it. Buttons are read inside their frames, which the
        reader takes for letters. The underlined letter of a mnemonic the
        reader takes for another (an F for an E): there the longer part
        beside it must be read (see legible_part). Where the accessible
        tree already shows another text of role, none of the program's,
        the test fails at once with it (see find_named)."""
        text = self.description.text(source, reading.language)
        node = self.find_named(role, accessible_name(text), reading.language)
        ocr = self.description.language(reading.language).ocr if reading.language else "eng"
        if not reading.read_texts or not ocr:
            return node
        # A button's frame is left out at its sides, where the reader takes
        # it for letters, and by a pixel above and below: at twice the text
        # size the letters come within two pixels of it.
        region = (node.rect.inset(3, 1) if role == Role.PUSH_BUTTON else node.rect).scaled(reading.scale)
        expected = comparable(legible_part(text), ocr)

        # Shown is not yet drawn: a window just mapped may still be blank,
        # or show what was there before it. The pixels of one moment are
        # read in every way (read_text) once, and again only while the
        # screen has changed since: the same pixels read the same.
        def drawn():
            pixels = self.desktop.area_rgb(region)
            return pixels if len({pixels[i:i + 3] for i in range(0, len(pixels), 3)}) > 1 else None
        pixels = wait_until(drawn, what=f"the {role_name(role)} {text!r} to be drawn", unless=self.desktop.nothing_runs)
        for _ in range(3):
            read = read_text(_Still(pixels), region, reading.text_scale, legible_part(text), ocr)
            if expected in comparable(read, ocr):
                break
            read_pixels, pixels = pixels, self.desktop.area_rgb(region)
            if pixels == read_pixels:
                break
        self.assertIn(expected, comparable(read, ocr), f"the {role_name(role)} {text!r} reads {read!r} on the screen")
        return node


class LanguageTests(ReadableTests):
    """The reading of every window in each language, under the settings
    named (those that change their look the most, say), and each
    language's direction."""

    languages = None

    # LANGUAGE as a desktop may set it, and the language the program must
    # then speak (None: English), by case: None for language_search_cases.
    LANGUAGE_SEARCH = None

    def language_search_cases(self):
        """LANGUAGE_SEARCH, or else LANGUAGE's edges before each of the
        program's languages in turn. Qt follows each code it cannot place
        with "C"; that is no choice of the user's, and the search goes on."""
        if self.LANGUAGE_SEARCH is not None:
            return self.LANGUAGE_SEARCH
        languages = self.program_languages()
        if not languages:
            return {}
        edges = {"an unknown code": "xx:{}", "another unknown code": "zz:{}",
                 "the undetermined language": "und:{}", "no language code at all": "x1:{}",
                 "entries that are no codes": "x:_:../../etc/passwd:{}"}
        cases = {}
        for index, (case, value) in enumerate(edges.items()):
            language = languages[index % len(languages)]
            cases[f"{case}, then {language}"] = (value.format(language), language)
        cases[f"English before {languages[0]}"] = (f"en:{languages[0]}", None)
        cases["an unknown code, then English"] = (f"xx:en:{languages[0]}", None)
        return cases

    def test_language_search(self):
        def search(value, language):
            self.language = language
            self.desktop.stop_programs()  # as new; see test_readable_under_desktop_settings
            app, window = self.start(language_env={"LANGUAGE": value})
            self.close_and_expect_success(app, window)
        self.run_cases([(case, {"LANGUAGE": value}, (value, language))
                        for case, (value, language) in self.language_search_cases().items()
                        if not language or language in self.program_languages()], search)

    def check_in_each_direction(self, check):
        """Starts the program in English and in each language, with and
        without -reverse, calls check(app, window, mirrored), mirrored
        whether the program lays out right to left then, and expects it to
        exit with status 0 when closed."""
        def start_and_check(language, reverse):
            self.language = language
            self.desktop.stop_programs()  # as new; see test_readable_under_desktop_settings
            app, window = self.start(*(["-reverse"] if reverse else []))
            # -reverse turns either direction round.
            right_to_left = bool(language) and self.description.language(language).right_to_left
            check(app, window, right_to_left != reverse)
            self.close_and_expect_success(app, window)
        self.run_cases([(None, {"language": language, "reverse": reverse}, (language, reverse))
                        for language in (None, *self.program_languages()) for reverse in (False, True)],
                       start_and_check)
