#!/usr/bin/env python3
"""End-to-end cases of the GTK display that rely on the e2e probe program: its pad (hot under
the pointer, framed while focused, a message box on click, a menu on right click), its strip
along the bottom edge, and the log it writes of the input it receives.

  probe_tests.py --probe PATH/e2e_probe [--close-tool PATH/x_close_window] CASE
"""

import shlex
import sys
import time

import e2e

FORM = (206, 154, 425, 239)
PAD = (246, 194, 120, 80)           # screen rectangle of the pad
PAD_POINT = (300, 230)
STRIP_POINT = (300, 380)            # the strip spans the form's bottom 30 rows
STRIP_CLIENT_POINT = "94,17"
OUTSIDE = (900, 800)
MESSAGE_TITLE = "probe"
FOCUS_FRAME = (0xF0, 0x00, 0x00)    # RGB of the pad's focus frame
DOUBLE_CLICK_MS = 500


def add_arguments(parser):
    parser.add_argument("--probe", required=True, help="the e2e_probe program")
    parser.add_argument("--close-tool", help="x_close_window, which asks a window to close")


class Session:
    """The probe running on its own X server, activated, with the pointer outside it."""

    def __init__(self, args, *probe_args):
        self.args = args
        self.probe_args = probe_args

    def __enter__(self):
        self.x = e2e.XServer().__enter__()
        try:
            self.program = e2e.Program(self.x, [self.args.probe, *self.probe_args]).__enter__()
            self.desktop = e2e.Desktop(self.x)
            self.desktop.move(*OUTSIDE)
            self.window = self.desktop.find_window("Form1")
            # Showing the window may already have given it the focus.
            self.desktop.focus(self.window)
            self.program.wait_for_line("activate")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        try:
            if hasattr(self, "program"):
                self.program.__exit__(*exc)
        finally:
            self.x.__exit__(*exc)
        return False

    def activate(self, window=None):
        mark = self.program.mark()
        self.desktop.focus(window or self.window)
        self.program.wait_for_line("activate", mark)

    def reference(self, name, *options):
        return e2e.render_reference(
            " ".join(shlex.quote(a) for a in [self.args.probe, "--headless-snapshot", "{png}", *options]), self.args.artifacts, name)

    def lines_after(self, mark, prefix):
        return [line for line in self.program.since(mark) if line.startswith(prefix)]


def hover(args):
    with Session(args) as s:
        normal, hot = s.reference("normal"), s.reference("hot", "--hot")
        e2e.wait_for_image(s.desktop, FORM, normal, "the window before hovering", args.artifacts)
        for point, expected, line, what in [
                (PAD_POINT, hot, "pad enter", "the pad under the pointer"),
                ((220, 170), normal, "pad leave", "the pointer moved off the pad inside the window"),
                (PAD_POINT, hot, "pad enter", "the pad under the pointer again"),
                (OUTSIDE, normal, "pad leave", "the pointer left the window from the pad")]:
            mark = s.program.mark()
            s.desktop.move(*point)
            s.program.wait_for_line(line, mark)
            e2e.wait_for_image(s.desktop, FORM, expected, what, args.artifacts)


def buttons(args):
    # xdotool button, then the framework's button number (left 0, right 1, middle 2).
    with Session(args) as s:
        s.desktop.move(*STRIP_POINT)
        for xbutton, ours in [(3, 1), (2, 2), (1, 0)]:
            mark = s.program.mark()
            s.desktop.click(xbutton)
            s.program.wait_for_line("strip down %d %s" % (ours, STRIP_CLIENT_POINT), mark)
            time.sleep(DOUBLE_CLICK_MS / 1000 + 0.1)
        # GDK reports a double press as an extra event; the framework must see two presses,
        # the second one marked as a double click, and no third.
        mark = s.program.mark()
        s.desktop.click(1, repeat=2, delay_ms=80)
        s.program.wait_for_line("strip down 0 %s double" % STRIP_CLIENT_POINT, mark)
        time.sleep(0.3)
        downs = s.lines_after(mark, "strip down")
        expected = ["strip down 0 %s" % STRIP_CLIENT_POINT, "strip down 0 %s double" % STRIP_CLIENT_POINT]
        if downs != expected:
            raise e2e.E2EError("presses of a double click: %r, expected %r" % (downs, expected))


