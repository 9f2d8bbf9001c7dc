# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The D-Bus session of a test script. run_in_private_session() runs the
script again inside a session of its own, and with it the accessibility
bus and registry that the session starts on demand; where a test runner
(python3 -m unittest, pytest) runs the tests, the first desktop asked for
runs the runner's whole command again so (run_again_in_private_session). The script gets a
home of its own too, empty, so that nothing of the home of whoever runs
the tests (Qt's logging rules, fontconfig's choices, Orca's or weston's
settings) reaches what it starts; the system's own settings, fonts and
locales do.

The script runs again tied to the first run (tied.py): in a process
namespace of its own, where everything it starts (the X servers, the
window manager, the programs, the buses, Orca) ends when it ends, and
with a private TMPDIR and /tmp, where the session's folder, the desktops',
the session bus's socket and the X servers' are, gone with it, however the
first run is ended: SIGTERM, SIGINT, SIGHUP, or SIGKILL as by CTest's
timeout."""

import contextlib
import gc
import os
import re
import subprocess
import sys
import tempfile

from . import tied
from .waiting import WAIT_TIMEOUT

# Variables of the desktop the tests were started from, which must not reach
# the private one.
FOREIGN_ENVIRONMENT = ("DBUS_", "WAYLAND_", "QT_", "XDG_", "DISPLAY", "AT_SPI")
# The variables a program takes its language from: LANG, LANGUAGE, LC_*.
LANGUAGE_ENVIRONMENT = ("LANG", "LC_")


def _home_folders(home):
    """The variables naming a user's own folders, for the home home: where
    the toolkit, fontconfig and the desktop's tools look for settings,
    data, caches and state before the system's."""
    return {
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
    }


def _own_environment():
    """This process's environment without the foreign variables."""
    return {key: value for key, value in os.environ.items() if not key.startswith(FOREIGN_ENVIRONMENT)}


def watch_settings():
    """How a person watches the tests' desktops, from DESKTOPTESTING_WATCH (1: each
    desktop is shown in a window of its own on the display the tests were
    started from, a nested Xephyr; empty or 0: it is not) and
    DESKTOPTESTING_WATCH_PAUSE_MS (a pause after each click and key, to follow
    them by; empty or 0: none). Returns (watch, pause in seconds); a value
    that is neither raises ValueError."""
    watch = os.environ.get("DESKTOPTESTING_WATCH", "")
    if watch not in ("", "0", "1"):
        raise ValueError(f"DESKTOPTESTING_WATCH={watch!r}: 1 shows the tests' desktops, empty or 0 does not")
    pause = os.environ.get("DESKTOPTESTING_WATCH_PAUSE_MS", "")
    if not re.fullmatch(r"[0-9]{0,6}", pause):  # str.isdigit takes other scripts' digits too
        raise ValueError(f"DESKTOPTESTING_WATCH_PAUSE_MS={pause!r}: milliseconds to pause after each click and "
                         f"key, 0 to 999999")
    return watch == "1", int(pause or 0) / 1000


def _watch_environment():
    """The variables that take a watched desktop to the display the tests
    were started from, with its X authority from the home they were
    started in: nothing when not watched."""
    if not watch_settings()[0]:
        return {}
    if not os.environ.get("DISPLAY"):
        raise ValueError("DESKTOPTESTING_WATCH=1 needs a display to show the tests' desktops on; "
                         "DISPLAY is not set")
    return {"DESKTOPTESTING_WATCH_DISPLAY": os.environ["DISPLAY"],
            "DESKTOPTESTING_WATCH_XAUTHORITY": os.environ.get("XAUTHORITY") or os.path.expanduser("~/.Xauthority")}


# What ending the first run leaves the script to end by itself, in seconds,
# before its namespace is killed; it has nothing to keep.
SESSION_GRACE = 10
# What the tied run runs: this module's start_session, which makes the
# session and runs the command given it there.
_STARTING_SESSION = ("import sys; sys.path.insert(0, sys.argv[1]); "
                     f"from {__package__}.session import start_session; start_session(sys.argv[2:])")


def _command():
    """The command that started this process, as it was given: the script
    and its arguments, or a module run with -m (python3 -m unittest, -m
    pytest) and its own, with the interpreter's options."""
    return [sys.executable, *sys.orig_argv[1:]]


def run_in_private_session():
    """Runs this script again tied to this process (see the module's text),
    inside a D-Bus session of its own, with a private runtime folder (where
    the accessibility bus puts its socket) and an empty home, and exits
    with its status; returns at once inside that session."""
    if in_private_session():
        return
    sys.exit(_run_tied_session())


