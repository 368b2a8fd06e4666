#!/usr/bin/env python3
"""The glass widgets in GTK programs, through GObject introspection from an installed prefix,
under a private Xvfb: real pointer and key input, pixels against formrender's renders of the
equivalent forms, GtkBuilder files, the accessibility bus.

Cases: contract, click, keys, pixels_plain, pixels_scale_two, pixels_panel, pixels_over_drawing, builder, form_view, form_view_watch,
focus_chain, actions, glyphs, icon_scale_two, closing, rtl, mnemonics, dark_captions, refused_values, accessible, accessible_contract,
accessible_form_view (the accessible ones need dbus-run-session, the AT-SPI bus launcher and pyatspi; without
them they are skipped with exit code 77).
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402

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
# its action) where a GtkMenuButton is only the menu's opener; and with gtk-auto-mnemonics off
# its underline shows all the time, as the framework's own windows and formrender show it,
# where a stock label shows it only while Alt is held whatever the setting (the mnemonics
# case). Nothing else in what GTK sees may differ: the contract case compares the rest line by
# line.
DELIBERATE_DIFFERENCES = ("look", "size from width and height", "a two-part button's main part clicks",
                          "underlines without gtk-auto-mnemonics")
# What readers see of the two-part button: a two-part glass button is a push button that has
# a popup, its "press" action opening the menu; a GtkMenuButton is a toggle button whose one
# action opens the menu, and lists the menu's items before it opens.
ACCESSIBLE_DIFFERENCES = {("stock_menu", "glass_menu"): {
    "stock": {"role": "toggle button", "actions": ["click"], "extra states": set()},
    "glass": {"role": "push button", "actions": ["click", "press"], "extra states": {"has popup"}}}}


def contract(args):
    """A stock GtkButton and a glass button, a GtkMenuButton and a two-part glass button, driven
    with the same real input: the state flags (PRELIGHT while hovered, ACTIVE while pressed,
    FOCUSED), clicks and actions come in the same order, and the glass button's hover and
    pressed looks show with PRELIGHT and ACTIVE; Down and Alt+Down on the focused drop-down
    buttons open their menus."""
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

        # The looks go with the flags: the hover look shows once PRELIGHT is set, the pressed
        # look once ACTIVE is, and the button is at rest again once both have gone.
        desk.move(*centre("neutral"))
        desk.click()
        desk.move(*OUTSIDE)
        settle()
        glass = areas["glass"]
        at_rest = desk.screenshot(glass)
        for step, flags, what in ((hover, "glass flags PRELIGHT", "the hover look"),
                                  (press, "glass flags PRELIGHT,ACTIVE,FOCUSED", "the pressed look")):
            before = desk.screenshot(glass)
            mark = program.mark()
            step("glass")
            program.wait_for_line(flags, mark)
            e2e.wait_for_change(desk, glass, before, what + " with " + flags.split(" ", 2)[2])
        release("glass")
        leave("glass")
        program.wait_for_line("glass flags FOCUSED")
        desk.move(*centre("neutral"))
        desk.click()
        desk.move(*OUTSIDE)
        e2e.wait_for_image(desk, glass, at_rest, "the glass button at rest again", args.artifacts)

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


DEFAULT_PANEL_FORM = """object Form1: TForm
  ClientWidth = 240
  ClientHeight = 120
  object Panel: TluVistaPanel
    Left = 0
    Top = 0
    Width = 240
    Height = 120
    object CloseButton: TluGlassButton
      Left = 80
      Top = 44
      Width = 80
      Height = 30
      Caption = '&Close'
      Color = clWhite
      ColorFrame = clGray
      Flat = False
      Glossy = True
    end
  end
