#!/usr/bin/env python3
"""End-to-end cases of the real window on desktops that differ from the plain one: a scale
of 2 (GDK_SCALE), a text scale (GDK_DPI_SCALE), a dark theme, a window scale, a text scale
and a theme that change while the window is open, mnemonics with underlines always shown or
shown while Alt is held, and a fading button under gtk-enable-animations on and off. Screenshots are compared pixel for pixel with formrender's
(or the probe's) headless renders of the same screen.

  desktop_tests.py --demo PATH/glassdemo --formrender PATH/formrender --probe PATH/e2e_probe
                   --dialog-log PATH/libgtk_dialog_log.so CASE
"""

import os
import shlex
import sys
import time

import e2e

POSITION = (206, 154)               # the form's client area on the screen, at every scale
SIZE = (425, 239)                   # its size at 96 pixels per inch
OUTSIDE = (1200, 1000)
BUTTON1 = (209, 154)                # a client point inside luGlassButton1 at scale 1
BUTTON2 = (278, 66, 119, 30)        # luGlassButton2, "&Funny", at scale 1
FORM_BACKGROUND = (400, 230)        # a client point of the form's own background at scale 1
MESSAGE_TITLE = "glassdemo"
MESSAGE_LINE = 'dialog title="glassdemo" text="This is a messagge" secondary="" ok=1 buttons=1'


def add_arguments(parser):
    parser.add_argument("--demo", required=True, help="the glassdemo program")
    parser.add_argument("--formrender", required=True, help="the headless renderer")
    parser.add_argument("--probe", required=True, help="the e2e_probe program")
    parser.add_argument("--dialog-log", required=True, help="the GTK module that logs dialogs and menus")


class Demo:
    """The demo on its own X server in the given environment, shown and activated, with the
    pointer off it; `area` is its client area on the screen."""

    def __init__(self, args, size=SIZE, env=None, settings=None):
        self.args, self.size, self.env, self.settings = args, size, env or {}, settings or {}
        self.renders = 0

    def __enter__(self):
        self.x = e2e.XServer().__enter__()
        try:
            env = dict(self.x.settings_env(**self.settings))
            env.update(self.env)
            env["GTK_MODULES"] = os.path.abspath(self.args.dialog_log)
            self.program = e2e.Program(self.x, [self.args.demo], env).__enter__()
            self.desktop = e2e.Desktop(self.x)
            self.desktop.move(*OUTSIDE)
            self.window = self.desktop.find_window("Form1")
            self.area = POSITION + self.size
            self.desktop.focus(self.window)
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

    def render(self, options="", script_lines=()):
        """formrender's picture with these options, after the script."""
        self.renders += 1
        name = "render%02d" % self.renders
        command = "%s %s --out {png}" % (shlex.quote(self.args.formrender), options)
        if script_lines:
            script = os.path.join(self.args.artifacts, name + ".script")
            with open(script, "w") as f:
                f.write("".join(line + "\n" for line in script_lines))
            command += " --script " + shlex.quote(script)
        return e2e.render_reference(command, self.args.artifacts, name)

    def expect(self, image, what):
        self.program.check_running()
        e2e.wait_for_image(self.desktop, self.area, image, what, self.args.artifacts)

    def check_geometry(self):
        geometry = self.desktop.geometry(self.window)
        if geometry != self.area:
            raise e2e.E2EError("the window's client area is %r, expected %r" % (geometry, self.area))


def doubled(image):
    """The picture blown up to twice its size, each pixel four times."""
    rows = []
    for y in range(image.height):
        row = b"".join(image.rgb[3 * (y * image.width + x):3 * (y * image.width + x) + 3] * 2
                       for x in range(image.width))
        rows += [row, row]
    return e2e.Image(2 * image.width, 2 * image.height, b"".join(rows))


def crop(image, area):
    return image.crop(*area)


