# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Runs a command tied to this process: whatever the command starts ends
with it, however this process ends (SIGTERM, SIGINT, SIGHUP, SIGKILL, or
CTest's timeout), daemons and processes in sessions of their own included.

    tied.py [--grace SECONDS] [--private-tmp FOLDER]... [--no-namespace] -- COMMAND [ARG...]

COMMAND runs in a process namespace of its own with a mount namespace and
a /proc of its own (unshare --pid --fork --kill-child --mount-proc, in a
user namespace too where this process is not root), under a small init of
this file's that reaps orphans and passes signals on. This process stays
outside, as the namespace's parent, and exits with COMMAND's status
(128+N when signal N ended it):

- SIGKILL of this process: unshare, started with PR_SET_PDEATHSIG, is
  killed with it; its --kill-child kills the init, and the kernel then
  ends every process of the namespace and undoes its mounts.
- SIGTERM, SIGINT or SIGHUP: the same signal is passed to COMMAND, whose
  own cleanup (a bash trap, a Python finally) runs; after --grace seconds
  (default 30) the namespace is killed. A signal the terminal sent to its
  whole foreground group (Ctrl-C, a hangup) is not passed again: COMMAND,
  in that group too, has it already. A signal ignored when this process
  started (nohup) stays ignored.

COMMAND is the init's child, not the namespace's init itself, so it gets
signals as any process does (an init gets only those it has a handler
for). It stays in the caller's process group, so the terminal reaches it
as before; a signal sent to that whole group (kill -TERM -PGID, a shell
passing a hangup to its jobs) reaches it directly and again from here, so
a COMMAND that cleans up should keep its traps set while it does.

--private-tmp FOLDER mounts a tmpfs of the namespace's own on FOLDER:
what the run writes there is gone with the namespace, however it ends.
The entries of FOLDER that hold a path the run uses (in COMMAND's
arguments, its environment, the working folder) are bound back into it,
so that nothing in use is hidden. Outermost folders are mounted first.

Where no namespace can be made (a plain chroot, where / is no mount point;
a user who may make no user namespace), or with --no-namespace (a run that
needs sudo, which a user namespace refuses), the init is a subreaper of
this process's instead, outside any namespace: it catches the orphans of
the tree, and when COMMAND or this process ends it ends the tree (SIGTERM,
up to --grace seconds, then SIGKILL). A --private-tmp FOLDER that is
COMMAND's TMPDIR then gives COMMAND a TMPDIR of its own inside it,
removed at the end. The init has a process group of its own, so that
SIGKILL to the caller's whole group leaves it to end the rest. Its limits:
a process that is not this user's (one run through sudo) can only be
asked to end, and SIGKILL of the init itself leaves the rest running.

Standalone on purpose (the standard library only), so that scripts run it
as a file: scripts/tied is `scripts/system-python` with this file. Python
callers use run_tied()."""

import argparse
import ctypes
import os
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

DEFAULT_GRACE = 30
# The signals that ask a run to end, passed on to the command.
ENDING_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# si_code of a signal from the kernel: a terminal's Ctrl-C or hangup to its foreground group.
SI_KERNEL = 0x80
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
CLONE_NEWUSER = 0x10000000
MS_NOSUID, MS_NODEV, MS_BIND, MS_REC = 0x2, 0x4, 0x1000, 0x4000
THIS_FILE = os.path.abspath(__file__)

_libc = ctypes.CDLL(None, use_errno=True)


def _checked(result, what):
    if result != 0:
        error = ctypes.get_errno()
        raise OSError(error, f"{what}: {os.strerror(error)}")


def _namespace_command():
    command = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
    if os.geteuid() != 0:
        # Root of the namespace, to mount the private folders; the init
        # gives the command this user's own ids back (_as_user).
        command[1:1] = ["--user", "--map-root-user"]
    return command


def namespace_refusal():
    """None where a namespace can be made here, else why not."""
    try:
        tried = subprocess.run([*_namespace_command(), "true"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired) as error:
        return str(error)
    return None if tried.returncode == 0 else (tried.stderr.strip() or f"status {tried.returncode}")


def run_tied(argv, env=None, grace=DEFAULT_GRACE, private_tmp=(), namespace=True):
    """Runs argv tied to this process (see the module's text) with env
    (this process's by default), and returns its status: its exit code,
    or 128+N when signal N ended it or ended the run. namespace=False asks
    for the subreaper instead of a namespace."""
    env = dict(os.environ if env is None else env)
    if namespace:
        refusal = namespace_refusal()
        if refusal:
            print(f"tied: no process namespace here ({refusal}); what {argv[0]} starts is ended by a reaper "
                  f"instead", file=sys.stderr)
            namespace = False
    # Signals for this process to wait for, blocked until it does.
    watched = {signo for signo in ENDING_SIGNALS if signal.getsignal(signo) != signal.SIG_IGN}
    blocked = watched | {signal.SIGCHLD}
    control, to_init = os.pipe()
    init = [sys.executable, THIS_FILE, "--init", str(control), "--grace", str(grace)]
    for signo in set(ENDING_SIGNALS) - watched:
        init += ["--ignored", str(signo)]
    for folder in private_tmp:
        init += ["--private-tmp", folder]
    if not namespace:
        init.append("--reaper")
    elif os.geteuid() != 0:
        init += ["--user", f"{os.getuid()}:{os.getgid()}"]
    init = [*(_namespace_command() if namespace else []), *init, "--", *argv]
    parent = os.getpid()

    def tie():
        signal.pthread_sigmask(signal.SIG_UNBLOCK, blocked)
        # A signal to the whole group must not end unshare (and the
        # namespace with it) nor the init before it handles them; the init
        # lets the command have them as they come.
        for signo in ENDING_SIGNALS:
            signal.signal(signo, signal.SIG_IGN)
        if namespace:
            # unshare dies with this process, and the namespace with it.
            _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
            if os.getppid() != parent:
                os.kill(os.getpid(), signal.SIGKILL)

    before = signal.pthread_sigmask(signal.SIG_BLOCK, blocked)
    try:
        process = subprocess.Popen(init, env=env, pass_fds=[control], preexec_fn=tie)
        os.close(control)
        control = None
        return _follow(process, to_init, blocked, grace, namespace)
    finally:
        if control is not None:
            os.close(control)
        os.close(to_init)
        signal.pthread_sigmask(signal.SIG_SETMASK, before)


def _tell(to_init, signo):
    try:
        os.write(to_init, bytes([signo]))
    except BrokenPipeError:
        pass  # the init has ended already


def _follow(process, to_init, waited, grace, namespace):
    """Waits for the init, passing it the signals that ask the run to end,
    and ends the run after grace seconds from the first."""
    ending, deadline, ended = None, None, False
    while process.poll() is None:
        if deadline is not None and time.monotonic() >= deadline and not ended:
            if namespace:
                process.kill()  # unshare: the kernel ends the namespace
            else:
                _tell(to_init, signal.SIGKILL)  # the reaper kills the tree
            ended = True
        if deadline is None or ended:
            info = signal.sigwaitinfo(waited)
        else:
            info = signal.sigtimedwait(waited, max(0, deadline - time.monotonic()))
        if info is None or info.si_signo == signal.SIGCHLD:
            continue
        if info.si_code != SI_KERNEL:
            _tell(to_init, info.si_signo)
        if ending is None:
            ending, deadline = info.si_signo, time.monotonic() + grace
    if ended:
        return 128 + ending
    return 128 - process.returncode if process.returncode < 0 else process.returncode


# --- the init -------------------------------------------------------------

def _in_use(argv, env):
    """The paths the command names, in its arguments and environment (a
    PATH-like value names several), with its working folder, resolved."""
    paths = {os.getcwd()}
    for text in (*argv, *env.values()):
        for piece in text.replace("=", ":").split(":"):
            if piece.startswith("/"):
                paths.add(os.path.realpath(piece))
    return paths


def _mount(source, target, fstype, flags, data):
    _checked(_libc.mount(source.encode() if source else None, target.encode(),
                         fstype.encode() if fstype else None, flags, data.encode() if data else None),
             f"mount {target}")


def _make_private(folder, in_use):
    """Mounts a tmpfs of this mount namespace's own on folder, and binds
    back from the folder underneath each entry holding a path in use."""
    names = {os.path.relpath(path, folder).split(os.sep)[0] for path in in_use
             if os.path.commonpath([path, folder]) == folder and path != folder}
    names = sorted(name for name in names if os.path.lexists(os.path.join(folder, name)))
    status = os.stat(folder)
    underneath = os.open(folder, os.O_PATH | os.O_DIRECTORY)
    try:
        _mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, f"mode={stat.S_IMODE(status.st_mode):o}")
        try:
            os.chown(folder, status.st_uid, status.st_gid)
        except OSError:
            pass  # an owner this user namespace does not map
        for name in names:
            old, new = f"/proc/self/fd/{underneath}/{name}", os.path.join(folder, name)
            if os.path.islink(old):
                os.symlink(os.readlink(old), new)
                continue
            if os.path.isdir(old):
                os.mkdir(new)
            else:
                open(new, "x").close()
            _mount(old, new, None, MS_BIND | MS_REC, None)
    finally:
        os.close(underneath)


def _as_user(uid, gid):
    """Gives the command this user's ids back, in a user namespace of its
    own that maps them to the namespace's root, this user outside."""
    def switch():
        _checked(_libc.unshare(CLONE_NEWUSER), "unshare")
        for name, text in (("setgroups", "deny"), ("uid_map", f"{uid} 0 1"), ("gid_map", f"{gid} 0 1")):
            with open(f"/proc/self/{name}", "w") as file:
                file.write(text)
    return switch


def _descendants():
    """This process's living descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as file:
                fields = file.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if fields[0] != "Z":
            children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [os.getpid()]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def _reap(command_pid):
    """Reaps every child that has ended; returns command_pid's exit code
    (128+N for signal N) if it was one, else None."""
    code = None
    while True:
        try:
            pid, status = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return code
        if pid == 0:
            return code
        if pid == command_pid:
            code = os.waitstatus_to_exitcode(status)
            code = 128 - code if code < 0 else code


def _end_tree(grace, command_pid):
    """The reaper's end: SIGTERM to every descendant, once, and after up
    to grace seconds SIGKILL to what remains, or to what is started
    meanwhile. Returns command_pid's exit code if it was reaped meanwhile."""
    code, told = None, set()
    for signo, bound in ((signal.SIGTERM, grace), (signal.SIGKILL, 10)):
        deadline = time.monotonic() + bound
        while True:
            pids = set(_descendants())
            if not pids or time.monotonic() > deadline:
                break
            for pid in pids - told if signo == signal.SIGTERM else pids:
                try:
                    os.kill(pid, signo)
                except (ProcessLookupError, PermissionError):
                    pass
            told |= pids
            time.sleep(0.05)
            reaped = _reap(command_pid)
            code = reaped if reaped is not None else code
        if not pids:
            break
    reaped = _reap(command_pid)
    return reaped if reaped is not None else code


def _init(control, grace, private_tmp, user, reaper, ignored, argv):
    """Runs argv, passes it the signals this file's launcher sends down
    control (a byte each; SIGKILL: end the tree now; end of file: the
    launcher has gone), reaps every orphan, and returns argv's status.
    The signals in ignored stay ignored, for argv too."""
    env = dict(os.environ)
    made, preexec = None, _as_user(*user) if user else None
    if reaper:
        _checked(_libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), "prctl")
        # A group of its own, so that SIGKILL to the caller's group leaves
        # it to end the tree; the command joins the caller's group.
        caller_group = os.getpgrp()
        os.setpgid(0, 0)

        def preexec():
            os.setpgid(0, caller_group)
        tmpdir = os.path.realpath(env.get("TMPDIR") or "/tmp")
        if tmpdir in map(os.path.realpath, private_tmp):
            made = env["TMPDIR"] = tempfile.mkdtemp(prefix="tied-", dir=tmpdir)
    else:
        in_use = _in_use(argv, env)
        for folder in sorted(set(map(os.path.realpath, private_tmp)), key=lambda path: path.count(os.sep)):
            _make_private(folder, in_use)
    wake_up, woken = os.pipe()
    os.set_blocking(woken, False)
    signal.set_wakeup_fd(woken)
    signal.signal(signal.SIGCHLD, lambda *_: None)
    # The copies a process group gets: the command, in the group, has its
    # own. A handler, unlike ignoring, does not pass on to the command.
    for signo in ENDING_SIGNALS:
        signal.signal(signo, signal.SIG_IGN if signo in ignored else lambda *_: None)
    try:
        command = subprocess.Popen(argv, env=env, preexec_fn=preexec)
    except OSError as error:
        print(f"tied: {argv[0]}: {error.strerror}", file=sys.stderr)
        return 126 if isinstance(error, PermissionError) else 127
    except subprocess.SubprocessError as error:  # such as no user namespace for the command
        print(f"tied: {argv[0]}: {error}", file=sys.stderr)
        return 126
    code, readers = None, [control, wake_up]
    while code is None:
        ready = select.select(readers, [], [])[0]
        if wake_up in ready:
            os.read(wake_up, 512)
        code = _reap(command.pid)
        if code is None and control in ready:
            told = os.read(control, 64)
            if not told:
                readers.remove(control)
            if reaper and (not told or signal.SIGKILL in told):
                code = _end_tree(0 if told else grace, command.pid)
                break
            for signo in told:
                try:
                    os.kill(command.pid, signo)
                except ProcessLookupError:
                    pass
    command.returncode = code
    if reaper:
        _end_tree(grace, command.pid)
        if made:
            shutil.rmtree(made, ignore_errors=True)
    # In a namespace the kernel ends what is left when this init exits.
    return code if code is not None else 128 + signal.SIGKILL


def main(args):
    options, command = (args[:args.index("--")], args[args.index("--") + 1:]) if "--" in args else (args, [])
    parser = argparse.ArgumentParser(prog="tied", usage="%(prog)s [--grace SECONDS] [--private-tmp FOLDER]... "
                                                        "[--no-namespace] -- COMMAND [ARG...]")
    parser.add_argument("--grace", type=float, default=DEFAULT_GRACE,
                        help=f"seconds COMMAND has to end after SIGTERM, SIGINT or SIGHUP (default {DEFAULT_GRACE})")
    parser.add_argument("--private-tmp", action="append", default=[], metavar="FOLDER",
                        help="a folder whose new contents are the run's own, gone when it ends")
    parser.add_argument("--no-namespace", action="store_true", help="tie through a subreaper, not a namespace")
    parser.add_argument("--init", type=int, help=argparse.SUPPRESS)
    parser.add_argument("--reaper", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--user", help=argparse.SUPPRESS)
    parser.add_argument("--ignored", type=int, action="append", default=[], help=argparse.SUPPRESS)
    parsed = parser.parse_args(options)
    if not command:
        parser.error("a COMMAND after -- is needed")
    if parsed.grace < 0:
        parser.error("--grace is a number of seconds, 0 or more")
    if parsed.init is not None:
        user = tuple(map(int, parsed.user.split(":"))) if parsed.user else None
        return _init(parsed.init, parsed.grace, parsed.private_tmp, user, parsed.reaper, parsed.ignored, command)
    for folder in parsed.private_tmp:
        if not os.path.isdir(folder):
            parser.error(f"--private-tmp {folder}: no such folder")
    return run_tied(command, grace=parsed.grace, private_tmp=parsed.private_tmp, namespace=not parsed.no_namespace)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