end
"""


def dark_captions(args):
    """Under a dark theme a caption whose light text would not read on a pale panel turns black
    (the rule: the theme's colour unless it falls below 4.5:1 against the mean of what lies
    beneath the button at rest, and black reads better): a glass button in a default vista
    panel and the button of a form view show what their forms show with black text, and black
    reaches 4.5:1 there. Under the light theme they show the theme's colour, as before."""
    def luminance(image, x0, y0, w, h):
        def linear(c):
            c /= 255.0
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        values = [0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
                  for r, g, b in (image.pixel(x, y) for y in range(y0, y0 + h, 4) for x in range(x0, x0 + w, 4))]
        return sum(values) / len(values)

    with open(args.form) as f:
        second = f.read()
    for theme, black in (("Adwaita:dark", True), (None, False)):
        with e2e.XServer() as x:
            settings = x.settings_env(theme=theme) if theme else {}
            with scene(x, args, "default_panel", extra_env=settings) as program:
                desk = e2e.Desktop(x)
                desk.move(*OUTSIDE)
                font = font_of(program, "button")
                # The panel's button takes the theme's font; the view's form has its own.
                forms = (("panel", with_font(DEFAULT_PANEL_FORM, font)), ("view", second))
                for name, text in forms:
                    if black:
                        first, rest = text.split("\n", 1)
                        text = first + "\n  Font.Color = clBlack\n" + rest
                    reference = render(args, "%s-%s" % (name, "dark" if black else "light"), text)
                    e2e.wait_for_image(desk, area_of(program, name), reference, "the %s under %s" % (name, theme),
                                       args.artifacts)
                    if black:
                        # Beneath the button: the panel without it.
                        bare = render(args, name + "-bare", re.sub(r"    object CloseButton.*?\n    end\n", "", text,
                                                                   flags=re.S))
                        contrast = 0.05 / (luminance(bare, 80, 44, 80, 30) + 0.05)
                        if 1 / contrast < 4.5:
                            raise e2e.E2EError("black reaches only %.2f:1 in the %s" % (1 / contrast, name))


REFUSED_VALUES_PROGRAM = r"""
import sys
import gi
gi.require_version("Gtk", "3.0")
gi.require_version("Glass", "1.0")
from gi.repository import GLib, Glass, Gtk
Gtk.init([])
for type_name, name, value in [tuple(line.split(" ")) for line in sys.argv[1:]]:
    widget = getattr(Glass, type_name)()
    before = widget.get_property(name)
    widget.set_property(name, int(value))
    print("%s %s %s -> %s" % (type_name, name, before, widget.get_property(name)), flush=True)
    sys.stderr.flush()
view = Glass.FormView()
view.load_from_string("object F: TForm\n  object B: TluGlassButton\n  end\nend\n")
try:
    view.set_control_property("B", "LightHeight", -1)
    print("form view LightHeight -1 taken", flush=True)
except GLib.Error as error:
    print("form view refused:", error.message, flush=True)
print("form view LightHeight", view.get_control_property("B", "LightHeight")[1], flush=True)
"""


def refused_values(args):
    """One rule for values a property refuses, as GLib's own widgets keep it: the property's
    range is in its pspec, GLib warns naming the property and leaves the value as it was, for
    light-height -1 as for every other property (none is clamped silently); a form view's
    control property refuses with an error."""
    cases = [("Button", "light-height", -1), ("Button", "glossy-level", 101), ("Button", "width", 100000),
             ("Button", "fade-time", 60001), ("Button", "image-index", -2), ("VistaPanel", "opacity", 256),
             ("VistaPanel", "height", 40000)]
    with e2e.XServer() as x:
        env = x.env(introspection_env(args))
        result = subprocess.run([sys.executable, "-c", REFUSED_VALUES_PROGRAM] +
                                ["%s %s %d" % case for case in cases], env=env, capture_output=True, text=True,
                                timeout=60)
    if result.returncode != 0:
        raise e2e.E2EError("the program failed: %s" % result.stderr)
    lines = result.stdout.splitlines()
    for (type_name, name, value), line in zip(cases, lines):
        before, after = line.split(" ", 2)[2].split(" -> ")
        if before != after:
            raise e2e.E2EError("%s.%s = %d was taken: %s" % (type_name, name, value, line))
        if not re.search(r"(?i)warning.*\"%d\".*'%s'" % (value, re.escape(name)), result.stderr):
            raise e2e.E2EError("no warning for %s.%s = %d: %s" % (type_name, name, value, result.stderr))
    if len(lines) != len(cases) + 2 or not lines[-2].startswith("form view refused:") or lines[-1] != "form view LightHeight 25":
        raise e2e.E2EError("the form view: %r" % lines[len(cases):])


