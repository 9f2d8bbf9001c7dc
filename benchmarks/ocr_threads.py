# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""How tesseract reads a small area of the screen with its default threads
and on one thread (ocr.TESSERACT_THREADS), side by side in one run: each
round runs --parallel calls at once with one setting, then with the other,
in turns A B B A, so that both meet the same load. The image is made as
the tests make theirs (a label, a border, grey, three times the size).
Prints, for each setting, the median wall time and processor time (user
and system, of the call and its threads) of one call, the ratio of the
default's to one thread's, and the load average before and after.

Usage: ocr_threads.py [--rounds 10] [--parallel 4] [--text "Click Me!"]
Run it beside `stress-ng --cpu $((3 * $(nproc)))` to see it under load.
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time

from desktoptesting.ocr import TESSERACT_THREADS

SETTINGS = {"default threads": {}, "one thread": TESSERACT_THREADS}


def make_image(folder, text):
    path = os.path.join(folder, "label.png")
    subprocess.run(["convert", "-size", "120x30", "xc:white", "-fill", "black", "-pointsize", "16",
                    "-gravity", "center", "-annotate", "+0+0", text, "-bordercolor", "white", "-border", "6",
                    "-colorspace", "Gray", "-resize", "300%", path], check=True)
    return path


def calls_at_once(image, extra_env, parallel):
    """Runs parallel tesseract calls at once; returns (wall, processor
    seconds) of each."""
    env = {key: value for key, value in os.environ.items() if key not in TESSERACT_THREADS}
    env.update(extra_env)
    started = time.monotonic()
    processes = [subprocess.Popen(["tesseract", image, "-", "-l", "eng", "--psm", "11", "tsv"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for _ in range(parallel)]
    results = []
    for process in processes:
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode:
            raise SystemExit(f"tesseract exited with status {process.returncode}")
        results.append((time.monotonic() - started, usage.ru_utime + usage.ru_stime))
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--parallel", type=int, default=4, help="calls at once, as ctest -j4 runs four tests")
    parser.add_argument("--text", default="Click Me!")
    options = parser.parse_args()
    load_before = os.getloadavg()
    measured = {name: [] for name in SETTINGS}
    with tempfile.TemporaryDirectory(prefix="demo-ocr-bench-") as folder:
        image = make_image(folder, options.text)
        names = list(SETTINGS)
        for round_ in range(options.rounds):
            for name in (names if round_ % 2 == 0 else names[::-1]):
                measured[name].extend(calls_at_once(image, SETTINGS[name], options.parallel))
    load_after = os.getloadavg()
    print(f"{options.rounds} rounds of {options.parallel} calls at once on {os.cpu_count()} processors; "
          f"load average before {load_before[0]:.1f}, after {load_after[0]:.1f}")
    print("| setting | median wall s | median processor s |")
    print("| --- | --- | --- |")
    medians = {}
    for name, results in measured.items():
        medians[name] = (statistics.median(wall for wall, _ in results),
                         statistics.median(cpu for _, cpu in results))
        print(f"| {name} | {medians[name][0]:.3f} | {medians[name][1]:.3f} |")
    default, single = medians["default threads"], medians["one thread"]
    print(f"| default / one thread | {default[0] / single[0]:.2f} | {default[1] / single[1]:.2f} |")


if __name__ == "__main__":
    main()
