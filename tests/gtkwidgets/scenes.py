#!/usr/bin/env python3
"""GTK windows with the glass widgets for the widget tests, one scene a run.

    scenes.py actions|builder|closing|contract|default_panel|drawing|focus_chain|formview|glyphs|icon|mnemonics|panel|rtl|watch [--ui FILE] [--form FILE]

Each prints "font NAME DESCRIPTION" for its glass buttons and "area NAME X Y WIDTH HEIGHT"
(screen coordinates) for the widgets the tests look at once the window shows, then "ready"; clicks print "clicked CAPTION" or
"control-clicked NAME".
"""
import argparse
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
gi.require_version("Glass", "1.0")
from gi.repository import Gdk, GLib, Glass, Gtk  # noqa: E402


def rgba(colour_name):
    colour = Gdk.RGBA()
    colour.parse(colour_name)
    return colour


def report_clicks(button):
    button.connect("clicked", lambda b: print("clicked", b.props.caption, flush=True))


def panel_scene(window, args):
    # The panel and button of examples/second.form, as GTK widgets.
    panel = Glass.VistaPanel(width=240, height=120, style=Glass.GradientStyle.VGGLASS,
                             color1=rgba("#ffffff"), color2=rgba("#b0d8f0"), color3=rgba("#70b0e0"),
                             color4=rgba("#4080c0"), frames=Glass.Frames.FRBOTTOM)
    fixed = Gtk.Fixed()
    panel.add(fixed)
    button = Glass.Button(caption="&Close", width=80, height=30, color=rgba("#ffffff"),
                          color_frame=rgba("#808080"), flat=False, glossy=True)
    report_clicks(button)
    fixed.put(button, 80, 44)
    window.add(panel)
    return {"panel": panel, "button": button}


def default_panel_scene(window, args):
    # A vista panel as it comes, a glass button in it, and a form view of the form description
    # beside it.
    box = Gtk.Box(spacing=8, border_width=8)
    panel = Glass.VistaPanel(width=240, height=120)
    fixed = Gtk.Fixed()
    panel.add(fixed)
    button = Glass.Button(caption="&Close", width=80, height=30, color=rgba("#ffffff"),
                          color_frame=rgba("#808080"), flat=False, glossy=True)
    fixed.put(button, 80, 44)
    view = Glass.FormView()
    view.load_from_file(args.form)
    box.pack_start(panel, False, False, 0)
    box.pack_start(view, False, False, 0)
    window.add(box)
    return {"panel": panel, "button": button, "view": view}


def drawing_scene(window, args):
    # A glass button over a drawing area that paints one colour.
    overlay = Gtk.Overlay()
    area = Gtk.DrawingArea()
    area.set_size_request(200, 80)

    def paint(widget, cr):
        cr.set_source_rgb(0.2, 0.4, 0.8)
        cr.paint()
        return False

    area.connect("draw", paint)
    overlay.add(area)
    button = Glass.Button(caption="Over", width=120, height=36, glossy=True, flat=False,
                          halign=Gtk.Align.START, valign=Gtk.Align.START, margin_start=20, margin_top=20)
    report_clicks(button)
    overlay.add_overlay(button)
    window.add(overlay)
    return {"area": area, "button": button}


def builder_scene(window, args):
    # GtkBuilder finds the classes by their type names: the types are registered first.
    Glass.VistaPanel.__gtype__, Glass.Button.__gtype__
    builder = Gtk.Builder()
    builder.add_from_file(args.ui)
    panel = builder.get_object("panel")
    button = builder.get_object("button")
    report_clicks(button)
    for name in ("caption", "glossy", "glossy-level", "shadow-style", "color-frame", "width", "height", "font"):
        value = button.get_property(name)
        if isinstance(value, Gdk.RGBA):
            value = value.to_string()
        elif hasattr(value, "value_nick"):
            value = value.value_nick
        print("property button", name, value, flush=True)
    for name in ("style", "frames", "opacity"):
        value = panel.get_property(name)
        print("property panel", name, getattr(value, "value_nicks", None) or getattr(value, "value_nick", value),
              flush=True)
    builder.get_object("window").remove(panel)
    window.add(panel)
    return {"panel": panel, "button": button}


