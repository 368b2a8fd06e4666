#!/usr/bin/env python3
"""End-to-end cases of the demo's main window: the buttons' hot and pressed looks, the
message box of luGlassButton2 and Ctrl+F, the drop-down menu of luGlassButton5, the focus
order under Tab and Shift+Tab, and a clean exit after all of that. Screenshots of the window
are compared pixel for pixel with formrender's headless renders after the same input.

  demo_tests.py --demo PATH/glassdemo --formrender PATH/formrender
                --dialog-log PATH/libgtk_dialog_log.so [--close-tool PATH/x_close_window] CASE

The dialog-log module, loaded into the demo through GTK_MODULES, prints what each message
box and menu says, which is how the texts are checked.
"""

import os
import sys
import time

import e2e

FORM = (206, 154, 425, 239)         # client area on the screen
OUTSIDE = (900, 800)                # a screen point off the window
EMPTY_SPOT = (415, 185)             # client point on luVistaPanel4 away from every button
BUTTON1 = (209, 154)                # client point inside luGlassButton1 (175, 135, 69 x 38)
BUTTON2 = (337, 81)                 # client point inside luGlassButton2 (278, 66, 119 x 30)
BUTTON5_ARROW = (82, 215)           # inside the right 19 pixels of luGlassButton5 (20, 200, 72 x 30)
BUTTON5_BOTTOM_LEFT = (FORM[0] + 20, FORM[1] + 200 + 30)
MESSAGE_TITLE = "glassdemo"
MESSAGE_LINE = 'dialog title="glassdemo" text="This is a messagge" secondary="" ok=1 buttons=1'
MENU_LINE = 'menu items="This |is|just|a|test"'
FIRST_ITEM_LINE = 'menu selected="This "'
FOCUS_ORDER = ["luGlassButton1", "luGlassButton3", "luGlassButton6", "luGlassButton7", "luGlassButton2",
               "luGlassButton20", "luGlassButton8", "luGlassButton19", "luGlassButton21", "luGlassButton4",
               "luGlassButton9", "luGlassButton5"]


def add_arguments(parser):
    parser.add_argument("--demo", required=True, help="the glassdemo program")
    parser.add_argument("--formrender", required=True, help="the headless renderer")
    parser.add_argument("--dialog-log", required=True, help="the GTK module that logs dialogs and menus")
    parser.add_argument("--close-tool", help="x_close_window, which asks a window to close")


def on_screen(client_point):
    return FORM[0] + client_point[0], FORM[1] + client_point[1]


def client_args(client_point):
    return "%d %d" % client_point


class Session:
    """The demo on its own X server, shown, activated and painted, with the pointer off it."""

    def __init__(self, args):
        self.args = args
        self.renders = 0

    def __enter__(self):
        self.x = e2e.XServer().__enter__()
        try:
            module = os.path.abspath(self.args.dialog_log)
            self.program = e2e.Program(self.x, [self.args.demo], {"GTK_MODULES": module}).__enter__()
            self.desktop = e2e.Desktop(self.x)
            self.desktop.move(*OUTSIDE)
            self.window = self.desktop.find_window("Form1")
            self.initial = self.render([])
            self.activate()
            self.expect(self.initial, "the window after its first activation")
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

    def activate(self):
        # Without a window manager nobody gives the window the focus back.
        self.desktop.focus(self.window)

    def render(self, script_lines):
        """formrender's picture of the client area after the script (the form is activated first)."""
        return self.render_series([script_lines])[0]

    def render_series(self, steps):
        """One formrender run, a picture after each list of script lines in `steps`."""
        self.renders += 1
        base = os.path.join(self.args.artifacts, "render%02d" % self.renders)
        lines = []
        for i, step in enumerate(steps):
            lines += step + ["snap %s_%02d.png" % (base, i)]
        script = base + ".script"
        with open(script, "w") as f:
            f.write("".join(line + "\n" for line in lines))
        e2e.render_reference("%s --script %s --out {png}" % (self.args.formrender, script),
                             self.args.artifacts, os.path.basename(base))
        return [e2e.Image.from_png("%s_%02d.png" % (base, i)) for i in range(len(steps))]

    def expect(self, image, what):
        self.program.check_running()
        e2e.wait_for_image(self.desktop, FORM, image, what, self.args.artifacts)

    def lines_after(self, mark, prefix):
        return [line for line in self.program.since(mark) if line.startswith(prefix)]


def assert_differ(first, second, what):
    if first.rgb == second.rgb:
        raise e2e.E2EError("%s: the two renders are the same, so the comparison proves nothing" % what)


