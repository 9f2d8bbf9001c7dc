# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The screen read as a person reads it, from its pixels, on either desktop
(their area_rgb(region) gives the pixels): the words in an area,
read back with tesseract, where they are, and the contrast of text against
its background (WCAG 2's ratio, which asks 4.5:1 of normal text).

Areas are Rects in screen pixels. The toolkit tells screen readers where
its widgets are in its own, unscaled pixels (Qt 5 and 6.4 alike), so a test
scales an accessible's area by the program's scale factor first."""

import collections
import os
import subprocess
import tempfile
import unicodedata

from .fulldisk import named_if_full
from .geometry import Rect
from .waiting import WAIT_TIMEOUT

# How the reader is given the text and how it looks for it, tried in turn
# until one reading finds the text looked for: how much larger than the
# program draws it unscaled, and tesseract's page segmentation mode, 11
# (sparse text), 3 (a page), 6 (one block), 7 (one line). No one reading
# reads every text of these windows, on both desktops, Qt 5 and 6, and
# tesseract 5.3 (Debian 12) and 5.5 (Debian 13): at twice the size mode 11
# missed the white "Close" on its blue button within the whole dialog,
# mode 3 menu items at 72 DPI, both the count's "0" wrapped below
# "クリック数:"; three times the size missed click-demo's button on Wayland;
# and tesseract 5.5 reads the Close button under Adwaita-Dark, its focus
# frame dashed around the word, only at three times the size in modes 6
# and 7 (at twice the size mode 11 reads "lose", the others nothing).
READINGS = tuple((magnification, mode) for magnification in (2, 3) for mode in ("11", "3", "6", "7"))

# Debian's tesseract runs OpenMP threads, one a core, which spin while they
# wait for work: on a busy machine each call then waits for processors the
# others hold, and takes many times as long as on one thread (which reads
# these small areas no slower when the machine is idle). One thread each:
# benchmarks/ocr_threads.py measures the two side by side.
TESSERACT_THREADS = {"OMP_THREAD_LIMIT": "1"}


def tesseract(image, language, page_mode, env=None):
    """tesseract's TSV reading of image, a file, as lines_of_text asks for
    it, run on one thread (see TESSERACT_THREADS), or with env in place of
    this process's environment and that limit."""
    return subprocess.run(["tesseract", image, "-", "-l", language, "--psm", page_mode, "tsv"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True,
                          env=dict(os.environ, **TESSERACT_THREADS) if env is None else env,
                          timeout=WAIT_TIMEOUT).stdout


def _colours(rgb):
    """The colours of 8-bit RGB pixels, an (r, g, b) a pixel."""
    return [tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)]


def _luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = map(linear, colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast_ratio(one, other):
    lighter, darker = sorted((_luminance(one), _luminance(other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def _ground_and_ink(colours):
    """The background of an area of text, its commonest colour, and the ink
    of its glyphs' cores, the colour furthest from it: anti-aliased edges lie
    between the two."""
    ground = collections.Counter(colours).most_common(1)[0][0]
    return ground, max(set(colours), key=lambda colour: contrast_ratio(colour, ground))


def text_contrast(desktop, region):
    """The contrast of the text in region of the screen against its background."""
    return contrast_ratio(*_ground_and_ink(_colours(desktop.area_rgb(region))))


def comparable(text, language="eng"):
    """text as a reading of it in language (tesseract's name) can be held
    to it: casefolded, in Unicode's compatibility form (full-width signs as
    ASCII), without marks of direction, for Japanese without blanks, which
    its reader sets between glyphs, and with the letter O and the digit 0
    taken for one: German's reader read the count's "0" under qt6ct's font
    at 1.5 times the default as "O" at two and four times the size and as
    "O0" at three."""
    text = unicodedata.normalize("NFKC", text).casefold().replace("o", "0")
    return "".join(char for char in text
                   if unicodedata.category(char) != "Cf" and not (language == "jpn" and char.isspace()))


def lines_of_text(desktop, region, text_scale=1.0, reading=READINGS[0], language="eng"):
    """The lines of text tesseract reads in region of the screen now, in a
    program whose text is text_scale times its unscaled size, written in
    language (tesseract's name for it): a list of lines, each a list of
    (word, Rect on the screen). The text is given room around it, made
    grey, dark on light (as the reader reads best) and read as reading (one
    of READINGS) says."""
    magnification, page_mode = reading
    region = Rect(*region)
    if region.width <= 0 or region.height <= 0:
        return []  # a window not yet given its size: nothing is shown there yet
    factor = magnification / text_scale
    room = round(6 * text_scale)
    rgb = desktop.area_rgb(region)
    ground, ink = _ground_and_ink(_colours(rgb))
    with tempfile.TemporaryDirectory(prefix="demo-ocr-") as folder, named_if_full("reading the screen", folder):
        image = os.path.join(folder, "text.png")
        subprocess.run(["convert", "-size", f"{region.width}x{region.height}", "-depth", "8", "rgb:-",
                        "-bordercolor", "#%02x%02x%02x" % ground, "-border", str(room),
                        "-colorspace", "Gray", *(["-negate"] if _luminance(ink) > _luminance(ground) else []),
                        "-resize", f"{factor * 100:.0f}%", image], input=rgb, check=True, timeout=WAIT_TIMEOUT)
        table = tesseract(image, language, page_mode)
    lines = collections.OrderedDict()
    for row in table.splitlines()[1:]:
        fields = row.split("\t")
        if len(fields) == 12 and fields[11].strip():
            left, top, width, height = (int(value) / factor for value in fields[6:10])
            box = Rect(round(region.x + left - room), round(region.y + top - room), round(width), round(height))
            lines.setdefault(tuple(fields[1:5]), []).append((fields[11], box))
    return list(lines.values())


def read_text(desktop, region, text_scale=1.0, expected=None, language="eng"):
    """The text tesseract reads in region (see lines_of_text), its words
    joined by single blanks: in the first reading that finds expected (see
    comparable) in it, or else in the last."""
    for reading in READINGS:
        read = " ".join(word for line in lines_of_text(desktop, region, text_scale, reading, language)
                        for word, _ in line)
        if expected is None or comparable(expected, language) in comparable(read, language):
            break
    return read


def find_text(desktop, region, text, text_scale=1.0):
    """Where text is shown in region now, a Rect, or None. The text may run
    over several lines, as a label wraps it."""
    words = text.split()
    for reading in READINGS:
        read = [word for line in lines_of_text(desktop, region, text_scale, reading) for word in line]
        for start in range(len(read) - len(words) + 1):
            if [word for word, _ in read[start:start + len(words)]] == words:
                boxes = [box for _, box in read[start:start + len(words)]]
                left, top = min(box.x for box in boxes), min(box.y for box in boxes)
                right = max(box.x + box.width for box in boxes)
                bottom = max(box.y + box.height for box in boxes)
                return Rect(left, top, right - left, bottom - top)
    return None
