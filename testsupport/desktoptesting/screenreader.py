# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The Orca screen reader on a test desktop, speaking into nothing: what it
says is read back from its debug log."""

import functools
import os
import re
import shutil
import subprocess
import sys

from . import tied
from .fulldisk import named_if_full
from .waiting import WAIT_TIMEOUT, end_process, wait_until

# One message of Orca's debug log for one utterance, its text in quotes
# and then, mostly, the voice, a dict. Orca 43 writes
# SPEECH OUTPUT: 'Click Me! push button.'{'established': False}
# Orca 48 with a blank before the voice:
# SPEECH OUTPUT: 'Click Me! button.' {'established': False}
# and Orca 51 the voice as pprint lays it out, on several lines once it is
# longer than 150 characters:
# SPEECH OUTPUT: 'space'{'established': 'False',
#                    'family': "{'dialect': 'None', ...}",
#                    'voice-type': 'default'}
# The text ends at the last quote that the voice follows, or the message's
# end: a quote in the voice is followed by a colon, a comma or a closing
# brace, never by an opening one.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*\{.*)?\Z", re.DOTALL)
# Each message's further lines (a voice, or a text, on several lines) are
# indented by as much as the timestamp before its first line.
CONTINUATION = " " * 18

# The time between the events of one key press on a desktop with Orca, as
# a person's: a modifier down before its key, a key down a moment before
# it is let go. The toolkit hands each key event to Orca and waits for its
# answer before acting on it. Alt+F, idle, Orca 43 and Qt 5.15, opened the
# menu in none of 6 tries sent as one burst, nor 2 or 5 ms apart; 10 ms
# apart in 2 of 6; 20 and 50 ms apart in all 6.
KEY_GAP_S = 0.05


def utterances(log):
    """Everything that the text of an Orca debug log says Orca spoke, an
    utterance a string."""
    messages = []
    for line in log.splitlines():
        if messages and line.startswith(CONTINUATION):
            messages[-1] += "\n" + line[len(CONTINUATION):]
        else:
            messages.append(line)
    return [found.group(1) for found in map(SPEECH.search, messages) if found]


# Orca's launcher refuses to start while any process named orca of the
# same user runs on the machine (pgrep -u UID -x orca), though the tests'
# Orca has a bus, a display and settings of its own. orca_start() finds a
# way for the tests' Orca to start beside the developer's own, or another
# test run's, leaving it undisturbed; the tests say which on a
# screenreader: line of their output, in these words.
IN_NAMESPACE = "runs in a process namespace of its own"
DIRECT = "is started directly"
# As root where / is no mount point (a plain chroot), unshare's
# --mount-proc fails: it first makes the root's propagation private, which
# cannot be done there. The namespace mounts only /proc, so only /proc is
# made private first; without that, where /proc is a shared mount, the new
# /proc would reach the mount namespace the chroot was entered from.
MOUNT_OWN_PROC = 'mount --make-rprivate /proc && mount -t proc -o nosuid,nodev,noexec proc /proc && exec "$@"'


def _refusal(command):
    """None where command runs a command here, else why not."""
    try:
        tried = subprocess.run([*command, "true"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, timeout=WAIT_TIMEOUT)
    except (OSError, subprocess.TimeoutExpired) as error:
        return str(error)
    return None if tried.returncode == 0 else (tried.stderr.strip() or f"status {tried.returncode}")


def other_orcas():
    """The ids of the processes named orca of this user that this process
    sees, as Orca's launcher looks for them."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, text=True, timeout=WAIT_TIMEOUT)
    return found.stdout.split()


def orca_start():
    """How the tests' Orca starts here, the first way that works: returns
    (the command that Orca's own command follows, whether the launcher is
    to skip its check for other Orcas, a sentence saying which way).

    - In a process namespace of its own, with a /proc of its own, where the
      launcher sees no other Orca, and where the speech-dispatcher it starts
      ends with it instead of lingering. Root needs no user namespace.
    - As root where / is no mount point, the same namespace, leaving the
      root's propagation as it is (MOUNT_OWN_PROC).
    - Where no process namespace can be made (a chroot as a user, who may
      make no user namespace there; a container that refuses new
      namespaces): Orca started directly, its launcher run without the
      check, under a subreaper (tied.py) that ends what it starts with it."""
    namespace = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        namespace[1:1] = ["--user", "--map-current-user"]
    ways = [(namespace, " ".join(namespace), IN_NAMESPACE)]
    if os.geteuid() == 0:
        unchanged = ["unshare", "--pid", "--fork", "--kill-child", "--mount", "--propagation", "unchanged"]
        ways.append(([*unchanged, "sh", "-c", MOUNT_OWN_PROC, "orca-namespace"],
                     f"{' '.join(unchanged)}, then a /proc of its own",
                     f"{IN_NAMESPACE}, the root's mount propagation left as it is"))
    refusals = []
    for command, shown, how in ways:
        refusal = _refusal(command)
        if refusal is None:
            return command, False, f"{how} ({shown})"
        refusals.append(f"{shown}: {refusal}")
    others = other_orcas()
    return ([sys.executable, tied.THIS_FILE, "--no-namespace", "--grace", "0", "--"], True,
            f"{DIRECT}, beside {len(others)} other process(es) named orca of this user, its launcher's check "
            f"for them skipped, what it starts ended by a reaper: no process namespace here "
            f"({'; '.join(refusals)})")


