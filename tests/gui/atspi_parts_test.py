#!/usr/bin/env python3
"""What a screen reader sees of the editor, asked through AT-SPI.

Runs the real editor on an Xvfb of its own with openbox, inside a D-Bus
session of its own (run this under dbus-run-session), and reads its
accessible tree as a screen reader does: the toolbar has the tool bar
role, the status line the status bar role, each genre list is named by
its genre, and each box of the question edit dialog carries its byte
meter ("116バイト中0バイト") as its description.

    dbus-run-session -- python3 atspi_parts_test.py PATH/TO/vexlorm

Exits 0 when every check holds, 1 with the failures listed, 77 (skipped)
when AT-SPI or the display server is not there.
"""
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("SKIP:", why)
    sys.exit(SKIP)


try:
    import pyatspi
except ImportError:
    skip("python3-pyatspi is not installed")


def start_xvfb():
    read, write = os.pipe()
    try:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"], pass_fds=[write],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except FileNotFoundError:
        skip("Xvfb is not installed")
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            skip("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def wait_for(predicate, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.2)
    return predicate()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        skip("no D-Bus session (run under dbus-run-session)")
    server, display = start_xvfb()
    scratch = tempfile.TemporaryDirectory()
    runtime = os.path.join(scratch.name, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(scratch.name, "config"),
               XDG_STATE_HOME=os.path.join(scratch.name, "state"))
    env.pop("WAYLAND_DISPLAY", None)
    wm = None
    editor = None
    failures = []
    try:
        try:
            wm = subprocess.Popen(["openbox"], env=env,
                                  stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        except FileNotFoundError:
            skip("openbox is not installed")
        time.sleep(0.5)
        editor = subprocess.Popen([program], env=env,
                                  stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        app = find_app("Vexlorm")
        if app is None:
            skip("the editor did not appear on the AT-SPI bus")

        def parts():
            return list(walk(app))

        nodes = wait_for(
            lambda: [n for n in parts()
                     if n.getRole() == pyatspi.ROLE_STATUS_BAR] and parts())
        by_role = {}
        for n in nodes:
            by_role.setdefault(n.getRole(), []).append(n)
        toolbars = by_role.get(pyatspi.ROLE_TOOL_BAR, [])
        if len(toolbars) != 1:
            failures.append("tool bars: %d" % len(toolbars))
        elif toolbars[0].childCount < 10:
            failures.append("the tool bar holds %d buttons"
                            % toolbars[0].childCount)
        bars = by_role.get(pyatspi.ROLE_STATUS_BAR, [])
        if len(bars) != 1:
            failures.append("status bars: %d" % len(bars))
        elif not bars[0].name.startswith("#0001"):
            failures.append("status bar name: %r" % bars[0].name)
        # The genre lists, not the combo box's own list of the names.
        lists = [n for n in nodes if n.getRole() == pyatspi.ROLE_LIST
                 and n.parent.getRole() != pyatspi.ROLE_COMBO_BOX]
        shown = [n.name for n in lists
                 if n.getState().contains(pyatspi.STATE_SHOWING)]
        if shown != ["ジャンル1"]:
            failures.append("shown lists: %r" % shown)
        named = sorted(n.name for n in lists)
        if named != sorted("ジャンル%d" % g for g in range(1, 9)):
            failures.append("list names: %r" % named)

        # The question edit dialog, opened with Ins as a person would.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible",
                        "--name", "^Vexlorm - ", "windowactivate", "--sync",
                        "%1", "key", "--clearmodifiers", "Insert"],
                       env=env, check=False, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def boxes():
            return [n for n in walk(app)
                    if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
                    and n.description.endswith("バイト")]

        described = wait_for(lambda: len(boxes()) >= 6 and boxes())
        if os.environ.get("ATSPI_DEBUG"):
            for n in walk(app):
                print(n.getRoleName(), repr(n.name), repr(n.description))
        descriptions = sorted(n.description for n in described or [])
        expected = sorted(["116バイト中0バイト"] + ["28バイト中0バイト"] * 5)
        if descriptions != expected:
            failures.append("edit boxes described as %r" % descriptions)
        # The meter follows what is typed, and the description with it.
        subprocess.run(["xdotool", "type", "--delay", "50", "ab"], env=env,
                       check=False, timeout=20)
        typed = wait_for(lambda: [n for n in boxes()
                                  if n.description == "116バイト中2バイト"])
        if not typed:
            failures.append("after typing: %r"
                            % sorted(n.description for n in boxes()))
    finally:
        for p in (editor, wm):
            if p is not None:
                p.kill()
                p.wait()
        server.kill()
        server.wait()
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("PASS: tool bar, status bar, list names and byte meters")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
