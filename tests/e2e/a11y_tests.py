#!/usr/bin/env python3
"""End-to-end cases of the window as assistive technology reads it, through AT-SPI with
pyatspi: the demo's accessible tree (roles, names, descriptions, states, extents), its
actions (a reader's "click" that opens the message box, "press" that opens the menu), focus
and pressed states following the keyboard and the mouse with their events, a tooltip shown
after hovering a hinted button, the probe's control tree changing under a reader, and
glassdemo --watch showing each save of its file (a broken save keeps the last form).

  a11y_tests.py --demo PATH/glassdemo --probe PATH/e2e_probe --dialog-log PATH/libgtk_dialog_log.so
                [--close-tool PATH/x_close_window] [--reload-seconds S] CASE

Each case runs in a D-Bus session of its own (the script starts itself again under
dbus-run-session) with the accessibility bus launched by the harness on the case's X server.
Without dbus-run-session, the AT-SPI bus launcher or pyatspi the case is skipped (exit 77,
the reason on standard error); once they are there, every check must pass.
"""

import os
import shutil
import subprocess
import sys
import time

import e2e

SKIP = 77
SESSION_MARK = "GLASS_A11Y_SESSION"
LAUNCHER_PLACES = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")

FORM = (206, 154, 425, 239)         # client area on the screen
OUTSIDE = (900, 800)
BUTTON3 = (336, 125)                # client point inside luGlassButton3 (268, 110, 137 x 30)
BUTTON1 = (209, 154)                # client point inside luGlassButton1 (175, 135, 69 x 38)
MESSAGE_TITLE = "glassdemo"
MESSAGE_LINE = 'dialog title="glassdemo" text="This is a messagge" secondary="" ok=1 buttons=1'
MENU_LINE = 'menu items="This |is|just|a|test"'
EVENT_SECONDS = 5

# The demo's tree beneath the form: (depth, role, name, states it has, states it lacks).
USUAL = {"enabled", "sensitive", "focusable", "showing", "visible"}
DEMO_TREE = [
    (1, "panel", "", {"enabled", "showing", "visible"}, {"focusable"}),
    (2, "push button", "Click me... not", USUAL | {"focused"}, {"pressed", "checked"}),
    (2, "push button", "Out of ideas...", USUAL | {"has tooltip"}, {"focused"}),
    (2, "push button", "Left Caption", USUAL | {"has tooltip"}, set()),
    (2, "push button", "Still Center", USUAL, {"has tooltip"}),
    (2, "push button", "Disabled", {"focusable", "showing", "visible", "has tooltip"}, {"enabled", "sensitive"}),
    (2, "push button", "Disabled", {"focusable", "showing", "visible"}, {"enabled", "sensitive"}),
    (2, "toggle button", "Funny", USUAL | {"checked", "pressed"}, set()),
    (2, "panel", "", {"enabled", "showing", "visible"}, {"focusable"}),
    (3, "push button", "Tools", USUAL, set()),
    (3, "push button", "Tools", USUAL, set()),
    (3, "push button", "Left", USUAL, set()),
    (3, "push button", "Right", USUAL, set()),
    (1, "push button", "Simple", USUAL, set()),
    (1, "push button", "Color", USUAL | {"has tooltip"}, set()),
    (1, "push button", "Sample", USUAL | {"has popup"}, set()),
]


def missing_tools():
    reasons = []
    if shutil.which("dbus-run-session") is None:
        reasons.append("dbus-run-session (Debian package dbus-daemon)")
    if launcher() is None:
        reasons.append("at-spi-bus-launcher (Debian package at-spi2-core)")
    try:
        import pyatspi  # noqa: F401  (only whether it is there)
    except ImportError:
        reasons.append("pyatspi for %s (Debian package python3-pyatspi)" % sys.executable)
    return reasons


def launcher():
    return next((path for path in LAUNCHER_PLACES if os.access(path, os.X_OK)), None)


