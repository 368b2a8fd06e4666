#!/usr/bin/env python3
"""The glass widgets in GTK programs, through GObject introspection from an installed prefix,
under a private Xvfb: real pointer and key input, pixels against formrender's renders of the
equivalent forms, GtkBuilder files, the accessibility bus.

Cases: contract, click, keys, pixels_plain, pixels_scale_two, pixels_panel, pixels_over_drawing, builder, form_view, form_view_watch,
focus_chain, actions, glyphs, icon_scale_two, closing, rtl, accessible (the last needs dbus-run-session, the AT-SPI bus launcher and pyatspi; without
them it is skipped with exit code 77).
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402

SKIP = 77
SESSION_MARK = "GLASS_WIDGET_A11Y_SESSION"
OUTSIDE = (900, 800)
WINDOW_BACKGROUND = "$00F0F0F0"  # the test theme's window background (tests/e2e/theme)


def add_arguments(parser):
    parser.add_argument("--prefix", required=True, help="the installed prefix")
    parser.add_argument("--libdir", required=True, help="its library folder, relative to the prefix")
    parser.add_argument("--typelibdir", required=True, help="its folder of typelibs, relative to the prefix")
    parser.add_argument("--formrender", required=True, help="the formrender program")
    parser.add_argument("--example", required=True, help="examples/python/glass_example.py")
    parser.add_argument("--scenes", required=True, help="tests/gtkwidgets/scenes.py")
    parser.add_argument("--ui", required=True, help="the GtkBuilder file of the builder scene")
    parser.add_argument("--form", required=True, help="the form description of the form view scene")


def introspection_env(args):
    libdir = os.path.join(args.prefix, args.libdir)
    return {"GI_TYPELIB_PATH": os.path.join(args.prefix, args.typelibdir),
            "LD_LIBRARY_PATH": libdir + os.pathsep + os.environ.get("LD_LIBRARY_PATH", "")}


def wait_for_prefix(program, prefix, timeout=15):
    """The words after `prefix` of the first log line that starts with it."""
    def seen():
        program.check_running()
        for line in program.log():
            if line.startswith(prefix + " "):
                return line[len(prefix) + 1:].split(" ")
        return None
    return e2e.wait_until(seen, timeout, "a line %r...; log: %r; stderr: %s" % (prefix, program.log(), program.stderr))


def area_of(program, name):
    x, y, w, h = (int(v) for v in wait_for_prefix(program, "area " + name))
    return x, y, w, h


def render(args, name, text, options=""):
    """formrender's picture of the form, inactive: the widgets at rest have no focus."""
    path = os.path.join(args.artifacts, name + ".form")
    with open(path, "w") as f:
        f.write(text)
    script = os.path.join(args.artifacts, name + ".script")
    with open(script, "w") as f:
        f.write("deactivate\n")
    return e2e.render_reference(args.formrender + " --form " + path + " --script " + script + options +
                                " --out {png}", args.artifacts, name)


def font_lines(description):
    """A form's font properties for a Pango font description "Family Size" (points at 96
    pixels per inch, or "Npx")."""
    match = re.match(r"^(.*\S)\s+(\d+(?:\.\d+)?)(px)?$", description)
    if not match:
        raise e2e.E2EError("cannot read the font %r" % description)
    size = float(match.group(2))
    height = round(size if match.group(3) else size * 96 / 72)
    return "  Font.Name = '%s'\n  Font.Height = -%d\n" % (match.group(1), height)


def with_font(text, description):
    """The form description with its root's font set."""
    first, rest = text.split("\n", 1)
    return first + "\n" + font_lines(description) + rest


def button_form(color, width, height, caption, font, extra=""):
    """A form of colour `color` and the caption font holding the glass button 8 pixels in."""
    return with_font(("object Form1: TForm\n  ClientWidth = %d\n  ClientHeight = %d\n  Color = %s\n"
                      "  object Button: TluGlassButton\n    Left = 8\n    Top = 8\n    Width = %d\n    Height = %d\n"
                      "    Caption = '%s'\n%s  end\nend\n") % (width + 16, height + 16, color, width, height, caption,
                                                           extra), font)