def message_box(args):
    with Session(args) as s:
        s.desktop.move(*PAD_POINT)
        mark = s.program.mark()
        s.desktop.click(1)
        s.program.wait_for_line("pad click", mark)
        dialog = s.desktop.find_window(MESSAGE_TITLE)
        s.desktop.focus(dialog)
        s.program.wait_for_line("deactivate", mark)
        # Modal: the main window takes no input while the box is open.
        s.desktop.move(*STRIP_POINT)
        s.desktop.click(1)
        time.sleep(0.3)
        if s.lines_after(mark, "strip down"):
            raise e2e.E2EError("the main window took a click while the message box was open")
        s.desktop.key("Return")
        s.desktop.window_gone(MESSAGE_TITLE)
        s.program.wait_for_line("message box closed", mark)
        s.activate()
        mark = s.program.mark()
        s.desktop.key("a")
        s.program.wait_for_line("keydown 0x41", mark)


def menu_alignment(args):
    # Alignment, how the menu is dismissed, and where its left edge must lie for point x.
    cases = [
        ("left", "Escape", lambda x, width: [x]),
        ("right", "click elsewhere", lambda x, width: [x - width]),
        ("center", "Escape", lambda x, width: [x - width // 2, x - (width + 1) // 2]),
    ]
    for alignment, dismiss, expected_left in cases:
        with Session(args, "--menu-alignment", alignment) as s:
            s.desktop.move(*PAD_POINT)
            mark = s.program.mark()
            s.desktop.click(3)
            left, top, width, height = s.desktop.wait_popup()
            at = [line for line in s.lines_after(mark, "menu at ")]
            x, y = (int(v) for v in at[0][len("menu at "):].split(","))
            if (x, y) != PAD_POINT:
                raise e2e.E2EError("menu requested at %s, expected %s" % ((x, y), PAD_POINT))
            if top != y or left not in expected_left(x, width):
                raise e2e.E2EError("%s-aligned menu at (%d, %d) size %dx%d for point (%d, %d)"
                                   % (alignment, left, top, width, height, x, y))
            if dismiss == "Escape":
                s.desktop.key("Escape")
            else:
                s.desktop.move(*OUTSIDE)
                s.desktop.click(1)
            s.desktop.wait_no_popup()
            s.program.wait_for_line("menu closed", mark)
            if s.lines_after(mark, "menu item"):
                raise e2e.E2EError("dismissing the %s menu (%s) ran an item" % (alignment, dismiss))


def menu_choice(args):
    # Items: "&Alpha", "B&&C_d", "&Disabled" (disabled), "&Last".
    cases = [
        ("mnemonic of the last item", ["l"], 3),
        ("keyboard to the first item", ["Down", "Return"], 0),
        ("mnemonic of a disabled item", ["d"], None),
        ("click on the first item", "click", 0),
    ]
    with Session(args) as s:
        for what, keys, expected in cases:
            s.desktop.move(*PAD_POINT)
            mark = s.program.mark()
            s.desktop.click(3)
            left, top, width, height = s.desktop.wait_popup()
            if keys == "click":
                s.desktop.move(left + width // 2, top + height // 8)
                time.sleep(0.2)
                s.desktop.click(1)
            else:
                s.desktop.key(*keys)
            if expected is None:
                time.sleep(0.3)
                if not s.desktop.popup_windows():
                    raise e2e.E2EError("%s: the menu closed" % what)
                s.desktop.key("Escape")
            s.desktop.wait_no_popup()
            s.program.wait_for_line("menu closed", mark)
            if expected is None:
                if s.lines_after(mark, "menu item"):
                    raise e2e.E2EError("%s: an item ran" % what)
                continue
            s.program.wait_for_line("menu item %d" % expected, mark)
            # The item renames the form; the window's title follows.
            s.desktop.find_window("chose %d" % expected)


def keys(args):
    # xdotool key names, then the key-downs the focused control must see.
    cases = [
        ("a", ["0x41"]), ("shift+a", ["0x10 shift", "0x41 shift"]), ("7", ["0x37"]),
        ("Return", ["0x0D"]), ("KP_Enter", ["0x0D"]), ("Tab", ["0x09"]),
        ("shift+Tab", ["0x10 shift", "0x09 shift"]), ("Escape", ["0x1B"]), ("space", ["0x20"]),
        ("BackSpace", ["0x08"]), ("Delete", ["0x2E"]), ("Insert", ["0x2D"]),
        ("Left", ["0x25"]), ("Up", ["0x26"]), ("Right", ["0x27"]), ("Down", ["0x28"]),
        ("Home", ["0x24"]), ("End", ["0x23"]), ("Prior", ["0x21"]), ("Next", ["0x22"]),
        ("F1", ["0x70"]), ("F12", ["0x7B"]), ("ctrl+f", ["0x11 ctrl", "0x46 ctrl"]),
        ("alt+x", ["0x12 alt", "0x58 alt"]),
    ]
    with Session(args) as s:
        for name, downs in cases:
            mark = s.program.mark()
            s.desktop.key(name)
            last_up = "keyup " + downs[-1].split()[0]
            s.program.wait_for_line(last_up, mark)
            time.sleep(0.05)
            seen = [line[len("keydown "):] for line in s.lines_after(mark, "keydown ")]
            if seen != downs:
                raise e2e.E2EError("key %s gave key-downs %r, expected %r" % (name, seen, downs))
            released = sorted(line.split()[1] for line in s.lines_after(mark, "keyup "))
            if released != sorted(d.split()[0] for d in downs):
                raise e2e.E2EError("key %s released %r" % (name, released))


def key_repeat(args):
    with Session(args) as s:
        mark = s.program.mark()
        s.desktop.key_down("b")
        s.program.wait_for_line("keydown 0x42", mark)
        time.sleep(1.5)
        s.desktop.key_up("b")
        s.program.wait_for_line("keyup 0x42", mark)
        events = [line for line in s.program.since(mark) if line.startswith("key")]
        if len(events) < 3 or set(events[:-1]) != {"keydown 0x42"} or events[-1] != "keyup 0x42":
            raise e2e.E2EError("holding B gave %r, expected repeated key-downs and one key-up" % events)


def activation(args):
    with Session(args) as s:
        x, y = PAD[0], PAD[1]
        framed = lambda: s.desktop.screenshot((x, y, 1, 1)).pixel(0, 0) == FOCUS_FRAME
        e2e.wait_until(framed, 10, "the focus frame after the first activation")
        s.desktop.move(*PAD_POINT)
        mark = s.program.mark()
        s.desktop.click(1)
        s.desktop.focus(s.desktop.find_window(MESSAGE_TITLE))
        s.program.wait_for_line("deactivate", mark)
        # The framework repaints inside the message box's loop: the frame goes.
        e2e.wait_until(lambda: not framed(), 10, "the focus frame to go while the message box is open")
        s.desktop.key("Return")
        s.desktop.window_gone(MESSAGE_TITLE)
        s.activate()
        e2e.wait_until(framed, 10, "the focus frame after reactivation")


def resize(args):
    with Session(args) as s:
        expected = s.reference("resized", "--size", "500x300")
        mark = s.program.mark()
        s.desktop.resize(s.window, 500, 300)
        s.program.wait_for_line("resize 500x300", mark)
        e2e.wait_for_image(s.desktop, (FORM[0], FORM[1], 500, 300), expected, "the resized window", args.artifacts)


def icon(args):
    # The probe's 2 x 1 icon, as the window manager reads it: width, height, then one
    # ARGB word a pixel (opaque red, half-transparent blue).
    with Session(args) as s:
        out = s.x.run("xprop", "-id", s.window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON")
        values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
        if values != [2, 1, 0xFFFF0000, 0x800000FF]:
            raise e2e.E2EError("_NET_WM_ICON is %s" % [hex(v) for v in values])


def close_after_use(args):
    # Menus, the message box and a resize leave nothing behind: the process ends cleanly
    # (in a sanitizer build also without a leak report) once the window is closed.
    if not args.close_tool:
        raise e2e.E2EError("close_after_use needs --close-tool")
    with Session(args) as s:
        s.desktop.move(*PAD_POINT)
        s.desktop.click(3)
        s.desktop.wait_popup()
        s.desktop.key("l")
        s.desktop.find_window("chose 3")
        s.desktop.click(1)
        s.desktop.focus(s.desktop.find_window(MESSAGE_TITLE))
        s.desktop.key("Return")
        s.desktop.window_gone(MESSAGE_TITLE)
        s.desktop.resize(s.window, 300, 200)
        s.program.wait_for_line("resize 300x200")
        s.x.run(args.close_tool, s.window)
        e2e.assert_clean_exit(s.program, s.program.wait_exit())
        if s.program.log()[-1] != "terminated":
            raise e2e.E2EError("the message loop did not end normally: %r" % s.program.log()[-3:])


CASES = {f.__name__: f for f in (hover, buttons, message_box, menu_alignment, menu_choice, keys, key_repeat,
                                  activation, resize, icon, close_after_use)}

if __name__ == "__main__":
    sys.exit(e2e.run_case(CASES, description=__doc__, add_arguments=add_arguments))