def mnemonics(args):
    """With gtk-auto-mnemonics, Alt held while another widget has the focus shows the glass
    caption's underline when a stock button's label shows its own, and so do the captions of a
    form view; letting Alt go hides them all. Held, the glass widgets look as with underlines
    always shown (the setting off); at rest they do not. (A stock label shows its underline only while Alt is held, whatever the
    setting says.)"""
    def run(settings, steps):
        with e2e.XServer() as x, scene(x, args, "mnemonics", extra_env=settings(x)) as program:
            desk = e2e.Desktop(x)
            desk.move(*OUTSIDE)
            areas = {name: area_of(program, name) for name in ("stock", "glass", "view")}
            program.wait_for_line("ready")
            desk.focus(desk.find_window("Glass scene"))
            time.sleep(0.5)
            return steps(desk, program, areas)

    glass = ("glass", "view")
    always = run(lambda x: {}, lambda desk, program, areas: {name: desk.screenshot(areas[name]) for name in glass})

    def alt_held_and_let_go(desk, program, areas):
        at_rest = {name: desk.screenshot(area) for name, area in areas.items()}
        for name in glass:
            if at_rest[name].rgb == always[name].rgb:
                raise e2e.E2EError("the %s shows its underline at rest under gtk-auto-mnemonics" % name)
        mark = program.mark()
        desk.key_down("Alt_L")
        try:
            program.wait_for_line("mnemonics-visible True", mark)
            e2e.wait_for_change(desk, areas["stock"], at_rest["stock"], "the stock label's underline with Alt held")
            for name in glass:
                e2e.wait_for_image(desk, areas[name], always[name], "the %s with Alt held" % name, args.artifacts)
        finally:
            desk.key_up("Alt_L")
        program.wait_for_line("mnemonics-visible False", mark)
        for name, area in areas.items():
            e2e.wait_for_image(desk, area, at_rest[name], name + " with Alt let go", args.artifacts)

    run(lambda x: x.settings_env(auto_mnemonics=True), alt_held_and_let_go)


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


def described(node):
    """What a reader learns of an accessible: its role, name, states and actions."""
    import a11y_tests
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    return {"role": node.getRoleName(), "name": node.name, "states": a11y_tests.states_of(node), "actions": actions}


