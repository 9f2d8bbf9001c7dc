# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Desktop settings a program is read back from the screen under
(suites.ReadableTests), and the ways to make them: a colour scheme, the
desktop's font, a resource database's Xft.dpi, variables. Which settings
a program is read under, and how it must then scale, is its project's
table; by default only the desktop as a new user has it."""

import collections
import os

from .program import qt_major as tested_qt_major


def _font_line(size):
    """qt5ct's and qt6ct's setting of the application font at size times
    Qt's own 9 points."""
    return f'[Fonts]\ngeneral="Sans Serif,{9 * size:g},-1,5,50,0,0,0,0,0"\n'


def dark_colour_scheme(folder, qt_major=None):
    """The environment that gives the program qt5ct's or qt6ct's "darker"
    colour scheme (for Qt qt_major, by default the tested one: program.qt_major),
    set up in folder, at Qt's own text size: where their settings name no
    font, the tools choose one of their own, which differs between releases
    (12 points from Debian 12's, 9 from Debian 13's qt5ct)."""
    tool = f"qt{qt_major or tested_qt_major()}ct"
    os.makedirs(os.path.join(folder, tool), exist_ok=True)
    with open(os.path.join(folder, tool, f"{tool}.conf"), "w") as conf:
        conf.write(f"[Appearance]\ncolor_scheme_path=/usr/share/{tool}/colors/darker.conf\n"
                   "custom_palette=true\nstyle=Fusion\n" + _font_line(1))
    return {"XDG_CONFIG_HOME": folder, "QT_QPA_PLATFORMTHEME": tool}


def desktop_font(size, qt_major=None):
    """The env of a Setting whose desktop sets the font at size times its
    default, Qt's own 9 points where a desktop sets none, as KDE's font
    settings or qt5ct and qt6ct (for Qt qt_major) set it: through the
    platform theme's application font."""
    def env(folder):
        tool = f"qt{qt_major or tested_qt_major()}ct"
        os.makedirs(os.path.join(folder, tool), exist_ok=True)
        with open(os.path.join(folder, tool, f"{tool}.conf"), "w") as conf:
            conf.write(_font_line(size))
        return {"XDG_CONFIG_HOME": folder, "QT_QPA_PLATFORMTHEME": tool}
    return env


def xft_dpi(value):
    """A resource database that sets Xft.dpi to value, as xrdb writes it."""
    return f"Xft.dpi:\t{value}\n"


def variables(**values):
    """The env of a Setting that sets these environment variables."""
    return lambda folder: values


# A desktop setting: the program's command line and environment (a function
# of a folder it may set up), the resource database on the screen (see
# xft_dpi), the factor by which the program is then expected to scale its
# windows (a number, or one for each Qt major version), the size of its
# text on the screen against the default, where it is not that factor
# times text_size, and the desktop's text size (its font's against Qt's
# default, see desktop_font), which the windows of fixed size follow.
# Where the setting asks for larger text in unscaled windows by DPI
# (read_texts False), the texts may be cut, as in any Qt program; at 48
# DPI the glyphs are six pixels high, too small for the reader. There each
# widget is still found. toolkit_warning: how a line starts that the
# toolkit writes to standard error.
Setting = collections.namedtuple("Setting",
                                 "args env resources scale text_scale read_texts toolkit_warning text_size",
                                 defaults=((), None, None, 1.0, None, True, None, 1.0))

# What a program is read under where its tests name no table of their own.
DEFAULT_SETTINGS = {"light default": Setting()}