def add_arguments(parser):
    parser.add_argument("--demo", required=True, help="the glassdemo program")
    parser.add_argument("--probe", required=True, help="the e2e_probe program")
    parser.add_argument("--dialog-log", required=True, help="the GTK module that logs dialogs and menus")
    parser.add_argument("--close-tool", help="x_close_window, which asks a window to close")
    parser.add_argument("--reload-seconds", type=float, default=2.0,
                        help="how soon after a save its form must show (watch)")


class AccessibilityBus:
    """The AT-SPI bus launcher on the case's X server and session bus; the registry daemon
    starts on demand on the bus it launches."""

    def __init__(self, xserver):
        self.xserver = xserver
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen([launcher(), "--launch-immediately"], env=self.xserver.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        preexec_fn=e2e._die_with_parent)
        return self

    def __exit__(self, *exc):
        e2e._stop(self.process)
        return False


def states_of(accessible):
    import pyatspi
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def walk(accessible, depth=0):
    """(depth, accessible) of the accessible and everything beneath it."""
    yield depth, accessible
    for child in children(accessible):
        yield from walk(child, depth + 1)


class Reader:
    """pyatspi on the program's accessible tree."""

    def __init__(self, program):
        import pyatspi
        self.pyatspi = pyatspi
        self.program = program
        self.events = []   # (type, source name, detail1)
        self.sources = []  # (type, source role, source name, detail1)

    def application(self):
        def find():
            self.program.check_running()
            desktop = self.pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                try:
                    if app is not None and app.get_process_id() == self.program.process.pid:
                        return app
                except Exception:
                    continue
            return None
        return e2e.wait_until(find, 15, "the program on the accessibility bus")

    def frame(self, title):
        def find():
            return next((c for c in children(self.application()) if c.getRoleName() == "frame" and c.name == title),
                        None)
        return e2e.wait_until(find, 10, "an accessible frame named %r" % title)

    def client(self, title="Form1"):
        """The form's drawing area, which holds its controls."""
        frame = self.frame(title)
        if frame.childCount != 1:
            raise e2e.E2EError("the frame holds %d children, expected the drawing area alone" % frame.childCount)
        return frame.getChildAtIndex(0)

    def named(self, root, name, role=None):
        for _, accessible in walk(root):
            if accessible.name == name and (role is None or accessible.getRoleName() == role):
                return accessible
        raise e2e.E2EError("no accessible named %r%s beneath %r" % (name, "" if role is None else " (" + role + ")",
                                                                     root.name))

    def listen(self, kind):
        self.pyatspi.Registry.registerEventListener(self._record, kind)

    def _record(self, event):
        try:
            source = event.source
            self.events.append((event.type, source.name, event.detail1))
            self.sources.append((event.type, source.getRoleName(), source.name, event.detail1))
        except Exception:
            self.events.append((event.type, None, event.detail1))

    def pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_event(self, wanted, what, timeout=EVENT_SECONDS):
        """Lets events arrive until one equal to wanted: (type, source name, detail1), or
        (type, source role, source name, detail1)."""
        def seen():
            self.pump()
            return wanted in (self.events if len(wanted) == 3 else self.sources)
        e2e.wait_until(seen, timeout, "%s; events so far: %r" % (what, self.sources))


def wait_states(accessible, has, lacks, what, timeout=5):
    def right():
        now = states_of(accessible)
        return has <= now and not (lacks & now)
    try:
        e2e.wait_until(right, timeout, what)
    except e2e.E2EError:
        raise e2e.E2EError("%s: states %s, expected %s and none of %s"
                           % (what, sorted(states_of(accessible)), sorted(has), sorted(lacks)))


