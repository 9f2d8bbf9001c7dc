# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""counter-demo as the shared tests and scripts know it."""

from demoproject import LANGUAGES, built_icon_sizes
from desktoptesting.accessibility import Role
from desktoptesting.description import ProgramDescription, texts_beside

# The role of the count: a notification, which screen readers read out
# whenever it changes.
COUNT_ROLE = Role.NOTIFICATION

# File > Open from the keyboard: the menu's mnemonic, then the item's.
FILE_OPEN_KEYS = ("alt+f", "o")

# The same in each language (None: English), as its users type them: the
# keyboard layout (XKB's), the menu's mnemonic and the item's, each the
# letter after the "&" of the texts table. Arabic's letters are typed on
# the Arabic layout: Alt+م is Alt and the key of a US L.
FILE_OPEN_KEYS_IN = {
    None: ("us", *FILE_OPEN_KEYS),
    "de": ("de", "alt+d", "f"),
    "ar": ("ara", "alt+Arabic_meem", "Arabic_feh"),
    "ja": ("jp", *FILE_OPEN_KEYS),
}


def open_dialog(desktop, window):
    """Opens the dialog with File > Open from the keyboard, typed into the
    main window once it is active (typed while the window manager was
    still giving it back the focus, the keys went to no window), the item's
    key once the menu shows it, and returns the dialog."""
    desktop.key(FILE_OPEN_KEYS[0], window=window)
    desktop.find_accessible(DESCRIPTION.name, Role.MENU_ITEM, "Open")
    desktop.key(FILE_OPEN_KEYS[1])
    return desktop.wait_window(DESCRIPTION.opened_title_regex())


class CounterTests:
    """What counter-demo's test cases share: its count."""

    def wait_count(self, text):
        """Waits until the count reads text."""
        self.desktop.find_accessible(self.application, COUNT_ROLE, text)


DESCRIPTION = ProgramDescription(
    name="counter-demo",
    title="C++ Qt Example",
    ready=(Role.PUSH_BUTTON, "Click Me!"),
    opened_title="Custom Message",
    opens=open_dialog,
    closing_key="Escape",
    texts=texts_beside(__file__),
    minimum_size=(400, 200),
    icon_sizes=built_icon_sizes,
    opengl_only_on_request=True,
    language_settings=LANGUAGES,
)
