# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The desktop settings the programs are read back from the screen under:
those people use, and the edges of every input the programs take from the
desktop."""

import collections
import os


def _font_line(size):
    """qt5ct's and qt6ct's setting of the application font at size times
    Qt's own 9 points."""
    return f'[Fonts]\ngeneral="Sans Serif,{9 * size:g},-1,5,50,0,0,0,0,0"\n'


def dark_colour_scheme(folder, qt_major=None):
    """The environment that gives the program qt5ct's or qt6ct's "darker"
    colour scheme (for Qt qt_major, by default the tested one), set up in
    folder, at Qt's own text size: where their settings name no font, the
    tools choose one of their own, which differs between releases (12
    points from Debian 12's, 9 from Debian 13's qt5ct)."""
    tool = f"qt{qt_major or os.environ['DEMO_QT_MAJOR']}ct"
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
        tool = f"qt{qt_major or os.environ['DEMO_QT_MAJOR']}ct"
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

# The desktop's text sizes tried, against its default, up to twice it.
TEXT_SIZES = (1.25, 1.5, 1.75, 2.0)


def text_size_setting(size):
    """The name in DESKTOP_SETTINGS of the desktop's text at size."""
    return f"text size {size:g}"


DESKTOP_SETTINGS = {
    "light default": Setting(),
    "dark colour scheme": Setting(env=dark_colour_scheme),
    "Adwaita-Dark style": Setting(args=("-style", "Adwaita-Dark")),
    # Below 96 neither Qt scales a window down: only the text is smaller.
    "Xft.dpi 72": Setting(resources=xft_dpi(72), text_scale=0.75),
    "Xft.dpi 84": Setting(resources=xft_dpi(84), text_scale=0.875),
    "Xft.dpi 90": Setting(resources=xft_dpi(90), text_scale=0.9375),
    "Xft.dpi 96": Setting(resources=xft_dpi(96)),
    "Xft.dpi 120": Setting(resources=xft_dpi(120), scale=1.25),
    "Xft.dpi 144": Setting(resources=xft_dpi(144), scale=1.5),
    "Xft.dpi 168": Setting(resources=xft_dpi(168), scale=1.75),
    "Xft.dpi 192": Setting(resources=xft_dpi(192), scale=2.0),
    # Past the bounds, 48 and 288 DPI, the nearer bound.
    "Xft.dpi 1": Setting(resources=xft_dpi(1), text_scale=0.5, read_texts=False),
    "Xft.dpi 9600": Setting(resources=xft_dpi(9600), scale=3.0),
    "Xft.dpi 1000000000": Setting(resources=xft_dpi(1000000000), scale=3.0),
    "Xft.dpi past int": Setting(resources=xft_dpi(99999999999), scale=3.0),
    # What Qt takes for no DPI is none here either.
    "Xft.dpi not a number": Setting(resources=xft_dpi("large")),
    "Xft.dpi with no value": Setting(resources="Xft.dpi:\t\nXft.antialias:\t1\n"),
    "Xft.dpi after a blank, not a tab": Setting(resources="Xft.dpi: 192\n"),
    "an empty resource database": Setting(resources=""),
    # The last line is the one Qt takes.
    "Xft.dpi twice": Setting(resources=xft_dpi(192) + xft_dpi(144), scale=1.5),
    "Xft.dpi after a megabyte of resources": Setting(resources="Xterm.title:\t" + "x" * (1 << 20) + "\n"
                                                     + xft_dpi(144), scale=1.5),
    "QT_FONT_DPI 72": Setting(env=variables(QT_FONT_DPI="72"), text_scale=0.75),
    "QT_FONT_DPI 192": Setting(env=variables(QT_FONT_DPI="192"), scale=2.0),
    "QT_FONT_DPI 192 over Xft.dpi 120": Setting(env=variables(QT_FONT_DPI="192"), resources=xft_dpi(120), scale=2.0),
    "QT_FONT_DPI 1": Setting(env=variables(QT_FONT_DPI="1"), text_scale=0.5, read_texts=False),
    "QT_FONT_DPI 9600": Setting(env=variables(QT_FONT_DPI="9600"), scale=3.0),
    "QT_FONT_DPI negative": Setting(env=variables(QT_FONT_DPI="-96"), resources=xft_dpi(120), scale=1.25),
    "QT_FONT_DPI not a number": Setting(env=variables(QT_FONT_DPI="large"), resources=xft_dpi(120), scale=1.25),
    "QT_FONT_DPI empty": Setting(env=variables(QT_FONT_DPI=""), resources=xft_dpi(120), scale=1.25),
    "QT_SCALE_FACTOR 1.5": Setting(env=variables(QT_SCALE_FACTOR="1.5"), scale=1.5),
    "QT_SCALE_FACTOR 2": Setting(env=variables(QT_SCALE_FACTOR="2"), scale=2.0),
    # The user's rounding is Qt's to apply, as in any Qt program.
    "rounding Round at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="Round"),
                                         resources=xft_dpi(144), scale=2.0),
    "rounding Floor at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="Floor"),
                                         resources=xft_dpi(144), text_scale=1.5, read_texts=False),
    "rounding PassThrough at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="PassThrough"),
                                               resources=xft_dpi(144), scale=1.5),
    # Qt 5's own rounding is Round, Qt 6's PassThrough.
    "an unknown rounding at 144 DPI": Setting(env=variables(QT_SCALE_FACTOR_ROUNDING_POLICY="Sideways"),
                                              resources=xft_dpi(144), scale={5: 2.0, 6: 1.5},
                                              toolkit_warning="Unknown scale factor rounding policy: Sideways"),
    "scaling switched off at 144 DPI": Setting(env=variables(QT_ENABLE_HIGHDPI_SCALING="0"),
                                               resources=xft_dpi(144), text_scale=1.5, read_texts=False),
    "scaling switched on": Setting(env=variables(QT_ENABLE_HIGHDPI_SCALING="1")),
    "scaling switched on at 72 DPI": Setting(env=variables(QT_ENABLE_HIGHDPI_SCALING="1"), resources=xft_dpi(72),
                                             text_scale=0.75),
    "QT_QPA_PLATFORM xcb": Setting(env=variables(QT_QPA_PLATFORM="xcb"), resources=xft_dpi(120), scale=1.25),
    "QT_QPA_PLATFORM empty": Setting(env=variables(QT_QPA_PLATFORM=""), resources=xft_dpi(120), scale=1.25),
    **{text_size_setting(size): Setting(env=desktop_font(size), text_size=size)
       for size in TEXT_SIZES},
}
