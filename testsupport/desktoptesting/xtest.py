# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Mouse and keyboard input as a person's, through the X server's XTest
extension: the one way the tests, the benchmark and the scripts send it."""

import ctypes
import time

import Xlib.keysymdef
from Xlib import X, XK, display as xdisplay
from Xlib.ext import xtest

from .waiting import wait_until

# Key names of every script, such as Arabic_meem on an Arabic layout: by
# default only Latin and a few other groups are known.
for _group in Xlib.keysymdef.__all__:
    XK.load_keysym_group(_group)

# The modifiers of key names such as alt+f, as xdotool writes them.
MODIFIERS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L", "super": "Super_L"}

# The keys held down for each column of the core keyboard mapping that a
# key's keysym can be typed from: its first level, Shift's, AltGr's (XKB's
# third level) and Shift with AltGr. Columns 2 and 3 are a second layout's.
LEVELS = {0: (), 1: ("Shift_L",), 4: ("ISO_Level3_Shift",), 5: ("Shift_L", "ISO_Level3_Shift")}

# What a keysym types, for every script (Arabic_meem is U+0645, not a
# keysym of the Unicode range): libxkbcommon, which the toolkit reads
# keyboards with too.
_xkbcommon = ctypes.CDLL("libxkbcommon.so.0")
_xkbcommon.xkb_keysym_to_utf32.argtypes = [ctypes.c_uint32]
_xkbcommon.xkb_keysym_to_utf32.restype = ctypes.c_uint32

# The keypad's keysyms, KP_Space to KP_Equal.
KEYPAD = (0xFF80, 0xFFBD)


class XTestInput:
    """Mouse and keyboard input through the XTest extension, for the tests
    and the whole-process benchmark alike, on the X desktop and into weston
    alike. Each event is waited for until the server has taken it
    (xdotool's own repeated clicks can be dropped under load). key_gap_s:
    the time between the key events of one press (see press)."""

    def __init__(self, display_name, key_gap_s=0):
        self.x = xdisplay.Display(display_name)
        self.key_gap_s = key_gap_s

    def move(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=round(x), y=round(y))
        self.x.sync()

    def click(self, x, y, repeat=1, delay_ms=10):
        """Moves the pointer to x, y and clicks the left button repeat times;
        returns when the first press went out."""
        self.move(x, y)
        started = None
        for click in range(repeat):
            if click and delay_ms:
                time.sleep(delay_ms / 1000)
            started = started or time.monotonic()
            xtest.fake_input(self.x, X.ButtonPress, 1)
            self.x.sync()
            self._wait_pointer_unfrozen()
            xtest.fake_input(self.x, X.ButtonRelease, 1)
            self.x.sync()
        return started

    def press(self, keys):
        """Presses and releases keys, named as xdotool names them (Return,
        alt+f, shift+Tab, exclam) or as the one character they type (H, !):
        the modifiers held down around the last key, each event key_gap_s
        after the one before, once the server has taken that. A key is
        pressed as it is typed on the keyboard's layout: H with Shift, @
        on a German layout with AltGr. Raises ValueError, pressing
        nothing, for a name that is no key's or a key the layout lacks.
        Returns when the last key went down."""
        return self._press_codes(self._codes(keys, self._keyboard()))

    def type_text(self, text, delay_ms=30):
        """Types text as written, upper case and punctuation as a person
        types them on the keyboard's layout (see press), delay_ms between
        characters. Raises ValueError, typing nothing, where the layout has
        no key for a character; a key that types none (Return) is press's."""
        self.type_keys(*text, delay_ms=delay_ms)

    def _codes(self, keys, keyboard):
        """The keycodes press holds down for keys on keyboard, the last key
        last, each once."""
        # The last key may be + itself (ctrl++).
        if keys.endswith("+"):
            modifiers, name = keys[:-1].rstrip("+").split("+"), "+"
        else:
            *modifiers, name = keys.split("+")
        code, level = self._key(name, keyboard)
        held = []
        for modifier in [MODIFIERS.get(modifier, modifier) for modifier in modifiers if modifier] + list(level):
            modifier_code = self._key(modifier, keyboard)[0]
            if modifier_code not in held:
                held.append(modifier_code)
        return held + [code]

    def _press_codes(self, codes):
        events = [(X.KeyPress, code) for code in codes] + [(X.KeyRelease, code) for code in reversed(codes)]
        started = None
        for index, (kind, code) in enumerate(events):
            if index and self.key_gap_s:
                self.x.sync()
                time.sleep(self.key_gap_s)
            if index == len(codes) - 1:
                started = time.monotonic()
            xtest.fake_input(self.x, kind, code)
        self.x.sync()
        return started

    def hold(self, name, until):
        """Presses the key name (see press, without modifiers), keeps it
        down until until() returns, and lets it go however until ends;
        returns what until returned."""
        code, level = self._key(name, self._keyboard())
        if level:
            raise ValueError(f"{name!r} is typed with {'+'.join(level)}: "
                             f"only a key of the layout's first level is held")
        xtest.fake_input(self.x, X.KeyPress, code)
        self.x.sync()
        try:
            return until()
        finally:
            xtest.fake_input(self.x, X.KeyRelease, code)
            self.x.sync()

    def type_keys(self, *keys, delay_ms=30):
        """Presses each of keys in turn (see press), delay_ms apart, as a
        person types them, the layout read once. Raises ValueError,
        pressing none of them, where one is no key's or the layout lacks
        it."""
        keyboard = self._keyboard()
        presses = [self._codes(combination, keyboard) for combination in keys]
        for index, codes in enumerate(presses):
            if index:
                time.sleep(delay_ms / 1000)
            self._press_codes(codes)

    def _keyboard(self):
        """The keyboard's layout now (a layout set since is read anew):
        each keysym and each character it types, with the first key and
        the modifiers it is typed with, the lowest level first."""
        first = self.x.display.info.min_keycode
        mapping = self.x.get_keyboard_mapping(first, self.x.display.info.max_keycode - first + 1)
        keyboard, keypad = {}, {}
        for column, level in LEVELS.items():
            for offset, keysyms in enumerate(mapping):
                keysym = keysyms[column] if column < len(keysyms) else X.NoSymbol
                if keysym == X.NoSymbol:
                    continue
                key = (first + offset, level)
                keyboard.setdefault(keysym, key)
                character = chr(_xkbcommon.xkb_keysym_to_utf32(keysym))
                if character.isprintable():
                    # A person types + and 1 on the main keys, not the keypad's.
                    (keypad if KEYPAD[0] <= keysym <= KEYPAD[1] else keyboard).setdefault(character, key)
        return {**keypad, **keyboard}

    def _key(self, name, keyboard):
        """The key that types name (a keysym's name or a character) on
        keyboard, and the modifiers it is typed with."""
        keysym = XK.string_to_keysym(name)
        key = keyboard.get(keysym) if keysym != X.NoSymbol else keyboard.get(name) if len(name) == 1 else None
        if key is None:
            if keysym == X.NoSymbol and len(name) != 1:
                raise ValueError(f"no key is named {name!r}")
            raise ValueError(f"no key types {name!r} on the test keyboard's layout")
        return key

    def release_all(self):
        """Lets go of every key and mouse button the server holds down, and
        returns their names."""
        held = []
        for index, byte in enumerate(self.x.query_keymap()):
            for bit in range(8):
                if byte & (1 << bit):
                    code = index * 8 + bit
                    held.append(XK.keysym_to_string(self.x.keycode_to_keysym(code, 0)) or f"keycode {code}")
                    xtest.fake_input(self.x, X.KeyRelease, code)
        mask = self.x.screen().root.query_pointer().mask
        for button, bit in ((1, X.Button1Mask), (2, X.Button2Mask), (3, X.Button3Mask)):
            if mask & bit:
                held.append(f"mouse button {button}")
                xtest.fake_input(self.x, X.ButtonRelease, button)
        self.x.sync()
        return held

    def _wait_pointer_unfrozen(self):
        """Waits until the pointer is no longer frozen by a press the server
        has taken, as a person's finger stays down until the window shows
        the press. A window manager that clicks to focus freezes the pointer
        for itself at each press until it lets the press through; a release
        sent meanwhile waits in the server with it, and bursts of such
        clicks were seen lost on a busy machine."""
        root = self.x.screen().root

        def frozen():
            status = root.grab_pointer(False, X.ButtonPressMask, X.GrabModeAsync, X.GrabModeAsync,
                                       X.NONE, X.NONE, X.CurrentTime)
            if status == X.GrabSuccess:  # nothing holds the pointer: the press went to no window
                self.x.ungrab_pointer(X.CurrentTime)
                self.x.sync()
            return status == X.GrabFrozen

        wait_until(lambda: not frozen(), what="the window manager to let a press through", interval=0.001)
