# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The screen read as a person reads it, from the X server's pixels: the
text in an area, read back with tesseract, and the contrast of that text
against its background (WCAG 2's ratio, which asks 4.5:1 of normal text).

Areas are (x, y, width, height) in screen pixels. The toolkit tells screen
readers where its widgets are in its own, unscaled pixels (Qt 5 and 6.4
alike), so area() scales an accessible's extents by the program's scale
factor."""

import collections
import os
import re
import subprocess
import tempfile

from Xlib import X


def area(node, scale=1.0, inset=0):
    """The screen area of accessible node (as Desktop.accessible lists it)
    in a program scaled by scale, less inset of the program's pixels on
    every side (a button's frame, for one)."""
    x, y, width, height = (node[key] for key in ("x", "y", "width", "height"))
    return tuple(round(value * scale) for value in (x + inset, y + inset, width - 2 * inset, height - 2 * inset))


def _pixels(desktop, region):
    """The colours of region, an (r, g, b) a pixel, row by row."""
    x, y, width, height = region
    data = desktop.input().x.screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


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
    """The contrast of the text in region against its background."""
    return contrast_ratio(*_ground_and_ink(_pixels(desktop, region)))


def read_text(desktop, region, scale=1.0):
    """The text tesseract reads in region of a program scaled by scale, its
    white space made single blanks. The text is given room around it, made
    grey, dark on light (as the reader reads best) and three times the size
    it has unscaled."""
    _, _, width, height = region
    colours = _pixels(desktop, region)
    ground, ink = _ground_and_ink(colours)
    raw = bytes(value for colour in colours for value in colour)
    with tempfile.TemporaryDirectory(prefix="screentext-") as folder:
        image = os.path.join(folder, "text.png")
        subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgb:-",
                        "-bordercolor", "#%02x%02x%02x" % ground, "-border", str(round(6 * scale)),
                        "-colorspace", "Gray", *(["-negate"] if _luminance(ink) > _luminance(ground) else []),
                        "-resize", f"{300 / scale:.0f}%", image],
                       input=raw, check=True, timeout=60)
        result = subprocess.run(["tesseract", image, "-", "--psm", "6"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, check=True, timeout=60)
    return re.sub(r"\s+", " ", result.stdout).strip()