def formview_scene(window, args):
    # A view that never loads a description is an empty form, asked for its size and gone.
    empty = Glass.FormView()
    empty.show()
    print("empty view", empty.get_preferred_width()[1], empty.get_preferred_height()[1], flush=True)
    del empty
    # Away from the window's corner: what readers are told of its controls is placed by the view.
    view = Glass.FormView(margin_start=12, margin_top=12)
    view.load_from_file(args.form)
    view.connect("control-clicked", lambda v, name: print("control-clicked", name, flush=True))
    print("property CloseButton Caption", view.get_control_property("CloseButton", "Caption"), flush=True)
    view.set_control_property("CloseButton", "Caption", "&Shut")
    print("property CloseButton Caption", view.get_control_property("CloseButton", "Caption"), flush=True)
    for control, name, value in (("CloseButton", "Glossy", "maybe"), ("Nothing", "Caption", "x")):
        try:
            view.set_control_property(control, name, value)
        except GLib.Error as error:
            print("error", error.message, flush=True)
    # Descriptions the view refuses, keeping its form: errors located as the reader's.
    for text in ("object Lone: TluGlassButton\nend\n", "object F: TForm\n  Width = \nend\n"):
        try:
            view.load_from_string(text)
        except GLib.Error as error:
            print("error", error.message, flush=True)
    # A stock button beside it holds the keyboard focus.
    box = Gtk.Box(spacing=8)
    elsewhere = Gtk.Button(label="Elsewhere")
    box.pack_start(view, False, False, 0)
    box.pack_start(elsewhere, False, False, 0)
    window.add(box)
    GLib.idle_add(lambda: elsewhere.grab_focus() and False)
    return {"view": view}


def watch_scene(window, args):
    # The form of the file, shown again after each save of it.
    view = Glass.FormView()
    view.load_from_file(args.form)
    view.props.watch = True
    print("watch", view.props.watch, flush=True)
    window.add(view)
    return {"view": view}


def actions_scene(window, args):
    # Two buttons driving actions of a group on the window: one with a target, one whose
    # action is disabled (its button turns insensitive), and a menu model on the first.
    from gi.repository import Gio
    group = Gio.SimpleActionGroup()
    say = Gio.SimpleAction.new("say", GLib.VariantType.new("s"))
    say.connect("activate", lambda action, value: print("action say", value.get_string(), flush=True))
    group.add_action(say)
    off = Gio.SimpleAction.new("off", None)
    off.set_enabled(False)
    group.add_action(off)
    for name in ("first", "second"):
        item = Gio.SimpleAction.new(name, None)
        item.connect("activate", lambda action, value: print("action", action.get_name(), flush=True))
        group.add_action(item)
    window.insert_action_group("demo", group)
    menu = Gio.Menu()
    menu.append("First", "demo.first")
    menu.append("Second", "demo.second")
    box = Gtk.Box(spacing=8, border_width=8)
    talk = Glass.Button(caption="Talk", width=100, height=30, duo_style=True, arrow=True, flat=False,
                        action_name="demo.say", action_target=GLib.Variant("s", "hello"), menu_model=menu)
    silent = Glass.Button(caption="Silent", width=100, height=30, action_name="demo.off")
    box.pack_start(talk, False, False, 0)
    box.pack_start(silent, False, False, 0)
    window.add(box)
    GLib.idle_add(lambda: print("sensitive", talk.get_sensitive(), silent.get_sensitive(), flush=True) and False)
    return {"talk": talk, "silent": silent}


def closing_scene(window, args):
    # Handlers that take their own widget away: a form view that loads another form from its
    # control's click, a glass button whose click destroys the window.
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=8, border_width=8)
    view = Glass.FormView()
    view.load_from_file(args.form)

    def reload(v, name):
        v.load_from_file(args.form)
        print("reloaded", name, flush=True)

    view.connect("control-clicked", reload)
    button = Glass.Button(caption="Quit", width=80, height=30)

    def quit(b):
        window.destroy()
        print("closed", flush=True)

    button.connect("clicked", quit)
    box.pack_start(view, False, False, 0)
    box.pack_start(button, False, False, 0)
    window.add(box)
    return {"view": view, "button": button}


def glyphs_scene(window, args):
    # A glass button with a strip of two glyphs, pure red and pure blue, showing the second;
    # a click shows the first.
    from gi.repository import GdkPixbuf
    strip = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, True, 8, 32, 16)
    strip.fill(0xFF0000FF)
    strip.new_subpixbuf(16, 0, 16, 16).fill(0x0000FFFF)
    button = Glass.Button(caption="Glyph", width=100, height=40, glyph_pos=Glass.GlyphPos.GPLEFT, image_index=1)
    button.set_glyphs(strip, 16)
    button.connect("clicked", lambda b: b.set_property("image-index", 0) or print("clicked Glyph", flush=True))
    box = Gtk.Box(border_width=8)
    box.pack_start(button, False, False, 0)
    window.add(box)
    return {"button": button}


