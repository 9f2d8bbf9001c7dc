# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Whole-process benchmark on a bare Xvfb server (no window manager, so that
a window is visible the moment it is mapped and nothing else draws).

For each build given (a Qt 5 and a Qt 6 build, say) and each program, the
program P, its same-widgets floor F and the empty-window floor E are started
one at a time, in blocks that alternate P F F E and E F F P after a warm-up
block. Each block holds three pairs of adjacent starts: the program and the
floor next to it, the two floors (an A/A pair: the same build against
itself), and the empty floor and the floor next to it; over the blocks each
pair is started in both orders equally often, so that what the first start
of a pair leaves warm for the second cancels out. A measure is the time
from starting the process to its main window being mapped; for each pair
its ratio, and for each comparison the geometric mean of the ratios with a
95 % confidence interval. The A/A pair's is printed beside each result: how
far apart two starts of one build come out here, the noise to read the
others against. Last, a bare X window with no toolkit
(benchmarks/bare-window, at the size of click-demo's) against
click-demo's floor, in pairs of alternating order: the limit of a start.

Memory is read when the window is mapped, in the first blocks: resident,
of it anonymous (private to the process), and proportional. The kernel's
Pss divides each page by the number of processes mapping it anywhere on
the machine, so it falls whenever something else with the same libraries
runs (another Qt program, another test run); here each page is divided by
the number of this run's own processes mapping it instead (see
RunPages), which is what the kernel's Pss would be on a machine running
nothing else. Nothing Qt-linked of the run is alive beside the program
measured (program and floors start one at a time), so the Qt libraries
count whole for each.

Then the response of each program to synthetic input: a click on "Click
Me!" until the "Message" box is mapped (click-demo) or the label's pixels
change (counter-demo), and the "o" of Alt+F, O until the "Custom Message"
dialog is mapped.

Last, whether the figures hold: the machine is too busy for them when the
A/A pair is more than 2 % from 1 or its interval wider than ±2 %, when
something else took more than half a core on the cores this run may
use (its affinity: pin it with taskset), or when the hypervisor stole more
than 1 % of their time. The figures are printed all the same, marked.

Usage: whole_process.py --bin BUILD_DIR [--bin BUILD_DIR ...] [--pairs 80] [--warmup 1]
                        [--memory-pairs 10] [--responses 15]