class Session:
    """A program on its own X server with the accessibility bus, shown and activated."""

    def __init__(self, args, argv, title="Form1"):
        self.args = args
        self.argv = argv
        self.title = title

    def __enter__(self):
        self.x = e2e.XServer().__enter__()
        try:
            self.bus = AccessibilityBus(self.x).__enter__()
            module = os.path.abspath(self.args.dialog_log)
            self.program = e2e.Program(self.x, self.argv, {"NO_AT_BRIDGE": None, "GTK_MODULES": module}).__enter__()
            self.desktop = e2e.Desktop(self.x)
            self.desktop.move(*OUTSIDE)
            self.window = self.desktop.find_window(self.title)
            self.desktop.focus(self.window)
            self.reader = Reader(self.program)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        try:
            if hasattr(self, "program"):
                self.program.__exit__(*exc)
            if hasattr(self, "bus"):
                self.bus.__exit__(*exc)
        finally:
            self.x.__exit__(*exc)
        return False


def on_screen(client_point):
    return FORM[0] + client_point[0], FORM[1] + client_point[1]


def tree(args):
    with Session(args, [args.demo]) as s:
        client = s.reader.client()
        if client.getRoleName() != "filler" or client.name:
            raise e2e.E2EError("the drawing area reads as %s %r, expected an unnamed filler"
                               % (client.getRoleName(), client.name))
        # Wait until the first activation has focused the first button.
        first = s.reader.named(client, "Click me... not")
        wait_states(first, {"focused"}, set(), "the first button focused after the first activation")
        found = [(depth, accessible) for depth, accessible in walk(client)][1:]
        if len(found) != len(DEMO_TREE):
            raise e2e.E2EError("%d accessibles beneath the form, expected %d: %r"
                               % (len(found), len(DEMO_TREE), [(d, a.getRoleName(), a.name) for d, a in found]))
        for (depth, accessible), (want_depth, role, name, has, lacks) in zip(found, DEMO_TREE):
            what = "%s %r at depth %d" % (role, name, want_depth)
            if (depth, accessible.getRoleName(), accessible.name) != (want_depth, role, name):
                raise e2e.E2EError("expected %s, found %s %r at depth %d" % (what, accessible.getRoleName(),
                                                                            accessible.name, depth))
            states = states_of(accessible)
            if not has <= states or lacks & states:
                raise e2e.E2EError("%s: states %s, expected %s and none of %s"
                                   % (what, sorted(states), sorted(has), sorted(lacks)))
            if depth > 1 and accessible.parent is None:
                raise e2e.E2EError("%s has no parent" % what)
        # Parents and indices agree with the child lists.
        for _, accessible in walk(client):
            for index, child in enumerate(children(accessible)):
                if child.getIndexInParent() != index or child.parent.name != accessible.name:
                    raise e2e.E2EError("%r: index %d in parent, listed at %d" % (child.name, child.getIndexInParent(),
                                                                                index))
        ideas = s.reader.named(client, "Out of ideas...")
        if ideas.description != "A glossy button without a click handler":
            raise e2e.E2EError("description of 'Out of ideas...': %r" % ideas.description)
        # Extents on the screen and in the window (no decorations without a window manager).
        component = first.queryComponent()
        screen = component.getExtents(s.reader.pyatspi.DESKTOP_COORDS)
        window = component.getExtents(s.reader.pyatspi.WINDOW_COORDS)
        if (screen.x, screen.y, screen.width, screen.height) != (FORM[0] + 175, FORM[1] + 135, 69, 38):
            raise e2e.E2EError("screen extents of the first button: %r" % ((screen.x, screen.y, screen.width,
                                                                          screen.height),))
        if (window.x, window.y, window.width, window.height) != (175, 135, 69, 38):
            raise e2e.E2EError("window extents of the first button: %r" % ((window.x, window.y, window.width,
                                                                          window.height),))
        at = component.getAccessibleAtPoint(FORM[0] + 180, FORM[1] + 140, s.reader.pyatspi.DESKTOP_COORDS)
        if at is not None and at.childCount:
            raise e2e.E2EError("the accessible at a point of the first button has children")
        panel = client.getChildAtIndex(0).queryComponent()
        inside = panel.getAccessibleAtPoint(FORM[0] + 180, FORM[1] + 140, s.reader.pyatspi.DESKTOP_COORDS)
        if inside is None or inside.name != "Click me... not":
            raise e2e.E2EError("the panel's accessible at a point of the first button: %r"
                               % (inside.name if inside else None,))


