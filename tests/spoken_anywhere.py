# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""click-demo's spoken test, run as CTest runs it, where the tests' Orca
can have no process namespace of the usual kind: in a chroot whose root
is no mount point (plain chroot DIR), as root and as a user, and in a
container that refuses every new namespace, as root and as a user. Each
row must pass and say which way its Orca ran.

The chroot is made of this machine's own /usr and /etc, bound read-only,
with the source and build trees bound read-only at their own paths, on a
tmpfs; the container is a user namespace mapping ids 0-65535 to
themselves, in which the limits of new namespaces of every kind are 0,
so that nothing of the machine's settings changes. Every row runs in a
mount and process namespace of this test's own, which the kernel ends
with its processes and mounts however the test ends. Needs root; exits
77 (a skip) without it.
Usage: spoken_anywhere.py CTEST BUILD_DIR"""

import ctypes
import json
import os
import signal
import subprocess
import sys
import unittest

from desktoptesting.screenreader import DIRECT, IN_NAMESPACE

TEST = "click-demo.spoken"
# What an unprivileged user runs as in the chroot, known to every /etc/passwd.
NOBODY = "65534:65534"
NAMESPACE_KINDS = ("user", "pid", "mnt", "net", "ipc", "uts", "cgroup", "time")
CLONE_NEWUSER, PR_SET_PDEATHSIG = 0x10000000, 1
# The mount and process namespace of a row's own; private, so that no
# mount of the row reaches the machine's.
OWN_NAMESPACE = ["unshare", "--mount", "--propagation", "private", "--pid", "--fork", "--kill-child", "--mount-proc"]
PATH = "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin"
# The row a row's first process runs, as JSON: command, environment, working folder, trees to bind.
ROW_VARIABLE = "SPOKEN_ANYWHERE_ROW"


def ctest_test(ctest, build, name):
    """(command, environment, working folder) of the CTest test name."""
    listed = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1", "-R", f"^{name}$"], check=True,
                            stdout=subprocess.PIPE, text=True, timeout=120).stdout
    test, = json.loads(listed)["tests"]
    properties = {item["name"]: item["value"] for item in test["properties"]}
    env = dict(entry.split("=", 1) for entry in properties.get("ENVIRONMENT", []))
    return test["command"], env, properties["WORKING_DIRECTORY"]


def mount(*args):
    subprocess.run(["mount", *args], check=True, timeout=60)


def make_root(trees):
    """Makes a root of this machine's /usr and /etc on a tmpfs, in this
    process's own mount namespace, with trees bound read-only at their own
    paths, and returns it. Its / is a folder of the tmpfs, no mount point."""
    scratch = next(folder for folder in ("/mnt", "/srv", "/opt", "/media")
                   if os.path.isdir(folder) and not any(os.path.commonpath([folder, tree]) == folder for tree in trees))
    mount("-t", "tmpfs", "-o", "mode=755", "spoken-anywhere", scratch)
    root = os.path.join(scratch, "root")
    for name in ("usr", "etc", "var", "proc", "sys", "dev", "tmp"):
        os.makedirs(os.path.join(root, name))
    os.chmod(os.path.join(root, "tmp"), 0o1777)
    for name in ("bin", "sbin", "lib", "lib32", "lib64", "libx32"):
        if os.path.islink(f"/{name}"):
            os.symlink(os.readlink(f"/{name}"), os.path.join(root, name))
        elif os.path.isdir(f"/{name}"):
            os.makedirs(os.path.join(root, name))
            mount("--rbind", "-o", "ro", f"/{name}", os.path.join(root, name))
    for name in ("usr", "etc", "var"):
        mount("--rbind", "-o", "ro", f"/{name}", os.path.join(root, name))
    mount("-t", "proc", "proc", os.path.join(root, "proc"))
    mount("--rbind", "/sys", os.path.join(root, "sys"))
    mount("--rbind", "/dev", os.path.join(root, "dev"))
    mount("-t", "tmpfs", "-o", "mode=1777,nosuid,nodev", "shm", os.path.join(root, "dev", "shm"))
    for tree in trees:
        os.makedirs(root + tree, exist_ok=True)
        mount("--rbind", "-o", "ro", tree, root + tree)
    return root


def refuse_namespaces():
    """From now on no process of this user namespace makes a namespace."""
    for kind in NAMESPACE_KINDS:
        with open(f"/proc/sys/user/max_{kind}_namespaces", "w") as limit:
            limit.write("0\n")


def _die_with_parent():
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def container(argv):
    """Runs argv as root of a user namespace of its own, ids 0-65535 mapped
    to themselves, dying with this process; exits with its status."""
    libc = ctypes.CDLL(None, use_errno=True)
    made_r, made_w = os.pipe()
    go_r, go_w = os.pipe()
    pid = os.fork()
    if pid == 0:
        try:
            _die_with_parent()
            if libc.unshare(CLONE_NEWUSER) != 0:
                raise OSError(ctypes.get_errno(), "unshare(CLONE_NEWUSER)")
            os.write(made_w, b"x")
            os.read(go_r, 1)
            os.setgroups([])
            os.setgid(0)
            os.setuid(0)
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    os.close(made_w)
    if os.read(made_r, 1):
        for name in ("uid_map", "gid_map"):
            with open(f"/proc/{pid}/{name}", "w") as ids:
                ids.write("0 0 65536\n")
    os.write(go_w, b"x")
    code = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    sys.exit(128 - code if code < 0 else code)


def inside(refuse, user):
    """A row's first process, in its own mount and process namespace:
    runs the test as ROW_VARIABLE says, in a root of its own."""
    command, env, folder, trees = json.loads(os.environ[ROW_VARIABLE])
    root = make_root(trees)
    if refuse:
        refuse_namespaces()
    home = "/tmp/home"
    os.makedirs(root + home)
    os.chown(root + home, *map(int, (user or "0:0").split(":")))
    env = dict(env, HOME=home, PATH=PATH, LANG="C.UTF-8", DESKTOPTESTING_FAILURES=f"{home}/failures")
    as_user = [f"--userspec={user}"] if user else []
    os.execvp("chroot", ["chroot", *as_user, root, "env", "-i", *(f"{key}={value}" for key, value in env.items()),
                         "sh", "-c", 'cd "$0" && exec "$@"', folder, *command])


class SpokenAnywhereTest(unittest.TestCase):
    # Whether the place refuses every new namespace, who runs the test
    # (None: root), and how its Orca must say it ran.
    ROWS = {
        "a plain chroot, as root": (False, None, f"{IN_NAMESPACE}, the root's mount propagation left as it is"),
        "a plain chroot, as a user": (False, NOBODY, DIRECT),
        "a container that refuses namespaces, as root": (True, None, DIRECT),
        "a container that refuses namespaces, as a user": (True, NOBODY, DIRECT),
    }

    def test_spoken_test_passes_everywhere(self):
        ctest, build = sys.argv[1:3]
        command, env, folder = ctest_test(ctest, build, TEST)
        source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        trees = {source, os.path.realpath(build)}
        # Only the outermost: a build tree inside the source comes with it.
        trees = sorted(tree for tree in trees if not any(tree.startswith(other + os.sep) for other in trees))
        row_env = dict(os.environ, **{ROW_VARIABLE: json.dumps([command, env, folder, trees])})
        this = [sys.executable, os.path.abspath(__file__)]
        for row, (refuse, user, said) in self.ROWS.items():
            with self.subTest(row):
                argv = [*OWN_NAMESPACE, *this, "--inside", "refuse" if refuse else "allow", user or ""]
                if refuse:
                    argv = [*this, "--container", *argv]
                run = subprocess.run(argv, env=row_env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, text=True, timeout=300, preexec_fn=_die_with_parent)
                self.assertEqual(run.returncode, 0, f"{TEST} failed in {row}:\n{run.stdout}")
                self.assertIn(f"screenreader: the tests' Orca {said}", run.stdout, f"in {row}")
                print(f"{row}: {next(line for line in run.stdout.splitlines() if 'screenreader:' in line)}",
                      file=sys.stderr, flush=True)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--container"]:
        container(sys.argv[2:])
    if sys.argv[1:2] == ["--inside"]:
        inside(sys.argv[2] == "refuse", sys.argv[3] or None)
    if os.geteuid() != 0:
        print("spoken_anywhere: needs root, to make a chroot and a container")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1])
