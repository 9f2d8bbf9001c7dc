# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What this project holds its own programs to, beside the shared helpers
of desktoptesting/, which name none of it: what the build puts into every
program and the desktop id it is known by, how its tests meet its
languages, the desktop settings its windows are read under, with how each
must scale them, and the keys its stress tests press. The programs'
descriptions (*/tests/description.py) and their tests take it from here."""

import os

from desktoptesting.languages import Language
from desktoptesting.settings import Setting, dark_colour_scheme, desktop_font, variables, xft_dpi

# How the tests meet the programs' languages where not as their names say
# (languages.language: LANGUAGE=code, read back by tesseract): each asked
# for through another of the variables Qt reads, so that each variable is
# tried. Japanese is met as its name says.
LANGUAGES = {
    "de": Language(env={"LANG": "de_DE.UTF-8"}, ocr="deu", right_to_left=False),
    # Not read back: at these sizes tesseract's Arabic misreads whole words
    # (under the dark scheme "مرحبًا من C++!" came back as "عركا صن طق")
    # and reads short ones ("ملف", "٠ نقرة") as nothing.
    "ar": Language(env={"LC_MESSAGES": "ar_EG.UTF-8"}, ocr=None, right_to_left=True),
}


def built_icon_sizes():
    """The sizes of the icon the build compiles into each program, as
    add_end_to_end_test (cmake/DemoTests.cmake) names them in
    DEMO_ICON_SIZES: the sides of its squares joined by commas, empty for
    none."""
    value = os.environ["DEMO_ICON_SIZES"]
    return tuple(int(size) for size in value.split(",")) if value else ()


def app_id(program):
    """The desktop id of program, its desktop entry's name and its app id
    on Wayland, as the build writes it once (app-ids.txt, which
    add_end_to_end_test names in DEMO_APP_IDS)."""
    with open(os.environ["DEMO_APP_IDS"]) as listed:
        ids = dict(line.split() for line in listed if line.strip())
    return ids[program]


# The desktop settings the programs are read back from the screen under
# (suites.ReadableTests.desktop_settings): those people use, and the edges
# of every input the programs take from the desktop. The programs scale
# their windows by the desktop's DPI within bounds (desktop-integration/),
# as a default Qt 5 program does not.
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

# The settings that change the windows' look the most, which each language
# is read under (suites.LanguageTests.settings).
LANGUAGE_SETTINGS = ("light default", "dark colour scheme", "Xft.dpi 192", *map(text_size_setting, TEXT_SIZES))

# The keys the stress tests press at random in both programs
# (stress.random_input): those of any window, and counter-demo's File >
# Open among them, in the order their seeded sequences were made with.
STRESS_KEYS = ["Tab", "shift+Tab", "space", "Return", "KP_Enter", "Escape", "alt+f", "o", "Down", "Up", "Left",
               "Right", "a", "1", "F1", "ctrl+c"]

# LANGUAGE as a desktop may set it, and the language the programs must then
# speak (None: English), which their language tests try
# (suites.LanguageTests.LANGUAGE_SEARCH). Qt follows each code it cannot
# place with "C"; that is no choice of the user's, and the search goes on.
LANGUAGE_SEARCH = {
    "an unknown code": ("xx:de", "de"),
    "another unknown code": ("zz:de", "de"),
    "the undetermined language": ("und:de", "de"),
    "no language code at all": ("x1:de", "de"),
    "Scots, which Qt does not know": ("sco:de", "de"),
    "Toki Pona, which Qt does not know": ("tok:ja", "ja"),
    "Interlingue, which Qt does not know": ("ie:ar", "ar"),
    "entries that are no codes": ("x:_:../../etc/passwd:de", "de"),
    "English before German": ("en:de", None),
    "an unknown code, then English": ("xx:en:de", None),
}