def hover_and_press(args):
    # Each step: what the desktop does, and the formrender lines for it (None: formrender has
    # no such input, the window must show its normal look again).
    b1 = client_args(BUTTON1)
    steps = [
        ("pointer onto luGlassButton1", lambda d: d.move(*on_screen(BUTTON1)), ["move " + b1]),
        ("pointer off the button inside the window", lambda d: d.move(*on_screen(EMPTY_SPOT)),
         ["move " + client_args(EMPTY_SPOT)]),
        ("pointer back onto the button", lambda d: d.move(*on_screen(BUTTON1)), ["move " + b1]),
        ("left button pressed on it", lambda d: d.press(1), ["press left " + b1]),
        ("left button released on it", lambda d: d.release(1), ["release left " + b1]),
        ("pointer off the window", lambda d: d.move(*OUTSIDE), None),
    ]
    with Session(args) as s:
        pictures = s.render_series([script or [] for _, _, script in steps])
        hot, away, pressed = pictures[0], pictures[1], pictures[3]
        assert_differ(hot, s.initial, "hot and normal look")
        assert_differ(pressed, hot, "pressed and hot look")
        if away.rgb != s.initial.rgb:
            raise e2e.E2EError("formrender: moving off the button does not restore the normal look")
        for (what, act, script), picture in zip(steps, pictures):
            act(s.desktop)
            s.expect(picture if script is not None else s.initial, what)


def open_message_box(s, trigger, what):
    mark = s.program.mark()
    trigger(s.desktop)
    dialog = s.desktop.find_window(MESSAGE_TITLE)
    s.program.wait_for_line(MESSAGE_LINE, mark)
    owner = s.x.run("xprop", "-id", dialog, "WM_TRANSIENT_FOR").split("#")[-1].strip()
    if int(owner, 16) != int(s.window):
        raise e2e.E2EError("%s: the message box belongs to window %s, not to Form1 (%s)" % (what, owner, s.window))
    return dialog, mark


def message_box(args):
    # Ctrl+F with the pointer off the window, then a click on luGlassButton2, then Tab. While a
    # box is open the same input again opens no second box. Once it has closed and the window
    # is active again, the window must look as formrender's after the same input; after Ctrl+F
    # that is the first look itself: neither the action's checked state nor its caption shows.
    b2 = client_args(BUTTON2)

    def click_button2(d):
        d.move(*on_screen(BUTTON2))
        d.click(1)
    triggers = [
        ("Ctrl+F", lambda d: d.key("ctrl+f"), ["key F ctrl"]),
        ("click on luGlassButton2", click_button2, ["move " + b2, "press left " + b2, "release left " + b2]),
    ]
    with Session(args) as s:
        pictures = s.render_series([lines for _, _, lines in triggers] + [["key Tab"]])
        if pictures[0].rgb != s.initial.rgb:
            raise e2e.E2EError("formrender: after Ctrl+F the window no longer shows its first look "
                               "(does luGlassButton2 take the action's caption when its checked state toggles?)")
        for (what, trigger, _), after in zip(triggers, pictures):
            dialog, mark = open_message_box(s, trigger, what)
            trigger(s.desktop)
            time.sleep(0.3)
            s.desktop.find_window(MESSAGE_TITLE)
            if s.lines_after(mark, "dialog").count(MESSAGE_LINE) != 1:
                raise e2e.E2EError("%s: the main window took input while the message box was open" % what)
            s.desktop.focus(dialog)
            s.desktop.key("Return")
            s.desktop.window_gone(MESSAGE_TITLE)
            s.activate()
            s.expect(after, "the window after the message box of %s closed" % what)
        # Keys reach the window again.
        s.desktop.key("Tab")
        s.expect(pictures[-1], "the window after Tab, once the message boxes have closed")


def drop_down_menu(args):
    # Each way of opening luGlassButton5's menu, with the formrender lines for it.
    arrow = client_args(BUTTON5_ARROW)

    def click_arrow(d):
        d.move(*on_screen(BUTTON5_ARROW))
        d.press(1)
        d.release(1)

    def release_down(d):
        d.key("shift+Tab")
        d.key_down("Down")
        time.sleep(0.3)
        if d.popup_windows():
            raise e2e.E2EError("the menu opened when Down went down; it opens on the release")
        d.key_up("Down")
    def alt_down(d):
        d.key("shift+Tab")
        d.key("alt+Down")
    # A menu opened by a key starts with its first item highlighted, as GTK's menu buttons do;
    # one opened by the pointer with none.
    ways = [
        ("press and release on the arrow part", click_arrow,
         ["move " + arrow, "menu dismiss", "press left " + arrow, "release left " + arrow], None),
        ("Down released on the focused button", release_down,
         ["key Tab shift", "menu dismiss", "keydown Down", "keyup Down"], FIRST_ITEM_LINE),
        ("Alt+Down on the focused button", alt_down,
         ["key Tab shift", "menu dismiss", "key Down alt"], FIRST_ITEM_LINE),
    ]
    for what, open_menu, script, highlighted in ways:
        with Session(args) as s:
            after = s.render(script)
            mark = s.program.mark()
            open_menu(s.desktop)
            left, top, width, height = s.desktop.wait_popup()
            if (left, top) != BUTTON5_BOTTOM_LEFT:
                raise e2e.E2EError("%s: menu at (%d, %d), expected its top-left at the button's bottom-left %s"
                                   % (what, left, top, BUTTON5_BOTTOM_LEFT))
            s.program.wait_for_line(MENU_LINE, mark)
            if highlighted:
                s.program.wait_for_line(highlighted, mark)
            else:
                time.sleep(0.3)
                if "menu selected=" in s.program.since(mark):
                    raise e2e.E2EError("%s: the menu opened with an item highlighted" % what)
            s.desktop.key("Escape")
            s.desktop.wait_no_popup()
            s.activate()
            s.expect(after, "the window after the menu (%s) closed" % what)