def scale_two(args):
    # GDK_SCALE=2: the window is 850 x 478 device pixels at the same place, showing what
    # formrender renders for a scale-2 screen, which is no doubled scale-1 picture.
    with Demo(args, (2 * SIZE[0], 2 * SIZE[1]), env={"GDK_SCALE": "2"}) as d:
        expected = d.render("--scale 2")
        d.expect(expected, "the scale-2 window")
        d.check_geometry()
        blown_up = doubled(d.render())
        x, y, w, h = BUTTON2
        caption = (2 * x + 20, 2 * y + 10, 2 * w - 70, 2 * h - 20)
        found, count = e2e.differences(crop(expected, caption), crop(blown_up, caption))
        if count < 200:
            raise e2e.E2EError("the caption of luGlassButton2 at scale 2 differs from the doubled scale-1 "
                               "caption in only %d pixels" % count)
        # The pointer reaches the form in device pixels: luGlassButton1 turns hot under it.
        device = (2 * BUTTON1[0], 2 * BUTTON1[1])
        d.desktop.move(POSITION[0] + device[0], POSITION[1] + device[1])
        hot = d.render("--scale 2", ["move %d %d" % device])
        if hot.rgb == expected.rgb:
            raise e2e.E2EError("formrender: the pointer on luGlassButton1 changes nothing")
        d.expect(hot, "the scale-2 window with the pointer on luGlassButton1")


def text_scale(args):
    # GDK_DPI_SCALE=1.25 makes the screen 120 pixels per inch: the form scales by 1.25.
    with Demo(args, (531, 299), env={"GDK_DPI_SCALE": "1.25"}) as d:
        d.expect(d.render("--scale 1.25"), "the window at a text scale of 1.25")
        d.check_geometry()


def dark_theme(args):
    # The stock dark theme: the form's button-face background is the theme's window
    # background, the colour a GTK message box of the same theme shows, and the window is
    # what formrender renders with its dark table.
    with Demo(args, settings={"theme": "Adwaita:dark"}) as d:
        d.expect(d.render("--theme dark"), "the window in the dark theme")
        shot = d.desktop.screenshot(d.area)
        background = shot.pixel(*FORM_BACKGROUND)
        if max(background) > 0x60:
            raise e2e.E2EError("the form's background %r is not dark" % (background,))
        mark = d.program.mark()
        d.desktop.key("ctrl+f")
        dialog = d.desktop.find_window(MESSAGE_TITLE)
        d.program.wait_for_line(MESSAGE_LINE, mark)
        left, top, width, height = d.desktop.geometry(dialog)
        box = e2e.wait_until(lambda: d.desktop.screenshot((left, top, width, height)), 5, "the message box")
        box_background = box.pixel(3, 3)
        print("form background %r, message box background %r" % (background, box_background))
        if box_background != background:
            raise e2e.E2EError("the form's background %r is not the message box's %r" % (background, box_background))
        d.desktop.focus(dialog)
        d.desktop.key("Return")
        d.desktop.window_gone(MESSAGE_TITLE)


def open_and_close_message(d, keys, what):
    mark = d.program.mark()
    d.desktop.key(keys)
    dialog = d.desktop.find_window(MESSAGE_TITLE)
    d.program.wait_for_line(MESSAGE_LINE, mark)
    d.desktop.focus(dialog)
    d.desktop.key("Return")
    d.desktop.window_gone(MESSAGE_TITLE)
    d.desktop.focus(d.window)


def mnemonic(args):
    # Alt+F clicks "&Funny": the action runs and shows its message box; then the window is
    # what formrender shows after the same key.
    with Demo(args) as d:
        d.expect(d.render(), "the window after its first activation")
        open_and_close_message(d, "alt+f", "Alt+F")
        d.expect(d.render(script_lines=["key F alt"]), "the window after Alt+F")


