# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The programs' widgets as a screen reader reads them: through the
toolkit's accessibility bridge (AT-SPI), read in this process with pyatspi,
from the session's accessibility registry."""

import collections
import enum
import warnings

from .geometry import Rect
from .waiting import WAIT_TIMEOUT, WaitTimeout, wait_until


class Role(enum.IntEnum):
    """Names for the common AT-SPI roles, as AT-SPI's role values
    (AtspiRole, pyatspi.ROLE_*): the same numbers on every release, where
    the English names getRoleName() gives them are not (at-spi2-core 2.46
    says "push button", 2.56 "button"). A look-up takes any role: one of
    these, a pyatspi.ROLE_* or AT-SPI's bare number (see role_name)."""
    ALERT = 2
    CHECK_BOX = 7
    COMBO_BOX = 11
    DIALOG = 16
    # A plain widget that holds others, such as a panel.
    FILLER = 20
    FRAME = 23
    IMAGE = 27
    LABEL = 29
    LIST = 31
    LIST_ITEM = 32
    MENU = 33
    MENU_BAR = 34
    MENU_ITEM = 35
    PAGE_TAB = 37
    PAGE_TAB_LIST = 38
    PANEL = 39
    PASSWORD_TEXT = 40
    PROGRESS_BAR = 42
    PUSH_BUTTON = 43
    RADIO_BUTTON = 44
    SCROLL_BAR = 48
    SLIDER = 51
    SPIN_BUTTON = 52
    STATUS_BAR = 54
    TABLE = 55
    # A text field, one line or more: Qt 5's and 6's QLineEdit and QTextEdit.
    TEXT = 61
    TOGGLE_BUTTON = 62
    TOOL_BAR = 63
    TREE = 65
    WINDOW = 69
    # A one-line text field, as other toolkits (GTK) give it.
    ENTRY = 79
    NOTIFICATION = 101


class State(enum.IntEnum):
    """The states the tests ask about, as AT-SPI's state values (AtspiStateType)."""
    FOCUSED = 12
    SHOWING = 25


def _pyatspi():
    """pyatspi, imported quietly: it and PyGObject warn of their own
    deprecations and imports, which a test runner that shows warnings
    would print into every test's output, and which no test can change.
    Filtered at each use, so that it holds inside a runner's own filters."""
    warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\.")
    warnings.filterwarnings("ignore", "DynamicImporter.exec_module", ImportWarning)
    import pyatspi
    return pyatspi


def role_of(value):
    """value, an AT-SPI role (a Role, a pyatspi.ROLE_* or a bare number), as
    a Role, or the bare number for a role Role has no name for."""
    try:
        return Role(int(value))
    except ValueError:
        return int(value)


def role_name(role):
    """role, any AT-SPI role (see role_of), as messages name it: Role's name,
    or else AT-SPI's own (pyatspi's, without its ROLE_), with the number."""
    role = role_of(role)
    if isinstance(role, Role):
        return role.name
    try:
        pyatspi = _pyatspi()
        return f"{str(pyatspi.Role(role)).removeprefix('ROLE_')} ({role})"
    except (ImportError, KeyError):
        return f"role {role}"


# A widget as a screen reader sees it: its role (see role_of), its name,
# where it is on the screen (in the program's own, unscaled pixels: Qt 5
# and 6.4 alike), its states, a set of AT-SPI state values, and what it
# holds: its text, all of it, where it has AT-SPI's Text interface (a line
# edit's contents, a label's text), and its current value, a number,
# where it has the Value interface (a slider, a spin box, a progress bar);
# None where it has not.
Accessible = collections.namedtuple("Accessible", "role name rect states text value", defaults=(None, None))


def _text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def _value_of(accessible):
    try:
        return accessible.queryValue().currentValue
    except NotImplementedError:
        return None