def actions(args):
    with Session(args, [args.demo]) as s:
        client = s.reader.client()
        funny = s.reader.named(client, "Funny")
        action = funny.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names != ["click"]:
            raise e2e.E2EError("actions of 'Funny': %r" % names)
        mark = s.program.mark()
        if not action.doAction(0):
            raise e2e.E2EError("'click' on 'Funny' was refused")
        dialog = s.desktop.find_window(MESSAGE_TITLE)
        s.program.wait_for_line(MESSAGE_LINE, mark)
        # The click ran from the program's queue, not inside the reader's call: with the
        # modal box open the program still answers, and the box is there to read.
        app = s.reader.application()
        e2e.wait_until(lambda: any(c.getRoleName() in ("alert", "dialog") and c.name == MESSAGE_TITLE
                                   for c in children(app)), 5, "the message box in the accessible tree")
        if not funny.name == "Funny":
            raise e2e.E2EError("'Funny' reads as %r while the box is open" % funny.name)
        s.desktop.focus(dialog)
        s.desktop.key("Return")
        s.desktop.window_gone(MESSAGE_TITLE)
        s.desktop.focus(s.window)
        wait_states(funny, {"focused"}, set(), "'Funny' focused by the click, as a mouse click does")

        sample = s.reader.named(client, "Sample")
        action = sample.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names != ["click", "press"]:
            raise e2e.E2EError("actions of 'Sample': %r" % names)
        mark = s.program.mark()
        if not action.doAction(1):
            raise e2e.E2EError("'press' on 'Sample' was refused")
        left, top, _, _ = s.desktop.wait_popup()
        if (left, top) != (FORM[0] + 20, FORM[1] + 230):
            raise e2e.E2EError("the menu opened at (%d, %d), not under 'Sample'" % (left, top))
        s.program.wait_for_line(MENU_LINE, mark)
        s.desktop.key("Escape")
        s.desktop.wait_no_popup()


def focus_and_press(args):
    with Session(args, [args.demo]) as s:
        client = s.reader.client()
        first = s.reader.named(client, "Click me... not")
        ideas = s.reader.named(client, "Out of ideas...")
        wait_states(first, {"focused"}, set(), "the first button focused after the first activation")
        s.reader.listen("object:state-changed:focused")
        s.reader.listen("object:state-changed:pressed")
        s.reader.listen("focus:")
        s.desktop.key("Tab")
        s.reader.wait_event(("object:state-changed:focused", "Out of ideas...", 1), "focus event for the second button")
        s.reader.wait_event(("focus:", "push button", "Out of ideas...", 0), "the focus tracker's event")
        s.reader.wait_event(("object:state-changed:focused", "Click me... not", 0), "focus loss of the first button")
        wait_states(ideas, {"focused"}, set(), "after Tab")
        wait_states(first, set(), {"focused"}, "after Tab")
        s.desktop.key("shift+Tab")
        wait_states(first, {"focused"}, set(), "after Shift+Tab")
        wait_states(ideas, set(), {"focused"}, "after Shift+Tab")
        # The pressed look, held with the mouse.
        s.desktop.move(*on_screen(BUTTON1))
        s.desktop.press(1)
        s.reader.wait_event(("object:state-changed:pressed", "Click me... not", 1), "pressed event")
        wait_states(first, {"pressed"}, set(), "while the mouse button is held on it")
        s.desktop.release(1)
        wait_states(first, set(), {"pressed"}, "after the release")