def outside_differences(shot, reference, rect):
    """Pixels that differ between the two pictures outside rect = (x, y, w, h)."""
    x, y, w, h = rect
    return [(xx, yy) for yy in range(shot.height) for xx in range(shot.width)
            if not (x <= xx < x + w and y <= yy < y + h) and shot.pixel(xx, yy) != reference.pixel(xx, yy)]


def mnemonic_underline_with_alt(args):
    # With gtk-auto-mnemonics the "F" of "&Funny" is underlined only while Alt is held: the
    # window differs from formrender's (always underlined) only inside luGlassButton2, and
    # equals it while Alt is down.
    with Demo(args, settings={"auto_mnemonics": True}) as d:
        underlined = d.render()
        shot = e2e.wait_until(
            lambda: (lambda s: s if not outside_differences(s, underlined, BUTTON2) else None)(
                d.desktop.screenshot(d.area)), 10, "the window painted outside luGlassButton2")
        if crop(shot, BUTTON2).rgb == crop(underlined, BUTTON2).rgb:
            raise e2e.E2EError("without Alt luGlassButton2 shows its underline")
        d.desktop.key_down("Alt_L")
        try:
            d.expect(underlined, "the window while Alt is held")
        finally:
            d.desktop.key_up("Alt_L")
        e2e.wait_for_image(d.desktop, d.area, shot, "the window once Alt is up again", args.artifacts)
        open_and_close_message(d, "alt+f", "Alt+F")


def probe_reference(args, name, *options):
    return e2e.render_reference(
        " ".join(shlex.quote(a) for a in [args.probe, "--headless-snapshot", "{png}", *options]), args.artifacts, name)


def scale_change(args):
    # The probe sets the display's window scale to 2 on F9 and back to 1 on F10, as moving the
    # window to another monitor would, and the font resolution to 120 on F12, as a new text
    # scale would: the form scales itself each time and the window shows what the headless
    # render at that resolution shows.
    with e2e.XServer() as x, e2e.Program(x, [args.probe]) as program:
        desktop = e2e.Desktop(x)
        desktop.move(*OUTSIDE)
        window = desktop.find_window("Form1")
        desktop.focus(window)
        program.wait_for_line("activate")
        for key, ppi, size in (("F9", 192, (850, 478)), ("F10", 96, SIZE), ("F12", 120, (531, 299))):
            area = POSITION + size
            mark = program.mark()
            desktop.key(key)
            e2e.wait_until(lambda: desktop.geometry(window) == area, 10, "the window at %r" % (area,))
            expected = probe_reference(args, "ppi%d" % ppi, "--ppi", str(ppi))
            e2e.wait_for_image(desktop, area, expected, "the probe at %d pixels per inch" % ppi, args.artifacts)
            program.wait_for_line("resize %dx%d" % size, mark)


def theme_change(args):
    # The probe's F11 switches GTK to the stock theme's dark variant while the window is open:
    # its clBtnFace pad takes the dark theme's window background.
    face = (POSITION[0] + 230, POSITION[1] + 60)
    with e2e.XServer() as x, e2e.Program(x, [args.probe, "--face-pad"], x.settings_env(theme=None)) as program:
        desktop = e2e.Desktop(x)
        desktop.move(*OUTSIDE)
        desktop.focus(desktop.find_window("Form1"))
        program.wait_for_line("activate")
        light = e2e.wait_until(lambda: (lambda p: p if min(p) > 0xC0 else None)(
            desktop.screenshot(face + (1, 1)).pixel(0, 0)), 10, "the face pad in the light theme")
        desktop.key("F11")
        e2e.wait_until(lambda: desktop.screenshot(face + (1, 1)).pixel(0, 0) == (0x35, 0x35, 0x35), 10,
                       "the face pad in the dark theme (it was %r)" % (light,))


