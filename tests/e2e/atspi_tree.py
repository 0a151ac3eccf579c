"""Zorbel's accessible tree over AT-SPI, as a screen reader reads it.
  names       every interactive element has a name, and every window one of its own
  walk TABS   presses Tab in the active window until every enabled button had the focus (at
              most TABS times), then F6, for each of the three windows
Exits 1 with the faults, 3 when the program is not on the bus within 30 s."""
import subprocess
import sys
import time

import pyatspi

INTERACTIVE = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM,
               pyatspi.ROLE_CANVAS}


def application():
    for _ in range(300):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower().startswith("zorbel") and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def nodes(node):
    yield node
    if node.getRole() != pyatspi.ROLE_LIST_ITEM:
        for child in node:
            if child is not None:
                yield from nodes(child)


def has(node, *states):
    return all(node.getState().contains(s) for s in states)


def windows(app):
    return [w for w in app if w is not None and has(w, pyatspi.STATE_SHOWING)]


def names(app):
    faults, count = [], 0
    for window in windows(app):
        print("window:", repr(window.name), window.getRoleName())
        if not window.name or window.name == "Zorbel":
            faults.append("a window without a name of its own: %r" % window.name)
        for node in nodes(window):
            if node.getRole() in INTERACTIVE and has(node, pyatspi.STATE_SHOWING):
                count += 1
                if not node.name.strip():
                    faults.append("%s without a name, in %r" % (node.getRoleName(), window.name))
    print("interactive elements:", count)
    if count < 100:
        faults.append("only %d interactive elements: the palette's swatches are missing" % count)
    return faults


def key(name, wait=0.15):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    time.sleep(wait)


def tab_walk(app, tabs):
    faults = []
    for _ in range(3):
        window = next((w for w in windows(app) if has(w, pyatspi.STATE_ACTIVE)), None)
        if window is None:
            return faults + ["no active window of the program"]
        wanted = [n for n in nodes(window) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                  and has(n, pyatspi.STATE_SHOWING, pyatspi.STATE_SENSITIVE)]
        reached = []
        for _ in range(tabs):
            key("Tab")
            reached += [n for n in nodes(window) if n.getRole() != pyatspi.ROLE_FRAME and has(n, pyatspi.STATE_FOCUSED)]
            if all(b in reached for b in wanted):
                break
        print("%r: %d buttons, Tab reached %s" % (window.name, len(wanted), [n.name for n in reached]))
        missed = [b.name for b in wanted if b not in reached]
        if missed:
            faults.append("Tab never reached %s in %r" % (missed, window.name))
        key("F6", 0.45)
    return faults


app = application()
if app is None:
    print("the program is not on the accessibility bus")
    sys.exit(3)
faults = names(app) if sys.argv[1] == "names" else tab_walk(app, int(sys.argv[2]))
for f in faults:
    print("FAULT:", f)
sys.exit(1 if faults else 0)
