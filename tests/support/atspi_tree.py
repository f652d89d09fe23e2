#!/usr/bin/python3
"""What a screen reader reads of one program: its accessible objects as the AT-SPI registry
hands them out over the accessibility bus, and the object a finger exploring the screen finds
at each point given (x,y in screen pixels). Prints one JSON object:
{"tree": [{"depth", "role", "name", "description", "states", "rect"}...], "at": [[...]...]}."""
import json
import sys
import time

import pyatspi


def node(acc, depth):
    states = sorted(pyatspi.stateToString(s) for s in acc.getState().getStates())
    rect = None
    if "Component" in pyatspi.listInterfaces(acc):
        ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rect = [ext.x, ext.y, ext.width, ext.height]
    return {"depth": depth, "role": acc.getRoleName(), "name": acc.name or "",
            "description": acc.description or "", "states": states, "rect": rect}


def walk(acc, depth, out):
    out.append(node(acc, depth))
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def at_point(frame, x, y):
    chain = []
    acc = frame
    while acc is not None and len(chain) < 40:
        chain.append(node(acc, len(chain)))
        if "Component" not in pyatspi.listInterfaces(acc):
            break
        deeper = acc.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if deeper is None or deeper == acc:
            break
        acc = deeper
    return chain


def main():
    pid = int(sys.argv[1])
    points = [tuple(int(v) for v in arg.split(",")) for arg in sys.argv[2:]]
    desktop = pyatspi.Registry.getDesktop(0)
    # The program tells the registry it is there when its bridge comes up; until then it is
    # not among the desktop's children.
    deadline = time.monotonic() + 120
    app = None
    while app is None:
        app = next((a for a in desktop if a is not None and a.get_process_id() == pid), None)
        if app is None:
            if time.monotonic() > deadline:
                print(f"program {pid} is not on the accessibility bus", file=sys.stderr)
                return 1
            time.sleep(0.1)
    tree = []
    walk(app, 0, tree)
    frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
    frame = next((f for f in frames if f is not None and f.getRole() == pyatspi.ROLE_FRAME), None)
    at = [at_point(frame, x, y) if frame is not None else [] for x, y in points]
    print(json.dumps({"tree": tree, "at": at}, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