def tooltip(args):
    # Readers learn of a tooltip as the toolkit's own are announced: a tool tip accessible,
    # named by its text, that turns showing (tool tips are not listed among the windows).
    # The X window list shows it too, titled by its text, under the pointer.
    with Session(args, [args.demo]) as s:
        s.reader.application()
        s.reader.listen("object:state-changed:showing")

        def tip_window():
            out = s.x.run("xdotool", "search", "--onlyvisible", "--name", "^Nothing happens$", check=False)
            return out.split()

        if tip_window():
            raise e2e.E2EError("a tooltip shows before the pointer is on the button")
        shown = ("object:state-changed:showing", "tool tip", "Nothing happens", 1)
        hidden = ("object:state-changed:showing", "tool tip", "Nothing happens", 0)
        for round_, take_away in enumerate(("the pointer leaving", "a press")):
            del s.reader.sources[:]
            s.desktop.move(*on_screen(BUTTON3))
            s.reader.wait_event(shown, "the tool tip 'Nothing happens' showing (round %d)" % round_, timeout=10)
            windows = e2e.wait_until(tip_window, 5, "a visible window titled 'Nothing happens'")
            x, y, width, height = s.desktop.geometry(windows[0])
            px, py = on_screen(BUTTON3)
            if not (y > py and x <= px <= x + width):
                raise e2e.E2EError("the tooltip at %r is not under the pointer at %r" % ((x, y, width, height),
                                                                                        (px, py)))
            if take_away == "a press":
                s.desktop.press(1)
            else:
                s.desktop.move(*OUTSIDE)
            e2e.wait_until(lambda: not tip_window(), 5, "the tooltip to go after %s" % take_away)
            s.reader.wait_event(hidden, "the tool tip no longer showing after %s" % take_away)
        s.desktop.release(1)


def structure(args):
    if not args.close_tool:
        raise e2e.E2EError("structure needs --close-tool")
    with Session(args, [args.probe, "--structure-keys"]) as s:
        client = s.reader.client()
        pad = s.reader.named(client, "pad")
        wait_states(pad, {"focused"}, set(), "the pad focused after the first activation")
        box = s.reader.named(client, "box", "panel")

        def names(accessible):
            return [c.name for c in children(accessible)]

        def step(key, line, check, what):
            mark = s.program.mark()
            s.desktop.key(key)
            s.program.wait_for_line(line, mark)
            e2e.wait_until(check, 5, what)

        step("n", "extra created", lambda: names(client) == ["pad", "strip", "box", "extra"], "extra in the form")
        extra = s.reader.named(client, "extra")
        step("r", "extra in box", lambda: names(box) == ["extra"] and "extra" not in names(client),
             "extra moved into the box")
        if extra.parent is None or extra.parent.name != "box":
            raise e2e.E2EError("the moved control's parent reads as %r" % (extra.parent.name if extra.parent else None))
        step("h", "box hidden", lambda: "visible" not in states_of(box), "the box hidden")
        wait_states(extra, {"visible"}, {"showing"}, "the control inside the hidden box")
        step("h", "box shown", lambda: "showing" in states_of(box), "the box shown again")
        wait_states(extra, {"visible", "showing"}, set(), "the control inside the shown box")
        step("c", "pad caption renamed", lambda: pad.name == "renamed", "the pad's new name")
        step("r", "extra in form", lambda: names(client) == ["renamed", "strip", "box", "extra"],
             "extra moved back to the form")
        step("r", "extra in box", lambda: names(box) == ["extra"], "extra in the box again")
        step("x", "extra freed", lambda: names(box) == [], "the freed control out of the box")
        # The reader still holds the freed control's accessible: it reads as defunct (or is
        # gone from the bus), and the program carries on.
        try:
            gone = "defunct" in states_of(extra)
        except Exception:
            gone = True
        if not gone:
            raise e2e.E2EError("the freed control's accessible does not read as defunct: %s"
                               % sorted(states_of(extra)))
        s.program.check_running()
        step("n", "extra created", lambda: names(client) == ["renamed", "strip", "box", "extra"], "extra made again")
        s.x.run(args.close_tool, s.window)
        e2e.assert_clean_exit(s.program, s.program.wait_exit())