def contract_scene(window, args):
    # A stock GtkButton beside a glass button, a GtkMenuButton beside a two-part glass button:
    # each logs its state flags (PRELIGHT, ACTIVE, FOCUSED) as they change, its clicks, its
    # action and a menu shown, under its role's name, so that the test compares the two.
    from gi.repository import Gio
    group = Gio.SimpleActionGroup()
    for role in ("stock", "glass"):
        action = Gio.SimpleAction.new("go_" + role, None)
        action.connect("activate", lambda a, v, role=role: print(role, "action", flush=True))
        group.add_action(action)
    window.insert_action_group("contract", group)
    menu = Gio.Menu()
    menu.append("Item", "contract.item")
    box = Gtk.Box(spacing=8, border_width=8)
    neutral = Gtk.Button(label="Neutral")
    box.pack_start(neutral, False, False, 0)
    stock = Gtk.Button(label="Stock", action_name="contract.go_stock")
    glass = Glass.Button(caption="Glass", width=80, height=30, flat=False, action_name="contract.go_glass")
    stock_menu = Gtk.MenuButton(label="Menu", menu_model=menu, use_popover=False)
    glass_menu = Glass.Button(caption="Menu", width=80, height=30, flat=False, duo_style=True, arrow=True,
                              menu_model=menu)
    watched = (("stock", stock), ("glass", glass), ("stock_menu", stock_menu), ("glass_menu", glass_menu))
    wanted = (("PRELIGHT", Gtk.StateFlags.PRELIGHT), ("ACTIVE", Gtk.StateFlags.ACTIVE),
              ("FOCUSED", Gtk.StateFlags.FOCUSED))

    def flags_of(widget):
        flags = widget.get_state_flags()
        return ",".join(name for name, flag in wanted if flags & flag) or "-"

    for role, widget in watched:
        last = [flags_of(widget)]

        def changed(w, previous, role=role, last=last):
            now = flags_of(w)
            if now != last[0]:
                last[0] = now
                print(role, "flags", now, flush=True)
        widget.connect("state-flags-changed", changed)
        if role in ("stock", "glass"):
            widget.connect("clicked", lambda w, role=role: print(role, "clicked", flush=True))
        box.pack_start(widget, False, False, 0)
    glass_menu.connect("clicked", lambda w: print("glass_menu clicked", flush=True))
    names = dict((widget, role) for role, widget in watched + (("neutral", neutral),))
    window.connect("set-focus", lambda w, focus: print("focus", names.get(focus, focus), flush=True))
    window.add(box)
    return dict(watched, neutral=neutral)


def icon_scene(window, args):
    # A glass button whose glyph is a themed icon: a 16-pixel pure red square, found in a
    # folder of the icon theme's search path made for the run.
    import atexit
    import shutil
    import tempfile
    from gi.repository import GdkPixbuf
    folder = tempfile.mkdtemp(prefix="glass-icons-")
    atexit.register(shutil.rmtree, folder, True)
    square = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, True, 8, 16, 16)
    square.fill(0xFF0000FF)
    square.savev(folder + "/glass-test-square.png", "png", [], [])
    Gtk.IconTheme.get_default().append_search_path(folder)
    button = Glass.Button(caption="Icon", width=100, height=40, glyph_pos=Glass.GlyphPos.GPLEFT,
                          icon_name="glass-test-square")
    box = Gtk.Box(border_width=8)
    box.pack_start(button, False, False, 0)
    window.add(box)
    return {"button": button}


