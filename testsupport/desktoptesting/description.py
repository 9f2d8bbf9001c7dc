# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""A program as the shared tests and scripts know it. Each program
describes itself beside its own tests: PROGRAM/tests/description.py holds
its ProgramDescription as DESCRIPTION, and PROGRAM/tests/texts.json, where
it speaks other languages than its sources', its texts in each language,
the table its QtTest test reads too. Nothing else in this package names a
program, a title, a text, or what a program's windows must be (their
least size, their icon, the libraries they load): each description says
what its program promises, and the suites hold it to that."""

import dataclasses
import importlib.machinery
import json
import os
import types
import typing

from .languages import language
from .names import title_regex

# The top of the source tree: this package lives in testsupport/.
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


@dataclasses.dataclass(frozen=True)
class ProgramDescription:
    # The program as built and installed, and the application name it
    # gives screen readers.
    name: str
    # Its main window's title, as in the sources.
    title: str
    # The accessible role and source text of the widget whose showing says
    # the main window is ready to be used: its button.
    ready: tuple
    # The title of the window its main window opens, its box or dialog,
    # where it opens one (None: it opens none).
    opened_title: str = None
    # opens(desktop, main window) opens that window as a keyboard user does,
    # once the program is ready, and returns it; closing_key dismisses it.
    opens: typing.Callable = None
    closing_key: str = None
    # Its texts in each language besides its sources', by language code and
    # source text (see texts_beside); empty where it speaks only one.
    texts: dict = dataclasses.field(default_factory=dict)
    # What it promises of its main window, which the suites hold it to
    # (suites.MainWindowTests and ReadableTests); None: nothing, and that
    # is not checked. The least size the window takes, (width, height) in
    # its own pixels.
    minimum_size: tuple = None
    # The sizes of the icon each of its windows carries (the X window's
    # _NET_WM_ICON), each the side of a square in pixels, () for no icon,
    # or a function that returns them when a test asks.
    icon_sizes: typing.Union[tuple, typing.Callable] = None
    # Whether it loads an OpenGL driver only when the user asks for one
    # (QT_XCB_GL_INTEGRATION), where the toolkit would load one at start.
    opengl_only_on_request: bool = False
    # How the tests meet each of its languages, a languages.Language by
    # name, where not as languages.language(name) has it.
    language_settings: dict = dataclasses.field(default_factory=dict)

    def language(self, name):
        """How the tests meet its language name (see language_settings)."""
        return self.language_settings.get(name) or language(name)

    def window_icon_sizes(self):
        """The icon sizes (see icon_sizes), as (width, height) each, or None."""
        sizes = self.icon_sizes() if callable(self.icon_sizes) else self.icon_sizes
        return None if sizes is None else [(size, size) for size in sizes]

    def text(self, source, language):
        """What the program shows for source in language (None: English)."""
        return self.texts[language][source] if language else source

    def main_title_regex(self, language=None):
        """The regular expression for its main window's title in language."""
        return title_regex(self.text(self.title, language))

    def opened_title_regex(self, language=None):
        """The regular expression for the title of the window it opens."""
        return title_regex(self.text(self.opened_title, language))


def texts_beside(description_file):
    """The texts table beside a program's description: texts.json, by
    language code, each a mapping of the program's source texts (mnemonics
    marked with "&", as in the sources) to what it shows in that language."""
    with open(os.path.join(os.path.dirname(os.path.abspath(description_file)), "texts.json"),
              encoding="utf-8") as table:
        return json.load(table)


def load(program, path=None):
    """The description module of program, read from path, by default its
    folder's tests/description.py in this source tree: its DESCRIPTION, and
    whatever else it says of the program (its count's role, its menu's
    keys)."""
    path = path or os.path.join(SOURCE_DIR, program, "tests", "description.py")
    loader = importlib.machinery.SourceFileLoader(f"{program.replace('-', '_')}_description", path)
    module = types.ModuleType(loader.name)
    module.__file__ = path  # where the description finds its texts table
    loader.exec_module(module)
    return module