def _snapshot(accessible):
    pyatspi = _pyatspi()

    try:
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rect = Rect(extents.x, extents.y, extents.width, extents.height)
    except NotImplementedError:
        rect = Rect(0, 0, 0, 0)
    return Accessible(role_of(accessible.getRole()), accessible.name, rect,
                      {int(state) for state in accessible.getState().getStates()},
                      _text_of(accessible), _value_of(accessible))


class AccessibleTree:
    """The accessible trees of the programs running on a desktop; pids()
    gives the ids of those still running."""

    def __init__(self, pids):
        self._pids = pids

    def _applications(self, name=None):
        """The accessible applications called name among the running
        programs, or all of theirs when name is None."""
        pyatspi = _pyatspi()
        from gi.repository import GLib

        # Let the registry's news of applications come and go reach the cache.
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        running = self._pids()
        found = []
        for application in pyatspi.Registry.getDesktop(0):
            if (application is not None and name in (None, application.name)
                    and application.get_process_id() in running):
                application.clearCache()  # names and states change under us
                found.append(application)
        return found

    def describe(self, limit=5000):
        """The accessible trees of every running program, as text for a
        person: a line a widget, indented by its depth, with its role (name
        and value), name, area and states, and its text and value where it
        has them, the first limit widgets."""
        pyatspi = _pyatspi()

        lines = []

        def walk(node, depth):
            if node is None or len(lines) >= limit:
                return
            widget = _snapshot(node)
            states = [pyatspi.stateToString(pyatspi.StateType(state)) for state in sorted(widget.states)]
            holds = "".join(f" {what} {held!r}" for what, held in (("text", widget.text), ("value", widget.value))
                            if held is not None)
            lines.append(f"{'  ' * depth}{node.getRoleName()} ({int(node.getRole())}) {widget.name!r} "
                         f"{tuple(widget.rect)} {', '.join(states)}{holds}")
            for index in range(node.childCount):
                walk(node.getChildAtIndex(index), depth + 1)

        for application in self._applications():
            lines.append(f"application {application.name!r}, process {application.get_process_id()}")
            for index in range(application.childCount):
                walk(application.getChildAtIndex(index), 1)
        return "\n".join(lines) + "\n"

    def accessible(self, application):
        """The accessible tree of application as a screen reader sees it: a
        flat list of Accessible in tree order."""
        pyatspi = _pyatspi()

        nodes = []
        for app in self._applications(application):
            nodes.extend(_snapshot(node) for node in pyatspi.findAllDescendants(app, lambda node: True))
        return nodes

    def find_accessible(self, application, role, name=None, timeout=WAIT_TIMEOUT, unless=None):
        """Waits for a visible accessible of role, any AT-SPI role (see
        role_of), and name, a string or a compiled regex, and returns it as
        an Accessible. Visible: showing,
        and with an area; a menu's items have their area before the menu
        is shown. unless: see waiting.wait_until."""
        pyatspi = _pyatspi()

        role = role_of(role)

        def matches(node):
            if node is None or int(node.getRole()) != role:
                return False
            if name is not None and not (name.fullmatch(node.name) if hasattr(name, "fullmatch")
                                         else node.name == name):
                return False
            return (node.getState().contains(State.SHOWING)
                    and node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0)

        def lookup():
            for app in self._applications(application):
                node = pyatspi.findDescendant(app, matches)
                if node is not None:
                    return _snapshot(node)
            return None
        try:
            return wait_until(lookup, timeout, f"a {role_name(role)} named {name!r} in {application}",
                              interval=0.05, unless=unless)
        except WaitTimeout as error:
            try:
                seen = [(role_name(node.role), node.name, node.rect.width,
                         "showing" if State.SHOWING in node.states else "not showing")
                        for node in self.accessible(application)]
            except Exception as reading:  # a program too busy to answer, say
                seen = f"not readable ({reading})"
            raise WaitTimeout(f"{error}; its accessible tree holds (role, name, width, state) {seen}") from None
