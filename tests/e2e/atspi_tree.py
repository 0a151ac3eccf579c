"""Reads Zorbel's accessible tree over AT-SPI, as a screen reader does.

  atspi_tree.py names          every interactive element has a name; prints the windows' names
  atspi_tree.py walk TABS      presses Tab (xdotool) in the active window, then F6, for each of
                               the three windows; fails unless the walk reached every enabled button
Exits 1 with the faults on stdout, 0 when all is well, 3 when the program is not on the bus.
"""
import subprocess
import sys
import time

import pyatspi

INTERACTIVE = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM,
               pyatspi.ROLE_CANVAS, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_MENU_ITEM}


def application():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower().startswith("zorbel") and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def walk(node, depth=0):
    yield node, depth
    if node.getRole() == pyatspi.ROLE_LIST_ITEM:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def enabled_buttons(window):
    return {n for n, _ in walk(window) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)
            and n.getState().contains(pyatspi.STATE_SENSITIVE)}


def focused(window):
    for node, _ in walk(window):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
            return node
    return None


def active_window(app):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE):
            return w
    return None


def names(app):
    faults, count = [], 0
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None or not showing(window):
            continue
        print("window:", repr(window.name), window.getRoleName())
        if not window.name or window.name == "Zorbel":
            faults.append("a window without a name of its own: %r" % window.name)
        for node, depth in walk(window):
            if node.getRole() in INTERACTIVE and showing(node):
                count += 1
                if not node.name.strip():
                    faults.append("%s without a name, in %r" % (node.getRoleName(), window.name))
    print("interactive elements:", count)
    if count < 100:
        faults.append("only %d interactive elements: the palette's swatches are missing" % count)
    return faults


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    time.sleep(0.15)


def tab_walk(app, tabs):
    faults = []
    for _ in range(3):
        window = active_window(app)
        if window is None:
            faults.append("no active window of the program")
            break
        wanted = enabled_buttons(window)
        reached = []
        for _ in range(tabs):
            key("Tab")
            node = focused(window)
            if node is not None:
                reached.append(node)
        print("%r: %d buttons, Tab reached %s" % (window.name, len(wanted), [n.name for n in reached]))
        missed = [b.name for b in wanted if b not in reached]
        if missed:
            faults.append("Tab never reached %s in %r" % (missed, window.name))
        key("F6")
        time.sleep(0.3)
    return faults


def main():
    app = application()
    if app is None:
        print("the program is not on the accessibility bus")
        return 3
    faults = names(app) if sys.argv[1] == "names" else tab_walk(app, int(sys.argv[2]))
    for f in faults:
        print("FAULT:", f)
    return 1 if faults else 0


sys.exit(main())