@functools.lru_cache(maxsize=None)
def orca_major():
    """The major version of the Orca the tests run, as its launcher tells
    it ("43.1"); None where it tells none."""
    try:
        told = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=WAIT_TIMEOUT,
                              stdin=subprocess.DEVNULL).stdout
    except (OSError, subprocess.TimeoutExpired):
        return None
    found = re.search(r"(\d+)\.\d+", told)
    return int(found.group(1)) if found else None


# Orca 48 at times reads a message box or a dialog without its text, or
# not at all, in any language: in a Debian 13 root, on Qt 5.15.15, four of
# five runs over the four languages (three boxes or dialogs in each)
# stopped so, in German, Arabic and Japanese; the Qt 6.8.2 runs held. In
# English alone, as the spoken tests read them before they took every
# language, they held in every run.
UNSTEADY_ORCA = 48


def box_languages(languages):
    """The languages, of languages (None for English first), in which the
    spoken tests hold the Orca they run to read every box and dialog: all,
    but on Orca 48 English alone (UNSTEADY_ORCA)."""
    return languages[:1] if orca_major() == UNSTEADY_ORCA else languages


class ScreenReader:
    def __init__(self, desktop):
        self.desktop = desktop
        self.home = os.path.join(desktop.tmpdir, "orca")
        self.log = os.path.join(self.home, "orca.log")
        self.process = None
        self.direct = False

    def start(self):
        # Orca and speech-dispatcher write their settings, logs and what they
        # say here: on a full disk Orca ends at start saying nothing.
        with named_if_full("Orca's start", self.home):
            self._start()

    def _start(self):
        os.makedirs(os.path.join(self.home, "prefs"))
        # speech-dispatcher's own settings, with sound sent to ALSA, whose
        # default device here throws it away; without both it hangs after
        # a few utterances and Orca with it.
        config = os.path.join(self.home, "config")
        shutil.copytree("/etc/speech-dispatcher", os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "a") as conf:
            conf.write('\nAudioOutputMethod "alsa"\n')
        with open(os.path.join(self.home, "asound.conf"), "w") as conf:
            conf.write("pcm.!default { type null }\n")
        # ALSA splits ALSA_CONFIG_PATH at blanks and colons, and expands a
        # leading ~/ in each part: named from HOME, the file's path may hold
        # either.
        env = dict(self.desktop.env, HOME=self.home, XDG_CONFIG_HOME=config, ALSA_CONFIG_PATH="~/asound.conf")
        self.desktop.pace_keys(KEY_GAP_S)
        before, self.direct, how = orca_start()
        # Said whichever way, so that a run's output tells how its Orca ran.
        print(f"screenreader: the tests' Orca {how}", file=sys.stderr, flush=True)
        argv = [*before, sys.executable, os.path.join(os.path.dirname(__file__), "run_orca.py"),
                *(["--skip-check-for-other-orcas"] if self.direct else []),
                "-u", os.path.join(self.home, "prefs"), "-d", "braille", "--debug-file", self.log]
        output = os.path.join(self.home, "orca.out")
        with open(output, "w") as out:
            self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                            stderr=subprocess.STDOUT)
        wait_until(lambda: self.spoken() or self.process.poll() is not None, what="Orca to start speaking")
        if self.process.poll() is not None:
            # Such as another Orca of this user running.
            with open(output, errors="replace") as out:
                said = out.read().strip()
            raise AssertionError(f"Orca ended at start with status {self.process.returncode}: "
                                 f"{said or '(it said nothing)'}; the tests' Orca {how}")

    def stop(self):
        """Ends Orca and all it started at once. In a namespace: killed,
        unshare takes its namespace with it (it lets a gentler signal pass
        to no one). Started directly: the reaper, asked to end, ends
        Orca and what it started before it exits itself (tied.py, with no
        grace). Orca has nothing to keep, its log being written line by
        line."""
        if self.process and self.process.poll() is None:
            if self.direct:
                end_process(self.process)
            else:
                self.process.kill()
                self.process.wait()

    def spoken(self):
        """Everything Orca has said so far, an utterance a string."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return utterances(log.read())
        except FileNotFoundError:
            return []

    def wait_spoken(self, text, after=0, timeout=WAIT_TIMEOUT):
        """Waits until an utterance from the after-th on holds text; returns the count of utterances then."""
        def heard():
            said = self.spoken()
            return len(said) if any(text in line for line in said[after:]) else None
        try:
            return wait_until(heard, timeout, f"Orca to say {text!r}")
        except AssertionError as error:
            raise AssertionError(f"{error}; it said: {self.spoken()[after:]}") from None

    def times_said(self, text, after=0, until=None):
        """How many times the utterances from the after-th to before the
        until-th (None: all so far) hold text."""
        return sum(line.count(text) for line in self.spoken()[after:until])
