# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The Orca screen reader on a test desktop, speaking into nothing: what it
says is read back from its debug log."""

import os
import re
import shutil
import subprocess
import sys

from .fulldisk import named_if_full
from .waiting import WAIT_TIMEOUT, wait_until

# A line of Orca's debug log for one utterance: Orca 43 writes
# SPEECH OUTPUT: 'Click Me! push button.'{'established': False}
# and Orca 48 with a blank before the voice:
# SPEECH OUTPUT: 'Click Me! button.' {'established': False}
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?$")


def own_process_namespace():
    """The command that runs a command in a process namespace of its own,
    where it sees only what it starts itself, and where everything it
    started ends the moment it ends. Orca's launcher refuses to start
    while any process named orca of the same user runs on the machine
    (pgrep -u UID -x orca), though the tests' Orca has a bus and a display
    of its own: so the tests' Orca starts beside the developer's own, or
    another test run's, and leaves it undisturbed; and the speech-dispatcher
    it starts ends with it instead of lingering. Root needs no user
    namespace, and may be in a chroot, where none can be made."""
    command = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        command[1:1] = ["--user", "--map-current-user"]
    tried = subprocess.run([*command, "true"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                           timeout=WAIT_TIMEOUT)
    if tried.returncode != 0:
        raise AssertionError(f"{' '.join(command)} cannot make a process namespace here, in which the tests "
                             f"run Orca beside any other: {tried.stderr.strip()}")
    return command


class ScreenReader:
    def __init__(self, desktop):
        self.desktop = desktop
        self.home = os.path.join(desktop.tmpdir, "orca")
        self.log = os.path.join(self.home, "orca.log")
        self.process = None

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
        alsa = os.path.join(self.home, "asound.conf")
        with open(alsa, "w") as conf:
            conf.write("pcm.!default { type null }\n")
        env = dict(self.desktop.env, XDG_CONFIG_HOME=config, ALSA_CONFIG_PATH=alsa)
        argv = [*own_process_namespace(), sys.executable, os.path.join(os.path.dirname(__file__), "run_orca.py"),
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
                                 f"{said or '(it said nothing)'}")

    def stop(self):
        """Ends Orca and all it started at once: killed, unshare takes its
        namespace with it (it lets a gentler signal pass to no one), and
        Orca has nothing to keep, its log being written line by line."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def spoken(self):
        """Everything Orca has said so far, an utterance a line."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return [found.group(1) for found in map(SPEECH.search, log.read().splitlines()) if found]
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