def font_of(program, name=None):
    return " ".join(wait_for_prefix(program, "font" if name is None else "font " + name))


def example(x, args, *options, extra_env=None):
    env = introspection_env(args)
    env.update(extra_env or {})
    return e2e.Program(x, [sys.executable, args.example, "--print-geometry"] + list(options), extra_env=env)


def scene(x, args, name, extra_env=None):
    env = introspection_env(args)
    env.update(extra_env or {})
    return e2e.Program(x, [sys.executable, args.scenes, name, "--ui", args.ui, "--form", args.form], extra_env=env)


def click(args):
    """A real pointer click on the glass button beside a stock button emits clicked."""
    with e2e.XServer() as x, example(x, args) as program:
        desk = e2e.Desktop(x)
        bx, by, bw, bh = (int(v) for v in wait_for_prefix(program, "button"))
        desk.move(bx + bw // 2, by + bh // 2)
        mark = program.mark()
        desk.click()
        program.wait_for_line("clicked Funny", mark)
        # A press that ends outside the button is no click.
        mark = program.mark()
        desk.press()
        desk.move(*OUTSIDE)
        desk.release()
        desk.move(bx + bw // 2, by + bh // 2)
        desk.click()
        program.wait_for_line("clicked Funny", mark)
        if program.since(mark).count("clicked Funny") != 1:
            raise e2e.E2EError("a press released outside clicked: %r" % program.since(mark))


def keys(args):
    """Tab brings GTK's focus to the glass button, Space and Enter click it; the caption's
    mnemonic with Alt clicks it from anywhere in the window."""
    with e2e.XServer() as x, scene(x, args, "panel") as program:
        desk = e2e.Desktop(x)
        area_of(program, "button")
        program.wait_for_line("ready")
        window = desk.find_window("Glass scene")
        desk.focus(window)
        desk.key("Tab")
        for key in ("space", "Return"):
            mark = program.mark()
            desk.key(key)
            program.wait_for_line("clicked &Close", mark)
        mark = program.mark()
        desk.key("alt+c")
        program.wait_for_line("clicked &Close", mark)


def pixels_plain(args):
    """At rest the button shows exactly formrender's render of a form of the window's
    background colour with the same button at the same size."""
    with e2e.XServer() as x, example(x, args) as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        bx, by, bw, bh = (int(v) for v in wait_for_prefix(program, "button"))
        reference = render(args, "plain", button_form(WINDOW_BACKGROUND, bw, bh, "Funny", font_of(program),
                                                      "    Flat = False\n    Glossy = True\n"))
        e2e.wait_for_image(desk, (bx, by, bw, bh), reference.crop(8, 8, bw, bh), "button at rest", args.artifacts)
        # Hovered, it changes, and goes back at rest once the pointer leaves.
        before = desk.screenshot((bx, by, bw, bh))
        desk.move(bx + bw // 2, by + bh // 2)
        e2e.wait_for_change(desk, (bx, by, bw, bh), before, "the hover look")
        desk.move(*OUTSIDE)
        e2e.wait_for_image(desk, (bx, by, bw, bh), reference.crop(8, 8, bw, bh), "button at rest again",
                           args.artifacts)


def pixels_scale_two(args):
    """On a screen of scale 2 the button is drawn in device pixels, as formrender renders the
    form for scale 2."""
    with e2e.XServer() as x, example(x, args, extra_env={"GDK_SCALE": "2"}) as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        bx, by, bw, bh = (2 * int(v) for v in wait_for_prefix(program, "button"))
        reference = render(args, "scale_two", button_form(WINDOW_BACKGROUND, bw // 2, bh // 2, "Funny",
                                                          font_of(program), "    Flat = False\n    Glossy = True\n"),
                           " --scale 2")
        e2e.wait_for_image(desk, (bx, by, bw, bh), reference.crop(16, 16, bw, bh), "button at scale 2",
                           args.artifacts)


def pixels_panel(args):
    """A glass button in a vista panel shows what the panel-and-button form shows."""
    with e2e.XServer() as x, scene(x, args, "panel") as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        px, py, pw, ph = area_of(program, "panel")
        with open(args.form) as f:
            text = with_font(f.read(), font_of(program, "button"))
        reference = render(args, "panel", text)
        if (reference.width, reference.height) != (pw, ph):
            raise e2e.E2EError("the panel is %dx%d, the form %dx%d" % (pw, ph, reference.width, reference.height))
        e2e.wait_for_image(desk, (px, py, pw, ph), reference, "panel with button", args.artifacts)


def pixels_over_drawing(args):
    """Over what another widget drew, the button shows those pixels through itself."""
    with e2e.XServer() as x, scene(x, args, "drawing") as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        bx, by, bw, bh = area_of(program, "button")
        # The drawing area paints red 0.2, green 0.4, blue 0.8.
        reference = render(args, "drawing", button_form("$00CC6633", bw, bh, "Over", font_of(program, "button"),
                                                        "    Flat = False\n    Glossy = True\n"))
        e2e.wait_for_image(desk, (bx, by, bw, bh), reference.crop(8, 8, bw, bh), "button over drawing",
                           args.artifacts)


BUILDER_FORM = """object Form1: TForm
  ClientWidth = 240
  ClientHeight = 100
  object Panel: TluVistaPanel
    Left = 0
    Top = 0
    Width = 240
    Height = 100
    Style = vgSimple
    Color1 = clWhite
    Color2 = $00C08040
    Frames = [frTop, frBottom]
    object Button: TluGlassButton
      Left = 20
      Top = 30
      Width = 100
      Height = 30
      Caption = 'Built'
      Glossy = True
      GlossyLevel = 60
      ShadowStyle = ssDrop
      ColorFrame = $00408040
      Flat = False
    end
  end
end
"""

BUILDER_PROPERTIES = [
    "property button caption Built", "property button glossy True", "property button glossy-level 60",
    "property button shadow-style ssDrop", "property button color-frame rgb(64,128,64)",
    "property button width 100", "property button height 30", "property button font DejaVu Serif 9",
    "property panel style vgSimple", "property panel frames ['frTop', 'frBottom']", "property panel opacity 255",
]


def builder(args):
    """A GtkBuilder file naming both widgets with properties (the caption's font among them)
    loads, and shows what the equivalent form shows."""
    with e2e.XServer() as x, scene(x, args, "builder") as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        px, py, pw, ph = area_of(program, "panel")
        properties = [line for line in program.log() if line.startswith("property ")]
        if properties != BUILDER_PROPERTIES:
            raise e2e.E2EError("properties read back: %r" % properties)
        reference = render(args, "builder", with_font(BUILDER_FORM, "DejaVu Serif 9"))
        e2e.wait_for_image(desk, (px, py, pw, ph), reference, "built panel", args.artifacts)
        bx, by, bw, bh = area_of(program, "button")
        desk.move(bx + bw // 2, by + bh // 2)
        mark = program.mark()
        desk.click()
        program.wait_for_line("clicked Built", mark)


def form_view(args):
    """A form description shown in a GlassFormView: its pixels, the click signal with the
    control's name, a property read and set by name, errors as GLib errors; a view that loads
    nothing shows an empty form and goes without harm."""
    with e2e.XServer() as x, scene(x, args, "formview") as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        vx, vy, vw, vh = area_of(program, "view")
        log = program.log()
        expected = ["property CloseButton Caption (True, value='&Close')",
                    "property CloseButton Caption (True, value='&Shut')",
                    "error expected True or False for 'Glossy', found 'maybe'",
                    "error the form has no control 'Nothing'",
                    "error form description:1:1: expected a form as the root, found TluGlassButton",
                    "error form description:3:1: expected a value after '=', found 'end'"]
        if [line for line in log if line.startswith(("property", "error"))] != expected:
            raise e2e.E2EError("property access: %r" % log)
        if "empty view 200 100" not in log:
            raise e2e.E2EError("the empty view: %r" % log)
        with open(args.form) as f:
            text = f.read().replace("'&Close'", "'&Shut'")
        reference = render(args, "formview", text)
        e2e.wait_for_image(desk, (vx, vy, vw, vh), reference, "form view", args.artifacts)
        desk.move(vx + 120, vy + 59)  # inside CloseButton (80, 44, 80 x 30)
        mark = program.mark()
        desk.click()
        program.wait_for_line("control-clicked CloseButton", mark)


def form_view_watch(args):
    """A GlassFormView whose watch is on shows each save of the file it was loaded from: a new
    caption in a file renamed over it, a broken save written in place (the form stays, and a
    warning names the file's line), a repaired save."""
    path = os.path.join(args.artifacts, "watched.form")
    with open(args.form) as f:
        original = f.read()

    def save(text, by_rename):
        written = path + ".new" if by_rename else path
        with open(written, "w") as f:
            f.write(text)
        if by_rename:
            os.rename(written, path)

    save(original, False)
    with e2e.XServer() as x:
        program = e2e.Program(x, [sys.executable, args.scenes, "watch", "--form", path],
                              extra_env=introspection_env(args))
        with program:
            desk = e2e.Desktop(x)
            desk.move(*OUTSIDE)
            area = area_of(program, "view")
            shut = original.replace("'&Close'", "'&Shut'")
            save(shut, True)
            e2e.wait_for_image(desk, area, render(args, "watch-shut", shut), "the renamed save", args.artifacts)
            broken = shut.replace("  Caption = 'From a description'", "  Caption = 'From a description")
            save(broken, False)
            time.sleep(1.5)
            e2e.wait_for_image(desk, area, render(args, "watch-shut", shut), "the form kept after a broken save",
                               args.artifacts)
            again = original.replace("'&Close'", "'&Again'")
            save(again, False)
            e2e.wait_for_image(desk, area, render(args, "watch-again", again), "the repaired save", args.artifacts)
            program.check_running()
    if "watched.form:2:" not in program.stderr:
        raise e2e.E2EError("no located warning for the broken save: %r" % program.stderr)


def actions(args):
    """The main part activates the button's action with its target; the drop-down part shows
    the menu model as GTK's menu, whose items run their actions; a disabled action makes its
    button insensitive, drawn disabled."""
    with e2e.XServer() as x, scene(x, args, "actions") as program:
        desk = e2e.Desktop(x)
        tx, ty, tw, th = area_of(program, "talk")
        sx, sy, sw, sh = area_of(program, "silent")
        program.wait_for_line("sensitive True False")
        desk.move(tx + tw // 4, ty + th // 2)
        mark = program.mark()
        desk.click()
        program.wait_for_line("action say hello", mark)
        desk.move(tx + tw - 5, ty + th // 2)
        desk.click()
        mx, my, mw, mh = desk.wait_popup()
        if abs(mx - tx) > 2 or abs(my - (ty + th)) > 2:
            raise e2e.E2EError("the menu opened at (%d, %d), not under the button's left edge (%d, %d)"
                               % (mx, my, tx, ty + th))
        desk.move(mx + mw // 2, my + mh // 4)
        mark = program.mark()
        desk.click()
        program.wait_for_line("action first", mark)
        desk.wait_no_popup()
        desk.move(*OUTSIDE)
        reference = render(args, "silent", button_form(WINDOW_BACKGROUND, sw, sh, "Silent", font_of(program, "silent"),
                                                       "    Enabled = False\n"))
        e2e.wait_for_image(desk, (sx, sy, sw, sh), reference.crop(8, 8, sw, sh), "disabled button", args.artifacts)


def rtl(args):
    """Right to left, by GTK's default direction: a click at the left end of a two-part button
    opens its menu, aligned with the button's right edge as GTK aligns a right-to-left menu, and
    one at its right end clicks; a glyph on the left stands at the right edge."""
    with e2e.XServer() as x, scene(x, args, "rtl") as program:
        desk = e2e.Desktop(x)
        sx, sy, sw, sh = area_of(program, "split")
        gx, gy, gw, gh = area_of(program, "glyph")
        if sx < gx:
            raise e2e.E2EError("the box did not mirror: split at %d, glyph at %d" % (sx, gx))
        desk.move(sx + 4, sy + sh // 2)
        mark = program.mark()
        desk.click()
        mx, my, mw, mh = desk.wait_popup()
        if abs(mx + mw - (sx + sw)) > 2 or abs(my - (sy + sh)) > 2:
            raise e2e.E2EError("the menu spans x %d..%d at y %d, not ending under the button's right edge (%d, %d)"
                               % (mx, mx + mw, my, sx + sw, sy + sh))
        desk.move(mx + mw // 2, my + mh // 2)
        desk.click()
        program.wait_for_line("action item", mark)
        desk.wait_no_popup()
        if "clicked Split" in program.since(mark):
            raise e2e.E2EError("the drop-down part clicked: %r" % program.since(mark))
        desk.move(sx + sw - 5, sy + sh // 2)
        mark = program.mark()
        desk.click()
        program.wait_for_line("clicked Split", mark)
        if desk.popup_windows():
            raise e2e.E2EError("the main part opened the menu")

        desk.move(*OUTSIDE)

        def red_columns():
            shot = desk.screenshot((gx, gy, gw, gh))
            columns = [x for x in range(shot.width) if any(shot.pixel(x, y) == (255, 0, 0) for y in range(shot.height))]
            return columns or None
        columns = e2e.wait_until(red_columns, 10, "the red glyph")
        # gpLeft with the default offset of 4, mirrored: 4 pixels in from the right edge.
        if (columns[0], columns[-1]) != (gw - 4 - 16, gw - 4 - 1):
            raise e2e.E2EError("the glyph covers columns %d..%d of %d, not %d..%d"
                               % (columns[0], columns[-1], gw, gw - 20, gw - 5))


def glyphs(args):
    """A GdkPixbuf strip becomes the button's images: image-index picks which one shows."""
    def count(image, wanted):
        return sum(1 for y in range(image.height) for x in range(image.width) if image.pixel(x, y) == wanted)

    with e2e.XServer() as x, scene(x, args, "glyphs") as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        area = area_of(program, "button")
        red, blue = (255, 0, 0), (0, 0, 255)
        shot = e2e.wait_until(lambda: (lambda s: s if count(s, blue) else None)(desk.screenshot(area)), 10,
                              "the second glyph (blue)")
        if count(shot, red) or count(shot, blue) < 100:
            raise e2e.E2EError("with image-index 1: %d red, %d blue pixels" % (count(shot, red), count(shot, blue)))
        desk.move(area[0] + area[2] // 2, area[1] + area[3] // 2)
        desk.click()
        program.wait_for_line("clicked Glyph")
        desk.move(*OUTSIDE)
        shot = e2e.wait_until(lambda: (lambda s: s if count(s, red) else None)(desk.screenshot(area)), 10,
                              "the first glyph (red)")
        if count(shot, blue) or count(shot, red) < 100:
            raise e2e.E2EError("with image-index 0: %d red, %d blue pixels" % (count(shot, red), count(shot, blue)))


def icon_scale_two(args):
    """A themed icon is drawn at its logical size at scale 2: a 16-pixel glyph covers 32 x 32
    device pixels, as formrender draws a 16-pixel glyph for scale 2."""
    def count(image, wanted):
        return sum(1 for y in range(image.height) for x in range(image.width) if image.pixel(x, y) == wanted)

    with e2e.XServer() as x, scene(x, args, "icon", extra_env={"GDK_SCALE": "2"}) as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        bx, by, bw, bh = (2 * int(v) for v in wait_for_prefix(program, "area button"))
        red = (255, 0, 0)
        shot = e2e.wait_until(lambda: (lambda s: s if count(s, red) else None)(desk.screenshot((bx, by, bw, bh))),
                              10, "the red glyph")
        if not 32 * 32 * 0.9 <= count(shot, red) <= 32 * 32:
            raise e2e.E2EError("the 16-pixel glyph covers %d red device pixels at scale 2, not 32 x 32"
                               % count(shot, red))


def closing(args):
    """Handlers may take their own widget away: a form view loads another form from its
    control's click, a glass button's click destroys the window; the program ends cleanly."""
    with e2e.XServer() as x, scene(x, args, "closing") as program:
        desk = e2e.Desktop(x)
        vx, vy, _, _ = area_of(program, "view")
        bx, by, bw, bh = area_of(program, "button")
        for _ in range(2):
            desk.move(vx + 120, vy + 59)  # inside CloseButton (80, 44, 80 x 30)
            mark = program.mark()
            desk.click()
            program.wait_for_line("reloaded CloseButton", mark)
            desk.move(*OUTSIDE)
        desk.move(bx + bw // 2, by + bh // 2)
        desk.click()
        e2e.assert_clean_exit(program, program.wait_exit())
        if "closed" not in program.log():
            raise e2e.E2EError("the window was not closed by the click: %r" % program.log())


# Where the glass button deliberately differs from the stock widget it stands beside, in one
# place: its look (drawn by the control, not by the theme), its fixed size from `width` and
# `height`, and a two-part button's main part, which is a button of its own (it clicks and runs
# its action) where a GtkMenuButton is only the menu's opener. Nothing else in what GTK sees may
# differ: the contract case compares the rest line by line.
DELIBERATE_DIFFERENCES = ("look", "size from width and height", "a two-part button's main part clicks")


def contract(args):
    """A stock GtkButton and a glass button, a GtkMenuButton and a two-part glass button, driven
    with the same real input: the state flags (PRELIGHT while hovered, ACTIVE while pressed,
    FOCUSED), clicks and actions come in the same order; Down and Alt+Down on the focused
    drop-down buttons open their menus."""
    with e2e.XServer() as x, scene(x, args, "contract") as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        areas = {name: area_of(program, name) for name in ("neutral", "stock", "glass", "stock_menu", "glass_menu")}
        program.wait_for_line("ready")
        desk.focus(desk.find_window("Glass scene"))

        def centre(name):
            x0, y0, w, h = areas[name]
            return x0 + w // 2, y0 + h // 2

        def settle():
            import time
            time.sleep(0.3)

        def observed(role, steps, from_neutral):
            """What the role's widget logged while steps ran, with the role's name taken out;
            from_neutral: the focus starts on a third button, else on the role's."""
            desk.move(*centre("neutral" if from_neutral else role))
            desk.click()
            desk.move(*OUTSIDE)
            settle()
            mark = program.mark()
            for step in steps:
                step(role)
                settle()
            return [line.split(" ", 1)[1] for line in program.since(mark) if line.split(" ", 1)[0] == role]

        def hover(role):
            desk.move(*centre(role))

        def press(role):
            desk.press()

        def release(role):
            desk.release()

        def leave(role):
            desk.move(*OUTSIDE)

        def space(role):
            desk.key("space")

        def tab_away(role):
            desk.key("Tab")

        def tab_back(role):
            desk.key("shift+Tab")

        sequences = [
            ("a click", [hover, press, release, leave], True),
            ("a press taken outside", [hover, press, leave, release, hover, leave], True),
            ("Space on the focused button", [space], False),
            ("Tab away and back", [tab_away, tab_back], False),
        ]
        for what, steps, from_neutral in sequences:
            seen = {role: observed(role, steps, from_neutral) for role in ("stock", "glass")}
            if seen["stock"] != seen["glass"]:
                raise e2e.E2EError("%s: a stock button saw %r, the glass button %r" % (what, seen["stock"],
                                                                                         seen["glass"]))
            if what == "a click" and ("flags PRELIGHT,ACTIVE,FOCUSED" not in seen["glass"] or
                                      "clicked" not in seen["glass"] or "action" not in seen["glass"]):
                raise e2e.E2EError("a click showed no hover, press, click and action: %r" % seen["glass"])

        # The drop-down buttons: Down and Alt+Down on the focused button open its menu.
        for role, tabs, all_keys in (("stock_menu", 3, ("space",)), ("glass_menu", 4, ("Down", "alt+Down"))):
            for keys in all_keys:
                desk.move(*centre("neutral"))
                desk.click()
                desk.move(*OUTSIDE)
                desk.key(*["Tab"] * tabs)
                mark = program.mark()
                desk.key(keys)
                try:
                    desk.wait_popup(timeout=5)
                except e2e.E2EError:
                    raise e2e.E2EError("%s on the focused %s opened no menu: %r" % (keys, role, program.log()[-12:]))
                desk.key("Escape")
                desk.wait_no_popup()
                if "%s clicked" % role in program.since(mark):
                    raise e2e.E2EError("%s on %s clicked it" % (keys, role))


def focus_chain(args):
    """Tab and Shift+Tab run through a form view's controls and out of it at either end, and
    Space clicks its focused control, as through a GtkBox of stock buttons."""
    import time
    with e2e.XServer() as x, scene(x, args, "focus_chain") as program:
        desk = e2e.Desktop(x)
        program.wait_for_line("ready")
        desk.focus(desk.find_window("Glass scene"))
        seen = {}
        for row in ("stock", "glass"):
            bx, by, bw, bh = area_of(program, row + "_before")
            desk.move(bx + bw // 2, by + bh // 2)
            desk.click()
            desk.move(*OUTSIDE)
            time.sleep(0.3)
            mark = program.mark()
            for key in ("Tab", "space", "Tab", "shift+Tab", "space", "shift+Tab"):
                desk.key(key)
                time.sleep(0.3)
            # The form view is the focus widget while one of its controls has the focus: its
            # focus line stands for the control's.
            seen[row] = [line.replace("view", "CloseButton").split(" ", 2)[::2] for line in program.since(mark)
                         if line.split(" ")[1:2] == [row]]
        if seen["stock"] != seen["glass"]:
            raise e2e.E2EError("the stock row saw %r, the form view's %r" % (seen["stock"], seen["glass"]))
        if ["clicked", "CloseButton"] not in seen["glass"] or ["focus", "After"] not in seen["glass"]:
            raise e2e.E2EError("no click or no way out of the view: %r" % seen["glass"])


def accessible(args):
    """Assistive technology finds a push button named "Funny" and clicks it."""
    import a11y_tests
    with e2e.XServer() as x, a11y_tests.AccessibilityBus(x), \
            example(x, args, extra_env={"NO_AT_BRIDGE": None}) as program:
        wait_for_prefix(program, "button")
        reader = a11y_tests.Reader(program)

        def find():
            for _, node in a11y_tests.walk(reader.application()):
                if node.getRoleName() == "push button" and node.name == "Funny":
                    return node
            return None
        button = e2e.wait_until(find, 15, "a push button named 'Funny'")
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "click" not in names:
            raise e2e.E2EError("the button's actions are %r" % names)
        if "focusable" not in a11y_tests.states_of(button):
            raise e2e.E2EError("the button is not focusable: %r" % a11y_tests.states_of(button))
        mark = program.mark()
        action.doAction(names.index("click"))
        program.wait_for_line("clicked Funny", mark)


CASES = {f.__name__: f for f in (contract, click, keys, pixels_plain, pixels_scale_two, pixels_panel, pixels_over_drawing,
                                 builder, form_view, form_view_watch, focus_chain, actions, glyphs, icon_scale_two,
                                 closing, accessible, rtl)}


def main():
    if "accessible" in sys.argv[1:]:
        import a11y_tests
        reasons = a11y_tests.missing_tools()
        if reasons:
            print("SKIP: the accessibility case needs " + ", ".join(reasons), file=sys.stderr)
            return SKIP
        if os.environ.get(SESSION_MARK) != "1":
            env = dict(os.environ, **{SESSION_MARK: "1", e2e.PRIVATE_SESSION_MARK: "1"})
            return subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env).returncode
    return e2e.run_case(CASES, description=__doc__, add_arguments=add_arguments, deadline_seconds=100)


if __name__ == "__main__":
    sys.exit(main())
