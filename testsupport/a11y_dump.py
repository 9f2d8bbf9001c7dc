"""Prints, as JSON, the accessible tree of one running application the way a
screen reader sees it over AT-SPI: role, name, screen extents and states of
every object, in tree order.  Usage: a11y_dump.py APPLICATION_NAME

Runs in a process of its own because pyatspi binds to the accessibility bus
of the session it first sees, and every test has a session of its own.
"""

import json
import sys

import pyatspi


def walk(accessible, nodes):
    try:
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y, width, height = extents.x, extents.y, extents.width, extents.height
    except NotImplementedError:
        x = y = width = height = 0
    states = accessible.getState()
    nodes.append({
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "x": x, "y": y, "width": width, "height": height,
        "states": sorted(pyatspi.stateToString(state) for state in states.getStates()),
    })
    for child in accessible:
        if child is not None:
            walk(child, nodes)


def main():
    wanted = sys.argv[1]
    nodes = []
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == wanted:
            for window in application:
                walk(window, nodes)
    json.dump(nodes, sys.stdout)


if __name__ == "__main__":
    main()
