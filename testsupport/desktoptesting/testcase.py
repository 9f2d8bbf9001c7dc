# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The base of the end-to-end tests. ProgramTestCase: what every test of a
program checks at its end, on either desktop. DemoTestCase: the program
under test (its path the class's program or DESKTOPTESTING_PROGRAM, and known by
its description, see description.py) started on a private X desktop,
one for each test class or, with desktop_per_test, one for each test.
The suites every program's tests take in are in suites.py."""

import os
import sys
import unittest

from .accessibility import Role, State, role_name, role_of
from .failures import KeepingResult, KeepingResultOf, forget_kept, keep, kept_folder
from .languages import accessible_name
from .names import title_regex
from .program import programs_under_test, sanitized
from .screenreader import ScreenReader
from .session import run_in_private_session
from .waiting import WaitAbandoned, WaitTimeout, wait_until
from .xdesktop import XDesktop

# For program_env: the toolkit logs each mouse event it gets, so that a click
# that opens no window can be told from one that never reached the program
# (see DemoTestCase.wait_window_after_click).
LOG_MOUSE_EVENTS = {"QT_LOGGING_RULES": "qt.qpa.input.events=true"}


class ProgramTestCase(unittest.TestCase):
    """Tests of programs on a desktop, self.desktop."""

    maxDiff = None
    # A default Qt program of the same Qt (an empty main window), which
    # toolkit_lines starts to tell the toolkit's own lines on standard
    # error from the program's; by default DESKTOPTESTING_TOOLKIT_FLOOR, where set.
    # Without one, only the lines program.TOOLKIT_LOG names are the
    # toolkit's.
    toolkit_floor = None
    # toolkit_lines's answers, by how the program was started.
    _toolkit_lines = {}

    def run(self, result=None):
        """Runs the test as unittest does, each failure keeping the desktop
        under any runner's result, not only testcase.main's (see
        failures.KeepingResultOf)."""
        if result is not None and not isinstance(result, KeepingResult) and kept_folder():
            result = KeepingResultOf(result)
        return super().run(result)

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
        """What a default Qt program (toolkit_floor: an empty main window)
        writes to standard error when started as app was, with its
        arguments and environment, under the same desktop settings: the
        lines of the toolkit, its plugins and the desktop's theme of this
        release, which none of the program's code wrote. Asked once for
        each way of starting, and only when app wrote any line at all;
        without a toolkit_floor, none."""
        floor_program = self.toolkit_floor or os.environ.get("DESKTOPTESTING_TOOLKIT_FLOOR")
        if not floor_program:
            return set()
        started = app.started_as
        key = (started.args, tuple(sorted(started.env.items())), started.resources)
        cache = ProgramTestCase._toolkit_lines
        if key not in cache:
            resources = self.desktop.resources
            self.desktop.set_resources(started.resources)
            try:
                floor = self.desktop.launch(floor_program, *started.args, env=started.env)
                window = wait_until(lambda: next(iter(self.desktop.windows_of(floor.pid)), None),
                                    what="the default Qt program's window", unless=floor.ended)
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
        start of a line the toolkit must have written. A program whose end
        a failure has reported (see DemoTestCase.start) has had its standard
        error said there."""
        if app.end_reported:
            return
        lines = app.own_stderr_lines()
        if toolkit_warning:
            warned = [line for line in lines if line.startswith(toolkit_warning)]
            self.assertNotEqual(warned, [], f"the toolkit did not warn {toolkit_warning!r}")
            lines = [line for line in lines if line not in warned]
        if lines:
            toolkit = self.toolkit_lines(app)
            lines = [line for line in lines if line not in toolkit]
        floor = "" if self.toolkit_floor or os.environ.get("DESKTOPTESTING_TOOLKIT_FLOOR") else \
            " (with no toolkit_floor, a default Qt program, to tell the toolkit's own lines)"
        self.assertEqual(lines, [], f"{app.argv[0]} wrote to standard error{floor}")


class DemoTestCase(ProgramTestCase):
    # The program's ProgramDescription (its tests' description.py).
    description = None
    # The path of the program under test; None: DESKTOPTESTING_PROGRAM's.
    program = None
    desktop_per_test = False
    # Whether the class's desktop runs a screen reader, self.reader.
    screen_reader = False
    # Environment variables the program under test is started with.
    program_env = {}
    # The language the program is started in, a language of its texts table
    # (see description.ProgramDescription.language); None for English, the
    # language of its sources.
    language = None

    @property
    def application(self):
        """The application name the program announces to screen readers."""
        return self.description.name

    @classmethod
    def setUpClass(cls):
        if cls.program is None:
            cls.program = os.pathsep.join(programs_under_test())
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
        by default as the description says (ProgramDescription.language).
        A program that ends before then fails the test at once, with its
        exit status and standard error."""
        if language_env is None:
            language_env = self.description.language(self.language).env if self.language else {}
        app = self.desktop.launch(self.program, *args, env=dict(self.program_env, **language_env, **(env or {})))
        self.addCleanup(self.assert_only_toolkit_logged, app, toolkit_warning)
        try:
            window = self.desktop.wait_window(self.description.main_title_regex(self.language))
            role, source = self.description.ready
            self.find_named(role, self.name(source))
        except WaitAbandoned:
            app.end_reported = app.ended() is not None
            raise
        return app, window

    def find_named(self, role, name, language=...):
        """The program's visible accessible of role called name (see
        desktop.find_accessible), waited for until it shows, or until the
        tree shows a text of role that is none of the program's in
        language (by default self.language; None: English): a text that
        is there and wrong, which no wait for the right one changes. That
        fails at once, saying what is shown."""
        language = self.language if language is ... else language
        return self.desktop.find_accessible(self.application, role, name,
                                            unless=lambda: self.unknown_text_shown(role, language))

    def unknown_text_shown(self, role, language):
        """None, or what a visible accessible of role in the program is
        called that is none of the program's texts in language (see
        find_named). Widgets with no name are left out (an icon's label),
        and a tree that cannot be read now tells nothing."""
        if not self.description.texts:
            return None  # a program with no texts table: any text may be its own
        role = role_of(role)
        sources = {source for texts in self.description.texts.values() for source in texts}
        known = {accessible_name(self.description.text(source, language) if language in self.description.texts
                                 else source) for source in sources}
        try:
            nodes = self.desktop.accessible(self.application)
        except Exception:  # a program too busy to answer, say
            return None
        for node in nodes:
            if (node.role == role and node.name and node.name not in known
                    and State.SHOWING in node.states and node.rect.width > 0):
                return (f"a {role_name(role)} shows {node.name!r}, none of the program's texts in "
                        f"{language or 'English'}")
        return None

    def run_cases(self, cases, run):
        """Runs run(*arguments) for each case of cases, a (subTest message
        or None, subTest parameters, arguments) each, in a subTest, and
        stops at the first case that fails: the cases after it would only
        make a test that has failed take minutes to say so. The test's
        output names them."""
        for index, (message, params, arguments) in enumerate(cases):
            failed = False
            with self.subTest(message, **params) if message is not None else self.subTest(**params):
                try:
                    run(*arguments)
                except unittest.SkipTest:
                    raise
                except Exception:
                    failed = True
                    raise
            if failed:
                untried = [" ".join(filter(None, [later and f"[{later}]", "({})".format(", ".join(
                               f"{key}={value!r}" for key, value in later_params.items()))]))
                           for later, later_params, _ in cases[index + 1:]]
                if untried:
                    print(f"\n{self.id()}: stopped at the first case that failed; {len(untried)} not tried: "
                          f"{'; '.join(untried)}", file=sys.stderr, flush=True)
                return

    def assert_program_icon(self, window):
        """Checks that window carries the program's icon at every size its
        description names (ProgramDescription.icon_sizes), and at no other."""
        built = self.description.window_icon_sizes()
        if built is None:
            raise AssertionError(f"the description of {self.description.name} names no icon sizes to check")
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


def main(**options):
    """Runs the calling script's tests in a D-Bus session of their own,
    each failure keeping its desktop (see failures); options go to
    unittest.main. A setting that is refused, or a DESKTOPTESTING_FAILURES that is
    not the tests' to empty, stops the script before any test."""
    try:
        sanitized()  # read now, not at the first heap reading
        forget_kept()
    except (ValueError, OSError) as error:
        sys.exit(f"{sys.argv[0]}: {error}")
    run_in_private_session()
    unittest.main(module="__main__", testRunner=KeepingRunner, **options)


class KeepingRunner(unittest.TextTestRunner):
    """unittest's text runner, whose results keep each failure's desktop
    (failures.KeepingResult); a class, so that unittest.main gives it its
    verbosity (-v, main(verbosity=2)) and its other options."""
    resultclass = KeepingResult