def rtl_scene(window, args):
    # Right to left: a two-part glass button with a menu in the window while the default
    # direction is left to right (it follows GTK's change of it), then a glass button with a
    # pure red glyph on the left made once the default direction is right to left.
    from gi.repository import Gio
    group = Gio.SimpleActionGroup()
    item = Gio.SimpleAction.new("item", None)
    item.connect("activate", lambda a, v: print("action item", flush=True))
    group.add_action(item)
    window.insert_action_group("rtl", group)
    menu = Gio.Menu()
    menu.append("Item", "rtl.item")
    box = Gtk.Box(spacing=8, border_width=8)
    split = Glass.Button(caption="Split", width=100, height=30, flat=False, duo_style=True, menu_model=menu)
    split.connect("clicked", lambda b: print("clicked Split", flush=True))
    box.pack_start(split, False, False, 0)
    window.add(box)
    Gtk.Widget.set_default_direction(Gtk.TextDirection.RTL)
    from gi.repository import GdkPixbuf
    square = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, True, 8, 16, 16)
    square.fill(0xFF0000FF)
    glyph = Glass.Button(caption="", width=100, height=30, glyph_pos=Glass.GlyphPos.GPLEFT, image_index=0)
    glyph.set_glyphs(square, 16)
    box.pack_start(glyph, False, False, 0)
    return {"split": split, "glyph": glyph}


def focus_chain_scene(window, args):
    # Two rows, each a stock button before and after: a GtkBox of stock buttons standing for a
    # form's controls, and a form view of the form description. Focus changes and clicks print
    # "focus ROW NAME" and "clicked ROW NAME".
    rows = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=8, border_width=8)
    shown = {}
    for row in ("stock", "glass"):
        line = Gtk.Box(spacing=8)
        before, after = Gtk.Button(label="Before"), Gtk.Button(label="After")
        if row == "stock":
            inner = Gtk.Box(spacing=4)
            close = Gtk.Button(label="CloseButton")
            close.connect("clicked", lambda b: print("clicked stock CloseButton", flush=True))
            inner.pack_start(close, False, False, 0)
            names = {before: "Before", after: "After", close: "CloseButton"}
        else:
            inner = Glass.FormView()
            inner.load_from_file(args.form)
            inner.connect("control-clicked", lambda v, name: print("clicked glass", name, flush=True))
            names = {before: "Before", after: "After", inner: "view"}
        for widget in (before, inner, after):
            line.pack_start(widget, False, False, 0)
        rows.pack_start(line, False, False, 0)
        shown[row + "_before"] = before

        def focused(widget, event, row=row, names=names):
            print("focus", row, names[widget], flush=True)
            return False
        for widget in names:
            widget.connect("focus-in-event", focused)
    window.add(rows)
    return shown


def mnemonics_scene(window, args):
    # A stock button, a glass button and a form view with mnemonics, and a button that holds
    # the focus: with gtk-auto-mnemonics their underlines show only while Alt is held.
    box = Gtk.Box(spacing=8, border_width=8)
    neutral = Gtk.Button(label="Neutral")
    stock = Gtk.Button(label="_Stock", use_underline=True)
    glass = Glass.Button(caption="&Glass", width=80, height=30, flat=False)
    view = Glass.FormView()
    view.load_from_file(args.form)
    for widget in (neutral, stock, glass, view):
        box.pack_start(widget, False, False, 0)
    window.add(box)
    window.connect("notify::mnemonics-visible",
                   lambda w, _: print("mnemonics-visible", w.get_mnemonics_visible(), flush=True))
    GLib.idle_add(lambda: neutral.grab_focus() and False)
    return {"neutral": neutral, "stock": stock, "glass": glass, "view": view}


SCENES = {"mnemonics": mnemonics_scene, "default_panel": default_panel_scene, "focus_chain": focus_chain_scene, "icon": icon_scene, "contract": contract_scene,
          "actions": actions_scene, "glyphs": glyphs_scene, "closing": closing_scene, "panel": panel_scene,
          "drawing": drawing_scene, "builder": builder_scene, "formview": formview_scene,
          "watch": watch_scene, "rtl": rtl_scene}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scene", choices=sorted(SCENES))
    parser.add_argument("--ui", help="the GtkBuilder file of the builder scene")
    parser.add_argument("--form", help="the form description of the formview scene")
    args = parser.parse_args()
    window = Gtk.Window(title="Glass scene")
    window.move(60, 60)
    window.connect("destroy", Gtk.main_quit)
    shown = SCENES[args.scene](window, args)

    def report():
        for name, widget in shown.items():
            if isinstance(widget, Glass.Button):
                print("font", name, widget.props.font, flush=True)
            origin = widget.get_window().get_origin()
            area = widget.get_allocation()
            print("area", name, origin.x + area.x, origin.y + area.y, area.width, area.height, flush=True)
        print("ready", flush=True)
        return GLib.SOURCE_REMOVE

    window.connect("map-event", lambda *_: GLib.timeout_add(200, report) and False)
    window.show_all()
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