FADE_FORM = ("object Fade: TForm\n  Caption = 'Fade'\n  Left = 100\n  Top = 100\n  ClientWidth = 160\n"
             "  ClientHeight = 60\n  object Button: TluGlassButton\n    Left = 20\n    Top = 15\n    Width = 120\n"
             "    Height = 30\n    Caption = 'Fade'\n    Flat = False\n    TabStop = False\n"
             "    Color = clRed\n    GlossyLevel = 90\n    FadeTime = 3000\n  end\nend\n")
FADE_BUTTON = (120, 115, 120, 30)  # the button on the screen (no window manager, no frame)


def hover_frames(args, animations):
    """The button at rest, the frames shown in the 1.5 s after the pointer came onto it, and
    the look it shows once its 3 s fade is surely over, under GTK's gtk-enable-animations as
    given (a settings file of GtkSettings after the harness's, so that it wins)."""
    path = os.path.join(args.artifacts, "fade.form")
    with open(path, "w") as f:
        f.write(FADE_FORM)
    settings = os.path.join(args.artifacts, "animations-%s" % animations)
    os.makedirs(os.path.join(settings, "gtk-3.0"), exist_ok=True)
    with open(os.path.join(settings, "gtk-3.0", "settings.ini"), "w") as f:
        f.write("[Settings]\ngtk-enable-animations = %s\n" % ("true" if animations else "false"))
    with e2e.XServer() as x:
        env = x.settings_env()
        env["XDG_CONFIG_DIRS"] += ":" + settings
        with e2e.Program(x, [args.demo, path], env) as program:
            desktop = e2e.Desktop(x)
            desktop.move(*OUTSIDE)
            window = desktop.find_window("Fade")
            if desktop.geometry(window) != (100, 100, 160, 60):
                raise e2e.E2EError("the window is at %r" % (desktop.geometry(window),))
            rest = e2e.wait_until(lambda: (lambda a, b: a if a.rgb == b.rgb else None)(
                desktop.screenshot(FADE_BUTTON), desktop.screenshot(FADE_BUTTON)), 10, "the button at rest")
            desktop.move(FADE_BUTTON[0] + 60, FADE_BUTTON[1] + 15)
            frames, start = [], time.monotonic()
            while time.monotonic() - start < 1.5:
                frames.append(desktop.screenshot(FADE_BUTTON))
            time.sleep(2.5)
            program.check_running()
            return rest, frames, desktop.screenshot(FADE_BUTTON)


def animations_off(args):
    # With animations a hover onto a button with FadeTime fades through looks between rest and
    # hot; with GTK's gtk-enable-animations false the same hover shows rest and then the hot
    # look, nothing between, at once.
    rest, frames, hot = hover_frames(args, True)
    if hot.rgb == rest.rgb:
        raise e2e.E2EError("the hover shows no other look")
    between = [f for f in frames if f.rgb not in (rest.rgb, hot.rgb)]
    if not between:
        raise e2e.E2EError("with animations the %d frames after the hover show no fade" % len(frames))
    rest_off, frames_off, hot_off = hover_frames(args, False)
    e2e.assert_same_image(rest_off, rest, "the button at rest without animations", args.artifacts)
    e2e.assert_same_image(hot_off, hot, "the hot button without animations", args.artifacts)
    between = [i for i, f in enumerate(frames_off) if f.rgb not in (rest.rgb, hot.rgb)]
    if between:
        frames_off[between[0]].save_ppm(os.path.join(args.artifacts, "between.ppm"))
        raise e2e.E2EError("without animations frames %r of %d after the hover are between rest and hot"
                           % (between, len(frames_off)))
    if frames_off[-1].rgb != hot.rgb:
        raise e2e.E2EError("without animations the hot look took longer than 1.5 s")


CASES = {f.__name__: f for f in (scale_two, text_scale, dark_theme, mnemonic, mnemonic_underline_with_alt,
                                 scale_change, theme_change, animations_off)}

if __name__ == "__main__":
    sys.exit(e2e.run_case(CASES, description=__doc__, add_arguments=add_arguments))