def accessible_contract(args):
    """Readers see a glass button as a stock GtkButton beside it: the same role, its caption as
    the name (without the mnemonic mark), the same states at rest and with the keyboard focus,
    the same actions; the reader's click clicks it and runs its action as the stock one's
    does. A two-part glass button against a GtkMenuButton differs only as ACCESSIBLE_DIFFERENCES
    says."""
    import a11y_tests
    with e2e.XServer() as x, a11y_tests.AccessibilityBus(x), \
            scene(x, args, "contract", extra_env={"NO_AT_BRIDGE": None}) as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        areas = {name: area_of(program, name) for name in ("neutral", "stock", "glass", "stock_menu", "glass_menu")}
        program.wait_for_line("ready")
        desk.focus(desk.find_window("Glass scene"))
        reader = a11y_tests.Reader(program)
        frame = reader.frame("Glass scene")
        labels = {"stock": "Stock", "glass": "Glass", "stock_menu": "Menu", "glass_menu": "Menu"}

        def node_of(role):
            roles = {"stock": "push button", "glass": "push button", "stock_menu": "toggle button",
                     "glass_menu": "push button"}
            return e2e.wait_until(lambda: next((n for _, n in a11y_tests.walk(frame) if n.name == labels[role] and
                                                n.getRoleName() == roles[role]), None), 10,
                                  "an accessible %s named %r" % (roles[role], labels[role]))

        def focus(role):
            x0, y0, w, h = areas["neutral"]
            desk.move(x0 + w // 2, y0 + h // 2)
            desk.click()
            desk.move(*OUTSIDE)
            desk.key(*["Tab"] * (1 + ["stock", "glass", "stock_menu", "glass_menu"].index(role)))
            e2e.wait_until(lambda: "focused" in a11y_tests.states_of(node_of(role)), 5, role + " focused")

        for stock, glass in (("stock", "glass"), ("stock_menu", "glass_menu")):
            seen = {}
            for role in (stock, glass):
                at_rest = described(node_of(role))
                focus(role)
                seen[role] = dict(at_rest, focused=a11y_tests.states_of(node_of(role)))
                if seen[role]["name"] != labels[role]:
                    raise e2e.E2EError("%s is named %r, not %r" % (role, seen[role]["name"], labels[role]))
            differences = ACCESSIBLE_DIFFERENCES.get((stock, glass))
            for role, kind in ((stock, "stock"), (glass, "glass")):
                if differences:
                    allowed = differences[kind]
                    if (seen[role]["role"], seen[role]["actions"]) != (allowed["role"], allowed["actions"]):
                        raise e2e.E2EError("%s: %r" % (role, seen[role]))
                    for key in ("states", "focused"):
                        seen[role][key] = seen[role][key] - allowed["extra states"]
                    seen[role]["role"] = seen[role]["actions"] = None
            for key in ("role", "states", "focused", "actions"):
                if seen[stock][key] != seen[glass][key]:
                    raise e2e.E2EError("%s: the stock widget shows %r, the glass button %r"
                                       % (key, seen[stock][key], seen[glass][key]))
            if "focused" not in seen[glass]["focused"] or "focusable" not in seen[glass]["states"]:
                raise e2e.E2EError("%s's states: %r" % (glass, seen[glass]))

        # The reader's click: the same signals and action, in the same order.
        heard = {}
        for role in ("stock", "glass"):
            node = node_of(role)
            action = node.queryAction()
            mark = program.mark()
            action.doAction([action.getName(i) for i in range(action.nActions)].index("click"))
            program.wait_for_line(role + " action", mark)
            time.sleep(0.3)
            heard[role] = [line.split(" ", 1)[1] for line in program.since(mark) if line.split(" ", 1)[0] == role
                           and not line.startswith(role + " flags")]
        if heard["stock"] != heard["glass"]:
            raise e2e.E2EError("a reader's click: the stock button said %r, the glass button %r"
                               % (heard["stock"], heard["glass"]))


def accessible_form_view(args):
    """A form view is a container of its form's controls to readers, as a GtkBox of buttons is
    (a filler): its panel and the panel's button are its accessible children with their roles,
    names (the caption without the mnemonic mark) and extents where they show; the reader's
    click on the button is the control's click, and its focus there is GTK's (Space presses)."""
    import a11y_tests
    with e2e.XServer() as x, a11y_tests.AccessibilityBus(x), \
            scene(x, args, "formview", extra_env={"NO_AT_BRIDGE": None}) as program:
        vx, vy, vw, vh = area_of(program, "view")
        program.wait_for_line("ready")
        reader = a11y_tests.Reader(program)
        frame = reader.frame("Glass scene")
        view = e2e.wait_until(lambda: next((n for _, n in a11y_tests.walk(frame) if n.getRoleName() == "filler" and
                                            n.childCount > 0 and n.getChildAtIndex(0).getRoleName() == "panel"), None),
                              10, "the form view's accessible")
        shape = [(depth, node.getRoleName(), node.name) for depth, node in a11y_tests.walk(view)]
        if shape != [(0, "filler", ""), (1, "panel", ""), (2, "push button", "Shut")]:
            raise e2e.E2EError("the form view's accessibles: %r" % shape)
        button = view.getChildAtIndex(0).getChildAtIndex(0)
        import pyatspi
        extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # CloseButton lies at (80, 44), 80 x 30, in the form.
        if (extents.x, extents.y, extents.width, extents.height) != (vx + 80, vy + 44, 80, 30):
            raise e2e.E2EError("the button's extents are %r, the view is at (%d, %d)"
                               % ((extents.x, extents.y, extents.width, extents.height), vx, vy))
        if not {"enabled", "focusable", "showing", "visible"} <= a11y_tests.states_of(button):
            raise e2e.E2EError("the button's states: %r" % a11y_tests.states_of(button))
        action = button.queryAction()
        mark = program.mark()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("click"))
        program.wait_for_line("control-clicked CloseButton", mark)
        # A reader that moves the focus to the button moves GTK's there too: Space presses it.
        desk = e2e.Desktop(x)
        desk.focus(desk.find_window("Glass scene"))
        if not button.queryComponent().grabFocus():
            raise e2e.E2EError("the button did not take the focus")
        a11y_tests.wait_states(button, {"focused"}, set(), "the button focused by the reader")
        mark = program.mark()
        desk.key("space")
        program.wait_for_line("control-clicked CloseButton", mark)


CASES = {f.__name__: f for f in (contract, click, keys, pixels_plain, pixels_scale_two, pixels_panel, pixels_over_drawing,
                                 builder, form_view, form_view_watch, focus_chain, actions, glyphs, icon_scale_two,
                                 closing, accessible, rtl, mnemonics, dark_captions, refused_values, accessible_contract,
                                 accessible_form_view)}


def main():
    if any(arg.startswith("accessible") for arg in sys.argv[1:]):
        import a11y_tests
        return a11y_tests.run_on_private_bus(CASES, __doc__, add_arguments, SESSION_MARK)
    return e2e.run_case(CASES, description=__doc__, add_arguments=add_arguments, deadline_seconds=100)


if __name__ == "__main__":
    sys.exit(main())
