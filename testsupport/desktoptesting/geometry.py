# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Rect, the one type of a screen area: of a window, a widget or a text;
and scaled, the one rounding of the program's pixels to the screen's."""

import collections
import math


class Rect(collections.namedtuple("Rect", "x y width height")):
    __slots__ = ()

    @property
    def middle(self):
        """The point (x, y) in the middle, where a person aims: exact, so
        that centres can be compared; the input rounds it to a pixel."""
        return self.x + self.width / 2, self.y + self.height / 2

    @property
    def bottom(self):
        return self.y + self.height

    def inset(self, by, vertically=None):
        """The area less by on every side (a button's frame, say), or less
        by on its left and right and vertically above and below."""
        vertically = by if vertically is None else vertically
        return Rect(self.x + by, self.y + vertically, self.width - 2 * by, self.height - 2 * vertically)

    def scaled(self, scale):
        """The area at scale, rounded to whole pixels as Qt rounds them (see scaled)."""
        return Rect(*scaled(self, scale))


def scaled(values, scale):
    """values in the program's pixels (a size, a point, an area) as the
    screen shows them at scale, rounded as Qt rounds: halves up."""
    return tuple(math.floor(value * scale + 0.5) for value in values)