def watched_form(caption):
    return ("object Watched: TForm\n  Caption = 'Watched'\n  Left = 100\n  Top = 120\n  ClientWidth = 200\n"
            "  ClientHeight = 80\n  object Button: TluGlassButton\n    Left = 10\n    Top = 10\n    Width = 120\n"
            "    Height = 30\n    Caption = '%s'\n  end\nend\n" % caption)


def save_by_rename(path, text):
    with open(path + ".new", "w") as f:
        f.write(text)
    os.rename(path + ".new", path)


def watch(args):
    if not args.close_tool:
        raise e2e.E2EError("watch needs --close-tool")
    path = os.path.join(args.artifacts, "watched.form")
    with open(path, "w") as f:
        f.write(watched_form("Before"))
    with Session(args, [args.demo, "--watch", path], title="Watched") as s:
        reader = s.reader

        def button_in_frame(name, title_start="Watched"):
            # Each new form shows in the window of the one before; a reader may see the old
            # form's button there for a moment.
            def find():
                for frame in children(reader.application()):
                    try:
                        if frame.getRoleName() == "frame" and frame.name.startswith(title_start):
                            for _, accessible in walk(frame):
                                if accessible.getRoleName() == "push button" and accessible.name == name:
                                    return frame
                    except Exception:
                        continue
                return None
            return find

        e2e.wait_until(button_in_frame("Before"), 10, "the watched form's button")

        def save_and_wait(text, name, title_start, what):
            saved = time.monotonic()
            save_by_rename(path, text)
            frame = e2e.wait_until(button_in_frame(name, title_start), args.reload_seconds + 8, what)
            took = time.monotonic() - saved
            print("%s: %.2f s after the save" % (what, took))
            if took > args.reload_seconds:
                raise e2e.E2EError("%s took %.2f s, more than %.1f s" % (what, took, args.reload_seconds))
            return frame

        save_and_wait(watched_form("After"), "After", "Watched", "the edited caption")
        # A broken save: the form stays and its window's title tells where the error is.
        broken = watched_form("Broken").replace("  Top = 120\n", "  Top = 1x20\n")
        frame = save_and_wait(broken, "After", "Watched \u2014 %s:4:9: " % path, "the located error in the title")
        print("title while broken: %r" % frame.name)
        save_and_wait(watched_form("Again"), "Again", "Watched", "the repaired form")
        window = s.desktop.find_window("Watched")
        if s.desktop.geometry(window) != (100, 120, 200, 80):
            raise e2e.E2EError("the reloaded window is at %r" % (s.desktop.geometry(window),))
        s.x.run(args.close_tool, window)
        e2e.assert_clean_exit(s.program, s.program.wait_exit())
        if "%s:4:9: " % path not in s.program.stderr:
            raise e2e.E2EError("no located error on standard error: %r" % s.program.stderr)


CASES = {f.__name__: f for f in (tree, actions, focus_and_press, tooltip, structure, watch)}


def run_on_private_bus(cases, description, add_arguments, session_mark=SESSION_MARK):
    """Runs the chosen case inside a session bus of its own (the script starts itself again
    under dbus-run-session, marked by session_mark), so that the accessibility bus and the
    programs under test meet no other desktop's; skips when a tool is missing."""
    reasons = missing_tools()
    if reasons:
        print("SKIP: the accessibility cases need " + ", ".join(reasons), file=sys.stderr)
        return SKIP
    if os.environ.get(session_mark) != "1":
        env = dict(os.environ, **{session_mark: "1", e2e.PRIVATE_SESSION_MARK: "1"})
        return subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env).returncode
    return e2e.run_case(cases, description=description, add_arguments=add_arguments, deadline_seconds=100)


def main():
    return run_on_private_bus(CASES, __doc__, add_arguments)


if __name__ == "__main__":
    sys.exit(main())
