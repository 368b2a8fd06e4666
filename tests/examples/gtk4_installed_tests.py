#!/usr/bin/env python3
"""The GTK 4 widgets from an installed prefix, as a Python program loads them, under a private
Xvfb (GDK_BACKEND=x11, GSK_RENDERER=cairo) and a private accessibility bus: the typelib found
is the prefix's Glass 4.0 and includes Gtk 4.0; a glass button beside a stock button in a
window of colour #f0f0f0 is at rest within 3 levels of formrender's form of colour clBtnFace;
a glass button in a vista panel equals the panel-and-button form exactly; a real click emits
`clicked` once; a GtkBuilder string naming GlassVistaPanel and GlassButton loads; AT-SPI finds
its push button "Funny".

Usage: gtk4_installed_tests.py --prefix DIR --libdir DIR --typelibdir DIR --formrender PATH
                               --scene gtk4_installed_scene.py installed
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402
import a11y_tests  # noqa: E402

SESSION_MARK = "GLASS_GTK4_INSTALLED_SESSION"
OUTSIDE = (900, 800)
# GSK composes the button's coverage and colour over the window's: rounding may differ.
PLAIN_TOLERANCE = 3

PLAIN_FORM = """object Form1: TForm
  ClientWidth = 135
  ClientHeight = 46
  Color = clBtnFace
  object Button: TluGlassButton
    Left = 8
    Top = 8
    Width = 119
    Height = 30
    Caption = ''
    Flat = False
  end
end
"""

PANEL_FORM = """object SecondForm: TForm
  ClientWidth = 240
  ClientHeight = 120
  Color = clBtnFace
  object Background: TluVistaPanel
    Left = 0
    Top = 0
    Width = 240
    Height = 120
    Style = vgGlass
    Color1 = clWhite
    Color2 = $00F0D8B0
    Color3 = $00E0B070
    Color4 = $00C08040
    Frames = [frBottom]
    object CloseButton: TluGlassButton
      Left = 80
      Top = 44
      Width = 80
      Height = 30
      Caption = ''
      Color = clWhite
      ColorFrame = clGray
      Flat = False
      Glossy = True
    end
  end
end
"""


def add_arguments(parser):
    parser.add_argument("--prefix", required=True, help="the installed prefix")
    parser.add_argument("--libdir", required=True, help="its library folder, relative to the prefix")
    parser.add_argument("--typelibdir", required=True, help="its folder of typelibs, relative to the prefix")
    parser.add_argument("--formrender", required=True, help="the formrender program")
    parser.add_argument("--scene", required=True, help="tests/examples/gtk4_installed_scene.py")


def render(args, name, text):
    """formrender's picture of the form, inactive: the widgets at rest have no focus."""
    path = os.path.join(args.artifacts, name + ".form")
    with open(path, "w") as f:
        f.write(text)
    script = os.path.join(args.artifacts, name + ".script")
    with open(script, "w") as f:
        f.write("deactivate\n")
    return e2e.render_reference(args.formrender + " --form " + path + " --script " + script + " --out {png}",
                                args.artifacts, name)