def _run_tied_session():
    """Runs this process's command again in a private session (see
    run_in_private_session) and returns its status."""
    try:
        watch_env = _watch_environment()
    except ValueError as error:
        sys.exit(f"{sys.argv[0]}: {error}")
    tmpdir = tempfile.gettempdir()
    env = dict(_own_environment(), **watch_env, TMPDIR=tmpdir)
    private_tmp = [folder for folder in sorted({tmpdir, "/tmp"}) if os.path.isdir(folder)]
    package_parent = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return tied.run_tied([sys.executable, "-c", _STARTING_SESSION, package_parent, *_command()], env,
                         SESSION_GRACE, private_tmp)


def run_again_in_private_session():
    """Where a desktop is wanted outside a private session (a test module
    run by python3 -m unittest or by pytest, whose command made none): runs
    the whole command again as it was given, in a private session of its
    own (see run_in_private_session), on the terminal the command was
    given, and ends this process with its status. The tests then run in
    that run, and this one reports nothing of its own. What the last such
    run kept of its failures goes first, as main() has it go (see
    failures.forget_kept)."""
    from .failures import forget_kept

    with _runner_capture_suspended():
        try:
            forget_kept()
        except (ValueError, OSError) as error:
            sys.stderr.write(f"{__package__}: {error}\n")
            sys.stderr.flush()
            os._exit(2)
        sys.stdout.flush()
        sys.stderr.write(f"\n{__package__}: no private session yet; "
                         f"running the tests again in one of their own\n")
        sys.stderr.flush()
        status = _run_tied_session()
        sys.stdout.flush()
        sys.stderr.flush()
    os._exit(status)


@contextlib.contextmanager
def _runner_capture_suspended():
    """pytest's capture of the output, where pytest runs the tests,
    suspended: it holds the terminal's descriptors apart and would drop
    what the run again writes when this process ends."""
    capture = sys.modules.get("_pytest.capture")
    managers = [thing for thing in gc.get_objects() if isinstance(thing, capture.CaptureManager)] \
        if capture else []
    if not managers:
        yield
        return
    with managers[0].global_and_fixture_disabled():
        yield


def start_session(command):
    """In the tied run: makes the session's folders in its private TMPDIR
    and becomes the session, running command inside it."""
    session = tempfile.mkdtemp(prefix="demo-session-")
    runtime, home = os.path.join(session, "runtime"), os.path.join(session, "home")
    os.mkdir(runtime, 0o700)
    os.mkdir(home, 0o700)
    env = dict(os.environ, **_home_folders(home), XDG_RUNTIME_DIR=runtime, DESKTOPTESTING_PRIVATE_SESSION="1")
    os.execvpe("dbus-run-session", ["dbus-run-session", "--", *command], env)


def in_private_session():
    return bool(os.environ.get("DESKTOPTESTING_PRIVATE_SESSION"))


def desktop_environment():
    """The environment for what runs on a private desktop: this process's,
    without the variables of the desktop the tests were started from, with
    the private session's bus, runtime folder and home, and in English, the
    language the tests read, whatever the language of whoever runs them."""
    env = {key: value for key, value in _own_environment().items()
           if not key.startswith(LANGUAGE_ENVIRONMENT)}
    env.update(_home_folders(os.environ["HOME"]), XDG_RUNTIME_DIR=os.environ["XDG_RUNTIME_DIR"],
               DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
               LANG="C.UTF-8")
    return env


def _is_generated_anyway(locale):
    """Whether glibc has locale without a definition compiled for it: C and
    POSIX, and C.UTF-8, built in since glibc 2.35."""
    return locale in ("", "C", "POSIX") or locale.startswith(("C.", "POSIX."))


def with_locales(env):
    """env, and where its LANG or LC_* variables name locales, LOCPATH at a
    folder of this session holding them, compiled from the system's
    definitions (Debian's package locales) the first time one is asked for.
    So a language's test runs as on a desktop that has generated its
    locale, on a machine that need not have, and nothing of the machine's
    locale settings is changed. A locale the system cannot define is left
    out, as on a desktop that lacks it."""
    wanted = {value for key, value in env.items()
              if (key == "LANG" or key.startswith("LC_")) and not _is_generated_anyway(value)}
    if not wanted:
        return env
    folder = os.path.join(os.environ["XDG_RUNTIME_DIR"], "locales")
    for locale in sorted(wanted):
        path = os.path.join(folder, locale)
        if os.path.isdir(path):
            continue
        # de_DE.UTF-8@euro: the definition de_DE@euro in the charset UTF-8.
        name, _, modifier = locale.partition("@")
        territory, _, charset = name.partition(".")
        definition = territory + ("@" + modifier if modifier else "")
        os.makedirs(folder, exist_ok=True)
        # Status 1 is a warning, with the locale written all the same.
        subprocess.run(["localedef", "-i", definition, "-f", charset or "UTF-8", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT_TIMEOUT)
    return dict(env, LOCPATH=folder)


def accessibility_bus_address():
    """The address of the session's accessibility bus, which the session bus
    starts on the first request."""
    return subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.PIPE,
                          timeout=WAIT_TIMEOUT, text=True).stdout.strip()