"""

import argparse
import array
import ctypes
import math
import mmap
import os
import re
import select
import statistics
import time

from Xlib import X, display as xdisplay

from desktoptesting.accessibility import Role
from desktoptesting.description import load
from desktoptesting.session import run_in_private_session
from desktoptesting.stress import dismiss_all_but
from desktoptesting.waiting import WAIT_TIMEOUT, WaitTimeout, end_process
from desktoptesting.xdesktop import XDesktop

PROGRAMS = [("click-demo", "click-demo/click-demo", "benchmarks/floor-click-demo"),
            ("counter-demo", "counter-demo/counter-demo", "benchmarks/floor-counter-demo")]
EMPTY_FLOOR = "benchmarks/floor-empty"
# One plain X window with no toolkit: the limit of a start.
BARE_WINDOW = "benchmarks/bare-window"
COUNTER = load("counter-demo")

# When the figures do not hold (see the module's text).
AA_LIMIT = 0.02
OTHERS_CPU_LIMIT = 0.5
STEAL_LIMIT = 0.01

PAGE = os.sysconf("SC_PAGE_SIZE")
MAPPING = re.compile(r"[0-9a-f]+-[0-9a-f]+ ")
PRESENT, SWAPPED, FRAME_BITS = 1 << 63, 1 << 62, (1 << 55) - 1


class BareServer:
    """A client of the bare server that sees every top-level window mapped,
    beside the desktop's own input."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.input = desktop.input()
        self.x = xdisplay.Display(desktop.env["DISPLAY"])
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.x.intern_atom("_NET_WM_PID")
        self.x.sync()

    def drain(self):
        while self.x.pending_events():
            self.x.next_event()

    def wait_mapped(self, pid, timeout=WAIT_TIMEOUT, besides=None):
        """Returns (time, window) of the next top-level of pid to be mapped,
        other than besides."""
        deadline = time.monotonic() + timeout
        while True:
            while self.x.pending_events():
                event = self.x.next_event()
                now = time.monotonic()
                if (event.type == X.MapNotify and event.window != besides
                        and self.pid_of(event.window) == pid):
                    return now, event.window
            left = deadline - time.monotonic()
            if left <= 0:
                raise WaitTimeout(f"no window of process {pid} mapped in {timeout} s")
            select.select([self.x.fileno()], [], [], left)

    def pid_of(self, window):
        try:
            prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
        except Exception:  # the window may be gone already
            return None
        return prop.value[0] if prop else None

    def focus(self, window):
        # With no window manager nobody else gives a new window the focus.
        self.x.set_input_focus(window, X.RevertToPointerRoot, X.CurrentTime)
        self.x.sync()

    def pixels(self, window, x, y, width, height):
        return self.desktop.pixels((x, y, width, height), window.id)

    def wait_pixels_change(self, window, rect, before, timeout=WAIT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.pixels(window, *rect) != before:
                return time.monotonic()
        raise WaitTimeout("the label did not change")


def _mappings(pid):
    """Process pid's mappings, from /proc/PID/smaps: (low, high, resident
    KiB, whether any of its pages is mapped by another process too)."""
    mappings = []
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            if MAPPING.match(line):  # a mapping's first line: low-high perms offset device inode path
                low, high = (int(address, 16) for address in line.split(None, 1)[0].split("-"))
                mappings.append([low, high, 0, False, line.rstrip().endswith("[vsyscall]")])
                continue
            name, _, rest = line.partition(":")
            if name == "Rss":
                mappings[-1][2] = int(rest.split()[0])
            elif name in ("Shared_Clean", "Shared_Dirty") and int(rest.split()[0]):
                mappings[-1][3] = True
    return [(low, high, rss, shared) for low, high, rss, shared, vsyscall in mappings if rss and not vsyscall]


def _page_frames(pid):
    """Process pid's resident memory in KiB that no other process maps, and
    the physical frames of the rest of its pages, from /proc/PID/pagemap:
    those of its mappings that share any page with another process (the
    sanitizers' shadow memory, terabytes of address space, shares none).
    Without CAP_SYS_ADMIN the kernel writes 0 for every frame."""
    private_kib, frames = 0, array.array("Q")
    chunk = 1 << 16
    with open(f"/proc/{pid}/pagemap", "rb", buffering=0) as pagemap:
        for low, high, rss, shared in _mappings(pid):
            if not shared:
                private_kib += rss
                continue
            for start in range(low // PAGE, high // PAGE, chunk):
                pagemap.seek(start * 8)
                entries = array.array("Q")
                entries.frombytes(pagemap.read(min(chunk, high // PAGE - start) * 8))
                frames.extend(entry & FRAME_BITS for entry in entries if entry & PRESENT and not entry & SWAPPED)
    return private_kib, frames


def _zero_frame():
    """The frame of the kernel's shared zero page, which a read of untouched
    anonymous memory maps and which the kernel counts in no process's memory."""
    page = mmap.mmap(-1, PAGE, flags=mmap.MAP_PRIVATE)
    try:
        page[0]  # noqa: B018 (the read maps the zero page)
        view = ctypes.c_char.from_buffer(page)
        address = ctypes.addressof(view)
        del view  # the mapping cannot be closed while exported
        with open("/proc/self/pagemap", "rb", buffering=0) as pagemap:
            pagemap.seek(address // PAGE * 8)
            entry = int.from_bytes(pagemap.read(8), "little")
        return entry & FRAME_BITS if entry & PRESENT else None
    finally:
        page.close()


class RunPages:
    """Proportional memory among this run's own processes: each page a
    process maps counts 1/n, n being how often the processes of this run
    map it (the kernel's Pss counts it 1/n over every process of the
    machine). This run's processes are those of this process's session:
    the X server, the session bus and its services, this script, the
    program measured; with the run's own process namespace, all that its
    /proc shows."""

    def __init__(self):
        self.session = os.getsid(0)
        try:
            self.zero = _zero_frame()
        except (OSError, ValueError):
            self.zero = None
        self.available = bool(self.zero)

    def _others(self, pid):
        for entry in os.listdir("/proc"):
            if entry.isdigit() and int(entry) != pid:
                try:
                    if os.getsid(int(entry)) == self.session:
                        yield int(entry)
                except OSError:  # gone, or of another session that hides it
                    pass

    def pss_kib(self, pid):
        """Process pid's proportional memory among the run's processes, in KiB."""
        counts = {}
        private_kib, own_frames = _page_frames(pid)
        for frame in own_frames:
            if frame != self.zero:
                counts[frame] = counts.get(frame, 0) + 1
        own = dict(counts)
        for other in self._others(pid):
            try:
                _, frames = _page_frames(other)
            except OSError:  # gone meanwhile, or a kernel thread
                continue
            for frame in frames:
                if frame in counts:
                    counts[frame] += 1
        return private_kib + sum(mine / counts[frame] for frame, mine in own.items()) * PAGE / 1024


def memory_kib(app, run_pages):
    """Resident, anonymous and proportional memory of the running program
    app, in KiB: the last among the run's processes, or where page frames
    cannot be read (no CAP_SYS_ADMIN), the kernel's Pss; the run's first
    line says which."""
    resident, anonymous, kernel_pss = app.memory_kib()
    return resident, anonymous, run_pages.pss_kib(app.pid) if run_pages.available else kernel_pss


class CoreUse:
    """What the cores this run may use did meanwhile: the share of a core
    others than this run's processes took on them, and the share of their
    time the hypervisor stole."""

    def __init__(self, run_pages):
        self.cores = sorted(os.sched_getaffinity(0))
        self.session = run_pages.session
        self.tick = os.sysconf("SC_CLK_TCK")
        self.begin = self._sample()

    def _cores(self):
        busy = steal = total = 0
        with open("/proc/stat") as stat:
            for line in stat:
                name, *values = line.split()
                if re.fullmatch(r"cpu\d+", name) and int(name[3:]) in self.cores:
                    user, nice, system, idle, iowait, irq, softirq, stolen = map(int, values[:8])
                    busy += user + nice + system + irq + softirq
                    steal += stolen
                    total += user + nice + system + idle + iowait + irq + softirq + stolen
        return busy / self.tick, steal / self.tick, total / self.tick

    def _ours(self):
        """CPU seconds of this run's processes: those alive in its session,
        and those this process has waited for (the programs measured)."""
        used = 0.0
        for entry in os.listdir("/proc"):
            if entry.isdigit() and int(entry) != os.getpid():
                try:
                    if os.getsid(int(entry)) != self.session:
                        continue
                    with open(f"/proc/{entry}/stat") as stat:
                        fields = stat.read().rsplit(")", 1)[1].split()
                    used += (int(fields[11]) + int(fields[12])) / self.tick
                except (OSError, IndexError):
                    pass
        times = os.times()
        return used + times.user + times.system + times.children_user + times.children_system

    def _sample(self):
        return time.monotonic(), *self._cores(), self._ours()

    def since_begin(self):
        """(cores of others, share stolen) since this was made."""
        now, busy, steal, total, ours = self._sample()
        then, busy0, steal0, total0, ours0 = self.begin
        seconds = max(now - then, 1e-9)
        others = max(0.0, (busy - busy0) - (ours - ours0)) / seconds
        return others, (steal - steal0) / max(total - total0, 1e-9)


def start_once(desktop, server, program, run_pages=None, args=()):
    """Starts program, returns (seconds to mapped, (resident, anonymous, PSS) KiB
    then or None without run_pages, app, window)."""
    server.drain()
    started = time.monotonic()
    app = desktop.launch(program, *args, accessible=False)
    mapped, window = server.wait_mapped(app.pid)
    return mapped - started, memory_kib(app, run_pages) if run_pages else None, app, window


def stop(app):
    end_process(app.process)


class Comparison:
    """Pairs of starts of two builds, a then b or b then a: each pair's
    ratio a / b of each measure."""

    def __init__(self):
        self.ratios = {True: [], False: []}  # by whether a started first
        self.memory = []

    def add(self, a, b, a_first):
        self.ratios[a_first].append(a[0] / b[0])
        if a[1] is not None:
            self.memory.append([x / y for x, y in zip(a[1], b[1])])

    def geometric_mean(self):
        """The geometric mean of the time ratios, each order weighing half,
        and its 95 % confidence interval (None with too few pairs)."""
        logs = [[math.log(r) for r in self.ratios[order]] for order in (True, False)]
        logs = [values for values in logs if values]
        mean = sum(statistics.fmean(values) for values in logs) / len(logs)
        if any(len(values) < 2 for values in logs):
            return math.exp(mean), None
        error = math.sqrt(sum(statistics.variance(values) / len(values) for values in logs)) / len(logs)
        return math.exp(mean), (math.exp(mean - 1.96 * error), math.exp(mean + 1.96 * error))

    def memory_ratio(self, measure):
        return statistics.median(ratios[measure] for ratios in self.memory)


def startup_blocks(desktop, server, run_pages, paths, pairs, warmup, memory_pairs):
    """Starts program, floor, floor and empty floor one at a time in blocks
    of alternating order (see the module's text), pairs blocks each way
    after warmup blocks. Returns the starts of each ({path: [(seconds,
    memory or None)]}) and the comparisons of program, other floor and
    empty floor to the floor beside each."""
    program, floor, empty = paths
    starts = {path: [] for path in paths}
    compared = {what: Comparison() for what in ("program", "A/A", "empty")}
    for block in range(warmup + 2 * pairs):
        forward = block % 2 == 0
        measured = block >= warmup
        with_memory = measured and (block - warmup) < 2 * memory_pairs
        order = [program, floor, floor, empty] if forward else [empty, floor, floor, program]
        results = []
        for path in order:
            seconds, memory, app, _ = start_once(desktop, server, path, run_pages if with_memory else None)
            stop(app)
            results.append((seconds, memory))
        if not measured:
            continue
        if not forward:
            results.reverse()
        # results now in the order program, floor beside it, other floor, empty floor.
        for path, result in zip((program, floor, floor, empty), results):
            starts[path].append(result)
        compared["program"].add(results[0], results[1], a_first=forward)
        compared["A/A"].add(results[1], results[2], a_first=forward)
        compared["empty"].add(results[3], results[2], a_first=not forward)
    return starts, compared


def limit_pairs(desktop, server, run_pages, bin_dir, pairs, memory_pairs):
    """Starts the bare window, at the size of click-demo's, and click-demo's
    floor in pairs of alternating order; returns the bare window's starts
    and its comparison to the floor."""
    floor = os.path.join(bin_dir, PROGRAMS[0][2])
    _, _, app, window = start_once(desktop, server, os.path.join(bin_dir, PROGRAMS[0][1]))
    geometry = window.get_geometry()
    stop(app)
    bare = (os.path.join(bin_dir, BARE_WINDOW), (str(geometry.width), str(geometry.height)))
    starts, compared = [], Comparison()
    for pair in range(2 * pairs):
        bare_first = pair % 2 == 0
        with_memory = pair < 2 * memory_pairs
        results = {}
        order = [bare, (floor, ())] if bare_first else [(floor, ()), bare]
        for path, argv in order:
            seconds, memory, app, _ = start_once(desktop, server, path, run_pages if with_memory else None, argv)
            stop(app)
            results[path] = (seconds, memory)
        starts.append(results[bare[0]])
        compared.add(results[bare[0]], results[floor], a_first=bare_first)
    return starts, compared


def qt_major(bin_dir):
    with open(os.path.join(bin_dir, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("DEMOS_QT_MAJOR:"):
                return line.strip().split("=", 1)[1]
    return "?"


def qt_version(app):
    """The version of the Qt libraries program app runs with, from the file
    name of the QtCore it mapped (libQt6Core.so.6.4.2)."""
    for path in app.mapped_files():
        found = re.search(r"libQt\dCore\.so\.(\d+\.\d+\.\d+)$", os.path.realpath(path))
        if found:
            return found.group(1)
    return "?"


def layout_of_counter(bin_dir):
    """Where counter-demo's button and label are inside its initial window,
    read once through the accessibility interface (not used while timing)."""
    with XDesktop(window_manager=False) as desktop:
        desktop.launch(os.path.join(bin_dir, "counter-demo/counter-demo"))
        frame = desktop.find_accessible("counter-demo", Role.FRAME, COUNTER.DESCRIPTION.title).rect
        button = desktop.find_accessible("counter-demo", *COUNTER.DESCRIPTION.ready).rect
        label = desktop.find_accessible("counter-demo", COUNTER.COUNT_ROLE).rect

        def relative(rect):
            return rect._replace(x=rect.x - frame.x, y=rect.y - frame.y)
        return relative(button), relative(label)


def responses(desktop, server, bin_dir, count, counter_layout):
    results = {}
    _, _, app, window = start_once(desktop, server, os.path.join(bin_dir, "click-demo/click-demo"))
    geometry = window.get_geometry()
    time.sleep(0.3)
    times = []
    for _ in range(count):
        server.drain()
        started = server.input.click(geometry.width // 2, geometry.height // 2)
        mapped, box = server.wait_mapped(app.pid, besides=window)
        times.append(mapped - started)
        server.focus(box)
        dismiss_all_but(desktop, app, window.id)
    results["click-demo: click to \"Message\" box mapped"] = times
    stop(app)

    button, label = counter_layout
    _, _, app, window = start_once(desktop, server, os.path.join(bin_dir, "counter-demo/counter-demo"))
    time.sleep(0.3)
    clicks, opens = [], []
    for _ in range(count):
        before = server.pixels(window, *label)
        started = server.input.click(*button.middle)
        clicks.append(server.wait_pixels_change(window, label, before) - started)
        # Alternate clicks lie within the double-click interval; keep them apart.
        time.sleep(0.5)
    for _ in range(count):
        server.focus(window)
        server.drain()
        menu_key, item_key = COUNTER.FILE_OPEN_KEYS
        server.input.press(menu_key)
        server.wait_mapped(app.pid, besides=window)  # the File menu
        started = server.input.press(item_key)
        mapped, dialog = server.wait_mapped(app.pid, besides=window)
        opens.append(mapped - started)
        server.focus(dialog)
        dismiss_all_but(desktop, app, window.id)
    results["counter-demo: click to label repainted"] = clicks
    results["counter-demo: O of Alt+F, O to dialog mapped"] = opens
    stop(app)
    return results


def ms(seconds):
    return f"{seconds * 1000:.1f} ms"


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def ratio_cell(comparison):
    mean, interval = comparison.geometric_mean()
    if interval is None:
        return f"{mean:.3f}×"
    return f"{mean:.3f}× ({interval[0]:.3f}–{interval[1]:.3f})"


def aa_verdict(comparison):
    """Why the A/A pair says the figures do not hold, or None."""
    mean, interval = comparison.geometric_mean()
    if interval is None:
        return None  # one pair each way: said apart
    if abs(mean - 1) > AA_LIMIT:
        return f"two starts of one build came out {abs(mean - 1) * 100:.1f} % apart"
    width = (interval[1] - interval[0]) / 2
    if width > AA_LIMIT:
        return f"the A/A pair's interval is ±{width * 100:.1f} %"
    return None


def startup_table(desktop, server, run_pages, bin_dir, args):
    """Prints the table of one build's starts; returns what of its A/A
    pairs says the figures do not hold."""
    probe = start_once(desktop, server, os.path.join(bin_dir, EMPTY_FLOOR))[2]
    version = qt_version(probe)
    stop(probe)
    print(f"\n| Qt {version} | start to window mapped | × floor (95 % CI) | A/A: floor × floor "
          f"| resident memory then | of it anonymous | proportional (PSS) |")
    print("|---|---|---|---|---|---|---|")
    doubts = []
    for name, program, floor in PROGRAMS:
        paths = [os.path.join(bin_dir, path) for path in (program, floor, EMPTY_FLOOR)]
        starts, compared = startup_blocks(desktop, server, run_pages, paths, args.pairs, args.warmup,
                                          args.memory_pairs)
        aa = ratio_cell(compared["A/A"])
        if (doubt := aa_verdict(compared["A/A"])):
            doubts.append(f"Qt {version}, {name}: {doubt}")
        for path, label, comparison in ((paths[0], name, compared["program"]),
                                        (paths[1], f"{name}'s floor", None),
                                        (paths[2], "empty-window floor", compared["empty"])):
            seconds = ms(statistics.median(start[0] for start in starts[path]))
            cells = [seconds, ratio_cell(comparison) if comparison else "1", aa]
            memories = [start[1] for start in starts[path] if start[1] is not None]
            for measure in range(3):
                value = mib(statistics.median(memory[measure] for memory in memories))
                if comparison:
                    value += f" ({comparison.memory_ratio(measure):.2f}×)"
                cells.append(value)
            print(f"| {label} | " + " | ".join(cells) + " |")
    if os.path.exists(os.path.join(bin_dir, BARE_WINDOW)):
        starts, comparison = limit_pairs(desktop, server, run_pages, bin_dir, args.pairs, args.memory_pairs)
        cells = [ms(statistics.median(start[0] for start in starts)),
                 ratio_cell(comparison), ""]
        for measure in range(3):
            cells.append(mib(statistics.median(start[1][measure] for start in starts if start[1] is not None))
                         + f" ({comparison.memory_ratio(measure):.2f}×)")
        print(f"| the limit: a bare X window, no toolkit (× {PROGRAMS[0][0]}'s floor) | "
              + " | ".join(cells) + " |")
    return doubts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, action="append", help="build directory; may be given again")
    parser.add_argument("--pairs", type=int, default=80, help="blocks each way, each a pair of every comparison")
    parser.add_argument("--warmup", type=int, default=1, help="blocks not counted, first")
    parser.add_argument("--memory-pairs", type=int, default=10,
                        help="blocks each way, first, in which memory is read too")
    parser.add_argument("--responses", type=int, default=15)
    args = parser.parse_args()
    if args.pairs < 1 or args.warmup < 0 or not 1 <= args.memory_pairs:
        parser.error("--pairs and --memory-pairs take 1 or more, --warmup 0 or more")
    args.memory_pairs = min(args.memory_pairs, args.pairs)
    run_in_private_session()

    run_pages = RunPages()
    use = CoreUse(run_pages)
    began = time.monotonic()
    cores = ",".join(map(str, use.cores))
    print(f"{args.pairs} blocks each way after {args.warmup} warm-up, on a bare Xvfb, cores {cores}: "
          "program P, its floor F, the empty floor E one at a time, P F F E and E F F P in turn. "
          "Times are medians; × floor is the geometric mean of the ratios to the floor started "
          "beside it, with its 95 % confidence interval; A/A the same for the two floors of a block. "
          f"Memory: medians of the first {args.memory_pairs} blocks each way, in brackets the median "
          "ratio to the floor beside; " +
          ("PSS among this run's own processes." if run_pages.available else
           "PSS as the kernel counts it, over every process of the machine (page frames are unreadable "
           "here): it depends on what else runs."))
    doubts = []
    for bin_dir in args.bin:
        counter_layout = layout_of_counter(bin_dir)
        with XDesktop(window_manager=False) as desktop:
            server = BareServer(desktop)
            doubts += startup_table(desktop, server, run_pages, bin_dir, args)
            print(f"\n| Qt {qt_major(bin_dir)}: response | median | min | max |")
            print("|---|---|---|---|")
            for what, times in responses(desktop, server, bin_dir, args.responses, counter_layout).items():
                print(f"| {what} | {ms(statistics.median(times))} | {ms(min(times))} | {ms(max(times))} |")
    others, stolen = use.since_begin()
    if others > OTHERS_CPU_LIMIT:
        doubts.append(f"other processes took {others:.2f} of a core on cores {cores}")
    if stolen > STEAL_LIMIT:
        doubts.append(f"the hypervisor stole {stolen * 100:.1f} % of the time of cores {cores}")
    print(f"\nRun time {time.monotonic() - began:.0f} s; other processes took {others:.2f} of a core "
          f"on cores {cores}, the hypervisor {stolen * 100:.1f} % of their time.")
    if args.pairs < 2:
        print("With one pair each way there is no confidence interval: these figures show only that "
              "the benchmark runs.")
    if doubts:
        print("The machine is too busy for these figures to hold: " + "; ".join(doubts) + ".")


if __name__ == "__main__":
    main()