def largest_difference(actual, expected):
    """The largest difference of one channel between two pictures of one size, and where."""
    if (actual.width, actual.height) != (expected.width, expected.height):
        raise e2e.E2EError("image sizes differ: %dx%d, expected %dx%d"
                           % (actual.width, actual.height, expected.width, expected.height))
    largest, where = 0, None
    for index, (a, e) in enumerate(zip(actual.rgb, expected.rgb)):
        if abs(a - e) > largest:
            largest, where = abs(a - e), ((index // 3) % actual.width, (index // 3) // actual.width)
    return largest, where


def wait_within(desk, area, expected, tolerance, what, artifacts, timeout=10):
    """Waits until the screen area is within `tolerance` levels of `expected`."""
    last = [None, None]

    def near():
        last[0] = desk.screenshot(area)
        last[1] = largest_difference(last[0], expected)
        return last[1][0] <= tolerance
    try:
        e2e.wait_until(near, timeout, what)
    except e2e.E2EError:
        base = os.path.join(artifacts, what.replace(" ", "_"))
        last[0].save_ppm(base + "_actual.ppm")
        expected.save_ppm(base + "_expected.ppm")
        raise e2e.E2EError("%s: a channel differs by %d at %s (at most %d); images in %s_*.ppm"
                           % (what, last[1][0], last[1][1], tolerance, base))


def installed(args):
    prefix = os.path.realpath(args.prefix)
    env = {"GI_TYPELIB_PATH": os.path.join(prefix, args.typelibdir),
           "LD_LIBRARY_PATH": os.path.join(prefix, args.libdir),
           "GSK_RENDERER": "cairo", "GDK_BACKEND": "x11",
           # GTK 4 uses its own theme (the e2e theme is GTK 3's); it reaches the bus by itself.
           "GTK_THEME": None, "NO_AT_BRIDGE": None}
    with e2e.XServer() as x, a11y_tests.AccessibilityBus(x), \
            e2e.Program(x, [sys.executable, args.scene], extra_env=env) as program:
        desk = e2e.Desktop(x)
        desk.move(*OUTSIDE)
        program.wait_for_line("ready", timeout=15)
        log = program.log()
        typelib = next((line.split(" ")[1:] for line in log if line.startswith("typelib ")), None)
        if not typelib or os.path.dirname(os.path.realpath(typelib[0])) != os.path.join(prefix, args.typelibdir) \
                or os.path.basename(typelib[0]) != "Glass-4.0.typelib" or "Gtk-4.0" not in typelib[1:]:
            raise e2e.E2EError("not the prefix's Glass 4.0 with Gtk 4.0: %r" % typelib)
        ox, oy, _, _ = desk.geometry(desk.find_window("Glass installed"))
        areas = {}
        for line in log:
            if line.startswith("area "):
                name, *place = line.split(" ")[1:]
                x0, y0, w, h = (int(v) for v in place)
                areas[name] = (ox + x0, oy + y0, w, h)
        if areas["glass"][2:] != (119, 30):
            raise e2e.E2EError("the glass button is %dx%d, not 119x30" % areas["glass"][2:])
        if areas["stock"][0] <= areas["glass"][0] + 119:
            raise e2e.E2EError("the stock button is not beside the glass button: %r" % areas)

        plain = render(args, "plain", PLAIN_FORM).crop(8, 8, 119, 30)
        wait_within(desk, areas["glass"], plain, PLAIN_TOLERANCE, "glass button at rest", args.artifacts)
        e2e.wait_for_image(desk, areas["panel"], render(args, "panel", PANEL_FORM), "panel and button",
                           args.artifacts)

        # A real click on the glass button emits clicked once.
        bx, by, bw, bh = areas["glass"]
        desk.move(bx + bw // 2, by + bh // 2)
        mark = program.mark()
        desk.click()
        program.wait_for_line("clicked glass", mark)
        time.sleep(0.5)
        if program.since(mark).count("clicked glass") != 1:
            raise e2e.E2EError("one click emitted: %r" % program.since(mark))
        desk.move(*OUTSIDE)

        # The builder's button to assistive technology: a push button named by its caption.
        reader = a11y_tests.Reader(program)

        def find():
            for _, node in a11y_tests.walk(reader.application()):
                if node.getRoleName() == "push button" and node.name == "Funny":
                    return node
            return None
        e2e.wait_until(find, 15, "a push button named 'Funny'")

def main():
    if os.environ.get(SESSION_MARK) != "1":
        env = dict(os.environ, **{SESSION_MARK: "1", e2e.PRIVATE_SESSION_MARK: "1"})
        return subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env).returncode
    return e2e.run_case({"installed": installed}, description=__doc__, add_arguments=add_arguments,
                        deadline_seconds=100)


if __name__ == "__main__":
    sys.exit(main())
