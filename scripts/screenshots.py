# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""Takes the README's screenshots: screenshots.py BUILD_DIR OUTPUT_DIR"""

import os
import sys

from desktoptesting.accessibility import Role
from desktoptesting.description import load
from desktoptesting.languages import accessible_name
from desktoptesting.names import title_regex
from desktoptesting.session import run_in_private_session
from desktoptesting.settings import dark_colour_scheme
from desktoptesting.wayland import WaylandDesktop, content
from desktoptesting.xdesktop import XDesktop


COUNTER = load("counter-demo")
CLICK_DEMO, COUNTER_DEMO, COUNT_ROLE = load("click-demo").DESCRIPTION, COUNTER.DESCRIPTION, COUNTER.COUNT_ROLE
MAIN_TITLE = CLICK_DEMO.main_title_regex()
MESSAGE_TITLE = CLICK_DEMO.opened_title_regex()
DIALOG_TITLE = COUNTER_DEMO.opened_title_regex()


def main():
    build, output = sys.argv[1:3]
    run_in_private_session()
    with XDesktop(800, 600) as desktop:
        desktop.launch(os.path.join(build, "click-demo", "click-demo"))
        window = desktop.wait_window(MAIN_TITLE)
        button = desktop.find_accessible("click-demo", Role.PUSH_BUTTON, "Click Me!")
        desktop.screenshot(os.path.join(output, "click-demo.png"), window)
        desktop.click_accessible(button)
        box = desktop.wait_window(MESSAGE_TITLE)
        desktop.find_accessible("click-demo", Role.PUSH_BUTTON, "OK")
        desktop.screenshot(os.path.join(output, "click-demo-message.png"), box)
        desktop.key("Return", window=box)
        desktop.close_window(window)

    with XDesktop(800, 600) as desktop:
        desktop.launch(os.path.join(build, "counter-demo", "counter-demo"))
        window = desktop.wait_window(MAIN_TITLE)
        button = desktop.find_accessible("counter-demo", Role.PUSH_BUTTON, "Click Me!")
        desktop.click_accessible(button, repeat=3, delay_ms=50)
        desktop.find_accessible("counter-demo", COUNT_ROLE, "Clicked: 3")
        desktop.screenshot(os.path.join(output, "counter-demo.png"), window)
        shoot_dialog(desktop, window, os.path.join(output, "counter-demo-dialog.png"))
        desktop.close_window(window)
        desktop.wait_no_window(MAIN_TITLE)

        # The same dialog under a dark colour scheme.
        desktop.launch(os.path.join(build, "counter-demo", "counter-demo"),
                       env=dark_colour_scheme(os.path.join(desktop.tmpdir, "dark"), qt_major=5))
        window = desktop.wait_window(MAIN_TITLE)
        shoot_dialog(desktop, window, os.path.join(output, "counter-demo-dialog-dark.png"))
        desktop.close_window(window)

    # In German and in Arabic, right to left.
    for language in ("de", "ar"):
        with XDesktop(800, 600) as desktop:
            shoot_language(desktop, build, output, language)

    # The same windows on Wayland, each with the title bar the program draws there.
    with WaylandDesktop(800, 600) as desktop:
        app = desktop.launch(os.path.join(build, "click-demo", "click-demo"))
        window = desktop.wait_window(MAIN_TITLE)
        button = desktop.wait_text(content(window), "Click Me!")
        desktop.screenshot(os.path.join(output, "click-demo-wayland.png"), window)
        desktop.click_at(*button.middle)
        box = desktop.wait_window(MESSAGE_TITLE)
        desktop.wait_text(content(box), "Hello from C++!")
        desktop.screenshot(os.path.join(output, "click-demo-message-wayland.png"), box)
        desktop.key("Return")
        desktop.wait_no_window(MESSAGE_TITLE)
        desktop.close_window(window)
        app.wait()

        app = desktop.launch(os.path.join(build, "counter-demo", "counter-demo"))
        window = desktop.wait_window(MAIN_TITLE)
        button = desktop.wait_text(content(window), "Click Me!")
        for count in range(1, 4):
            desktop.click_at(*button.middle)
            desktop.wait_text(content(window), f"Clicked: {count}")
        desktop.screenshot(os.path.join(output, "counter-demo-wayland.png"), window)
        # With the mouse, as the Wayland test does: weston misses the Alt of
        # an Alt+F that XTest sends at once (see WaylandDesktop.key).
        desktop.click_text(content(window), "File")
        desktop.click_text(lambda: desktop.wait_popup(app.pid).rect, "Open")
        dialog = desktop.wait_window(DIALOG_TITLE)
        desktop.wait_text(content(dialog), "Close")
        desktop.screenshot(os.path.join(output, "counter-demo-dialog-wayland.png"), dialog)
        desktop.key("Escape")
        desktop.wait_no_window(DIALOG_TITLE)
        desktop.close_window(window)
        app.wait()


def shoot_language(desktop, build, output, language):
    """Takes click-demo's box and counter-demo's windows in language."""
    env = CLICK_DEMO.language(language).env
    desktop.launch(os.path.join(build, "click-demo", "click-demo"), env=env)
    texts = CLICK_DEMO.texts[language]
    window = desktop.wait_window(title_regex(texts["C++ Qt Example"]))
    button = desktop.find_accessible("click-demo", Role.PUSH_BUTTON, texts["Click Me!"])
    desktop.click_accessible(button)
    box = desktop.wait_window(title_regex(texts["Message"]))
    desktop.find_accessible("click-demo", Role.PUSH_BUTTON, texts["OK"])
    desktop.screenshot(os.path.join(output, f"click-demo-message-{language}.png"), box)
    desktop.key("Return", window=box)
    desktop.close_window(window)
    desktop.wait_no_window(title_regex(texts["C++ Qt Example"]))

    desktop.launch(os.path.join(build, "counter-demo", "counter-demo"), env=env)
    texts = COUNTER_DEMO.texts[language]
    window = desktop.wait_window(title_regex(texts["C++ Qt Example"]))
    button = desktop.find_accessible("counter-demo", Role.PUSH_BUTTON, texts["Click Me!"])
    desktop.click_accessible(button)
    desktop.find_accessible("counter-demo", COUNT_ROLE, texts["Clicked: 1"])
    desktop.screenshot(os.path.join(output, f"counter-demo-{language}.png"), window)
    # The mouse opens the menu: an Arabic mnemonic cannot be typed on the
    # desktop's US keyboard.
    desktop.click_accessible(desktop.find_accessible("counter-demo", Role.MENU_ITEM, accessible_name(texts["&File"])))
    desktop.click_accessible(desktop.find_accessible("counter-demo", Role.MENU_ITEM, accessible_name(texts["&Open"])))
    dialog = desktop.wait_window(title_regex(texts["Custom Message"]))
    desktop.find_accessible("counter-demo", Role.PUSH_BUTTON, texts["Close"])
    desktop.screenshot(os.path.join(output, f"counter-demo-dialog-{language}.png"), dialog)
    desktop.key("Escape", window=dialog)
    desktop.close_window(window)


def shoot_dialog(desktop, window, path):
    """Opens counter-demo's dialog from its main window with File > Open,
    takes its picture and closes it."""
    dialog = COUNTER_DEMO.opens(desktop, window)
    desktop.find_accessible("counter-demo", Role.PUSH_BUTTON, "Close")
    desktop.screenshot(path, dialog)
    desktop.key(COUNTER_DEMO.closing_key, window=dialog)
    desktop.wait_no_window(DIALOG_TITLE)


if __name__ == "__main__":
    main()
