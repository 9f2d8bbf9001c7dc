# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The settings taken from the environment, each read exactly: the
scripts' (scripts/settings.sh, as run-tests reads them), the build's
reading of CI (cmake/CI.cmake), which must agree with the scripts', and
the test helpers' (DESKTOPTESTING_WATCH, DESKTOPTESTING_WATCH_PAUSE_MS, DESKTOPTESTING_SANITIZED,
DESKTOPTESTING_WAIT_TIMEOUT). A value that is neither taken nor refused with a
line naming its variable is the fault looked for."""

import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

from desktoptesting.program import programs_under_test, sanitized
from desktoptesting.session import watch_settings
from desktoptesting.waiting import wait_timeout_setting

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SETTINGS_SH = os.path.join(SOURCE, "scripts", "settings.sh")
CMAKE = os.environ.get("DEMO_CMAKE", "cmake")
UNSET = None
REFUSED = "refused"


def with_variable(name, value):
    """This process's environment with name set to value, or unset for UNSET."""
    env = {key: value for key, value in os.environ.items() if key != name}
    if value is not UNSET:
        env[name] = value
    return env


def bash_reading(function, name, value):
    """What a script with set -e reads with settings.sh's function for the
    variable name at value: (1 or 0, "") or (REFUSED, its message)."""
    script = f'set -euo pipefail; source "$1"; value=$({function}); echo "$value"'
    run = subprocess.run(["bash", "-c", script, "run-tests", SETTINGS_SH], env=with_variable(name, value),
                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                         timeout=60)
    if run.returncode == 2 and not run.stdout:
        return REFUSED, run.stderr
    if run.returncode != 0 or run.stderr:
        raise AssertionError(f"{function} with {name}={value!r} exited {run.returncode}: {run.stderr}{run.stdout}")
    return int(run.stdout), ""


class BashSettingsTest(unittest.TestCase):
    def test_flags_are_0_or_1(self):
        cases = {"1": 1, "0": 0, "": 0, UNSET: 0,
                 "yes": REFUSED, "true": REFUSED, "on": REFUSED, "2": REFUSED, " 1": REFUSED,
                 "false": REFUSED, "01": REFUSED}
        for value, taken in cases.items():
            with self.subTest(DEMOS_OTHER_RELEASE=value):
                reading, message = bash_reading("flag_setting DEMOS_OTHER_RELEASE", "DEMOS_OTHER_RELEASE", value)
                self.assertEqual(reading, taken)
                if taken is REFUSED:
                    self.assertEqual(message, f"run-tests: DEMOS_OTHER_RELEASE is 0 or 1, not '{value}'\n")

    def test_ci_is_read_alike_by_the_scripts_and_the_build(self):
        cases = {"true": 1, "1": 1, "false": 0, "0": 0, "": 0, UNSET: 0,
                 "yes": REFUSED, "TRUE": REFUSED, "on": REFUSED, " true": REFUSED, "2": REFUSED}
        with tempfile.TemporaryDirectory(prefix="demo-settings-") as scratch:
            driver = os.path.join(scratch, "ci.cmake")
            with open(driver, "w") as file:
                file.write(f'include("{SOURCE}/cmake/CI.cmake")\n'
                           'demos_ci_setting(in_ci)\nmessage("in_ci=${in_ci}")\n')
            for value, taken in cases.items():
                with self.subTest(CI=value):
                    reading, message = bash_reading("ci_setting", "CI", value)
                    self.assertEqual(reading, taken)
                    if taken is REFUSED:
                        self.assertEqual(message, f"run-tests: CI is true or false (or 1 or 0), not '{value}'\n")
                    build = subprocess.run([CMAKE, "-P", driver], env=with_variable("CI", value),
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, text=True, timeout=60)
                    if taken is REFUSED:
                        self.assertNotEqual(build.returncode, 0, build.stdout)
                        self.assertIn(f"CI is true or false (or 1 or 0), not '{value}'", build.stdout)
                    else:
                        self.assertEqual(build.returncode, 0, build.stdout)
                        self.assertEqual(build.stdout, f"in_ci={'ON' if taken else 'OFF'}\n")