def tab_order(args):
    # Keys pressed one after the other, and the button that has the focus after each.
    steps = [("Tab", name) for name in FOCUS_ORDER[1:]] + [("Tab", FOCUS_ORDER[0])]
    steps += [("shift+Tab", FOCUS_ORDER[-1]), ("shift+Tab", FOCUS_ORDER[-2]), ("Tab", FOCUS_ORDER[-1])]
    with Session(args) as s:
        looks = dict(zip(FOCUS_ORDER, s.render_series([["focus " + name] for name in FOCUS_ORDER])))
        if looks[FOCUS_ORDER[0]].rgb != s.initial.rgb:
            raise e2e.E2EError("formrender: the first activation does not focus %s" % FOCUS_ORDER[0])
        for name in FOCUS_ORDER[1:]:
            assert_differ(looks[name], s.initial, "%s focused and %s focused" % (name, FOCUS_ORDER[0]))
        for i, (key, name) in enumerate(steps):
            s.desktop.key(key)
            s.expect(looks[name], "key %d (%s): the focus look on %s" % (i + 1, key, name))


def close_after_use(args):
    # The message box, the menu and focus changes leave nothing behind: closing the window
    # ends the process with code 0 and, in a sanitizer build, without a report.
    if not args.close_tool:
        raise e2e.E2EError("close_after_use needs --close-tool")
    with Session(args) as s:
        dialog, _ = open_message_box(s, lambda d: d.key("ctrl+f"), "Ctrl+F")
        s.desktop.focus(dialog)
        s.desktop.key("Return")
        s.desktop.window_gone(MESSAGE_TITLE)
        s.activate()
        s.desktop.key("shift+Tab")
        s.desktop.key("Down")
        s.desktop.wait_popup()
        s.desktop.key("Escape")
        s.desktop.wait_no_popup()
        s.activate()
        s.x.run(args.close_tool, s.window)
        e2e.assert_clean_exit(s.program, s.program.wait_exit())


def watched_form(caption, client_width=200):
    return ("object Watched: TForm\n  Caption = '%s'\n  Left = 100\n  Top = 120\n  ClientWidth = %d\n"
            "  ClientHeight = 80\n  object Button: TluGlassButton\n    Left = 10\n    Top = 10\n    Width = 120\n"
            "    Height = 30\n    Caption = '%s'\n    Flat = False\n  end\nend\n" % (caption, client_width, caption))


def watch_keeps_window(args):
    # glassdemo --watch shows each good save in the window it has: the same X window, where
    # the user moved it, showing the new form, at the new description's size when that changed.
    if not args.close_tool:
        raise e2e.E2EError("watch_keeps_window needs --close-tool")
    path = os.path.join(args.artifacts, "watched.form")
    with open(path, "w") as f:
        f.write(watched_form("One"))
    with e2e.XServer() as x, e2e.Program(x, [args.demo, "--watch", path]) as program:
        desktop = e2e.Desktop(x)
        window = desktop.find_window("One")
        x.run("xdotool", "windowmove", window, "300", "200")
        e2e.wait_until(lambda: desktop.geometry(window) == (300, 200, 200, 80), 10, "the moved window")
        desktop.move(*OUTSIDE)
        for caption, width in (("Two", 200), ("Three", 260)):
            before = desktop.screenshot((300, 200, 200, 80))
            with open(path + ".new", "w") as f:
                f.write(watched_form(caption, width))
            os.rename(path + ".new", path)
            reloaded = desktop.find_window(caption)
            if reloaded != window:
                raise e2e.E2EError("the form %r shows in window %s, not in %s" % (caption, reloaded, window))
            e2e.wait_until(lambda: desktop.geometry(window) == (300, 200, width, 80), 10,
                           "the window at (300, 200) of %d x 80, not %r" % (width, desktop.geometry(window)))
            e2e.wait_for_change(desktop, (300, 200, 200, 80), before, "the form %r in the window" % caption)
        x.run(args.close_tool, window)
        e2e.assert_clean_exit(program, program.wait_exit())


CASES = {f.__name__: f for f in (hover_and_press, message_box, drop_down_menu, tab_order, close_after_use,
                                 watch_keeps_window)}

if __name__ == "__main__":
    sys.exit(e2e.run_case(CASES, description=__doc__, add_arguments=add_arguments))