class PythonSettingsTest(unittest.TestCase):
    def test_watch_settings(self):
        # (DESKTOPTESTING_WATCH, DESKTOPTESTING_WATCH_PAUSE_MS): (watched, pause in
        # seconds), or the variable refused.
        cases = {("", ""): (False, 0), ("0", "12"): (False, 0.012), ("1", "0"): (True, 0),
                 ("", "999999"): (False, 999.999),
                 ("", "١٢"): "DESKTOPTESTING_WATCH_PAUSE_MS", ("", "０"): "DESKTOPTESTING_WATCH_PAUSE_MS",
                 ("", "²"): "DESKTOPTESTING_WATCH_PAUSE_MS", ("", "-5"): "DESKTOPTESTING_WATCH_PAUSE_MS",
                 ("", " 12"): "DESKTOPTESTING_WATCH_PAUSE_MS", ("", "1000000"): "DESKTOPTESTING_WATCH_PAUSE_MS",
                 ("yes", ""): "DESKTOPTESTING_WATCH", ("true", ""): "DESKTOPTESTING_WATCH"}
        for (watch, pause), taken in cases.items():
            with self.subTest(DESKTOPTESTING_WATCH=watch, DESKTOPTESTING_WATCH_PAUSE_MS=pause), \
                    mock.patch.dict(os.environ, DESKTOPTESTING_WATCH=watch, DESKTOPTESTING_WATCH_PAUSE_MS=pause):
                if isinstance(taken, str):
                    with self.assertRaises(ValueError) as refused:
                        watch_settings()
                    value = pause if taken == "DESKTOPTESTING_WATCH_PAUSE_MS" else watch
                    self.assertIn(f"{taken}={value!r}: ", str(refused.exception))
                else:
                    self.assertEqual(watch_settings(), taken)

    def test_sanitized(self):
        for value, taken in {"1": True, "0": False, "": False, "yes": None, "true": None}.items():
            with (self.subTest(DESKTOPTESTING_SANITIZED=value),
                  mock.patch.dict(os.environ, DESKTOPTESTING_SANITIZED=value)):
                if taken is None:
                    with self.assertRaisesRegex(ValueError, f"^DESKTOPTESTING_SANITIZED='{value}': "):
                        sanitized()
                else:
                    self.assertEqual(sanitized(), taken)

    def test_programs_under_test(self):
        for value, taken in {"/a/p": ["/a/p"], "/a/p:/b/q": ["/a/p", "/b/q"], ":/a/p:": ["/a/p"],
                             "": None, ":": None}.items():
            with (self.subTest(DESKTOPTESTING_PROGRAM=value),
                  mock.patch.dict(os.environ, DESKTOPTESTING_PROGRAM=value)):
                if taken is None:
                    with self.assertRaisesRegex(ValueError, "^DESKTOPTESTING_PROGRAM is not set: "):
                        programs_under_test()
                else:
                    self.assertEqual(programs_under_test(), taken)
        with mock.patch.dict(os.environ), self.assertRaisesRegex(ValueError, "^DESKTOPTESTING_PROGRAM is not set"):
            os.environ.pop("DESKTOPTESTING_PROGRAM", None)
            programs_under_test()

    def test_wait_timeout(self):
        cases = {"": 60, UNSET: 60, "5": 5, "2.5": 2.5, "600": 600, "0.05": 0.05,
                 "0": REFUSED, "0.0": REFUSED, "-1": REFUSED, "1e3": REFUSED, " 5": REFUSED, "5s": REFUSED,
                 "٣": REFUSED, "inf": REFUSED, "nan": REFUSED, "1.": REFUSED}
        for value, taken in cases.items():
            with self.subTest(DESKTOPTESTING_WAIT_TIMEOUT=value):
                env = with_variable("DESKTOPTESTING_WAIT_TIMEOUT", value)
                if taken is REFUSED:
                    with self.assertRaisesRegex(ValueError, f"^DESKTOPTESTING_WAIT_TIMEOUT={value!r}: "):
                        wait_timeout_setting(env)
                else:
                    self.assertEqual(wait_timeout_setting(env), taken)

    def test_waits_take_the_wait_timeout(self):
        # Each wait given no bound, in a run of its own that reads the setting.
        script = ("from desktoptesting.waiting import wait_until\n"
                  "wait_until(lambda: False, what='a state that never comes')\n")
        run = subprocess.run([sys.executable, "-c", script],
                             env=with_variable("DESKTOPTESTING_WAIT_TIMEOUT", "0.2"), stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
        self.assertIn("WaitTimeout: timed out after 0.2 s", run.stderr)


if __name__ == "__main__":
    unittest.main()
