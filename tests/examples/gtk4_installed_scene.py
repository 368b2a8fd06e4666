#!/usr/bin/env python3
"""A GTK 4 program of the glass widgets as a user's program loads them: the typelib Glass 4.0
from GI_TYPELIB_PATH, the library from LD_LIBRARY_PATH. One undecorated window of colour
#f0f0f0 at the screen's top-left holds a glass button (caption empty, flat false, 119 x 30)
beside a stock button, a glass button in a vista panel, and a panel and button from a
GtkBuilder string (the button "Funny").

It prints the typelib it loaded and what that typelib includes ("typelib PATH DEP..."), each
widget's place in the window ("area NAME X Y W H"), "ready" once nothing has the focus, and
"clicked NAME" for each click.
"""
import sys

import gi

gi.require_version("Gtk", "4.0")
gi.require_version("Glass", "4.0")
gi.require_version("GIRepository", "2.0")
from gi.repository import Gdk, GIRepository, GLib, Glass, Gtk  # noqa: E402

BUILDER = """<interface>
  <object class="GlassVistaPanel" id="built_panel">
    <property name="width">200</property>
    <property name="height">60</property>
    <property name="style">vgSimple</property>
    <property name="child">
      <object class="GlassButton" id="funny">
        <property name="caption">Funny</property>
        <property name="width">119</property>
        <property name="height">30</property>
        <property name="halign">center</property>
        <property name="valign">center</property>
      </object>
    </property>
  </object>
</interface>
"""


def rgba(text):
    colour = Gdk.RGBA()
    colour.parse(text)
    return colour


def say(*words):
    print(*words, flush=True)


def margins(widget, pixels):
    for side in ("start", "end", "top", "bottom"):
        getattr(widget, "set_margin_" + side)(pixels)
    return widget


def panel_with_button():
    """The panel-and-button form of the pixel test: a glass panel 240 x 120, a button at 80, 44."""
    panel = Glass.VistaPanel(width=240, height=120, style=Glass.GradientStyle.VGGLASS, color1=rgba("#ffffff"),
                             color2=rgba("#b0d8f0"), color3=rgba("#70b0e0"), color4=rgba("#4080c0"),
                             frames=Glass.Frames.FRBOTTOM)
    fixed = Gtk.Fixed()
    inner = Glass.Button(caption="", width=80, height=30, color=rgba("#ffffff"), color_frame=rgba("#808080"),
                         flat=False, glossy=True)
    fixed.put(inner, 80, 44)
    panel.set_child(fixed)
    return panel, inner


def main():
    repository = GIRepository.Repository.get_default()
    say("typelib", repository.get_typelib_path("Glass"), *repository.get_immediate_dependencies("Glass"))

    provider = Gtk.CssProvider()
    provider.load_from_data(b"window.glass-scene { background: #f0f0f0; }")
    Gtk.StyleContext.add_provider_for_display(Gdk.Display.get_default(), provider,
                                              Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    window = Gtk.Window(title="Glass installed", decorated=False)
    window.add_css_class("glass-scene")
    column = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=8)
    row = Gtk.Box(orientation=Gtk.Orientation.HORIZONTAL, spacing=8)
    glass = margins(Glass.Button(caption="", flat=False, width=119, height=30), 8)
    stock = Gtk.Button(label="Stock", valign=Gtk.Align.CENTER)
    row.append(glass)
    row.append(stock)
    column.append(row)
    panel, inner = panel_with_button()
    column.append(panel)
    # GtkBuilder finds the classes by their type names: the types are registered first.
    Glass.VistaPanel.__gtype__, Glass.Button.__gtype__
    builder = Gtk.Builder.new_from_string(BUILDER, -1)
    built_panel, funny = builder.get_object("built_panel"), builder.get_object("funny")
    column.append(built_panel)
    window.set_child(column)

    for name, button in (("glass", glass), ("inner", inner), ("funny", funny)):
        button.connect("clicked", lambda _, name=name: say("clicked", name))
    stock.connect("clicked", lambda _: say("clicked stock"))
    window.connect("close-request", lambda _: loop.quit() or False)

    def report():
        if not glass.get_mapped() or glass.get_width() == 0:
            return GLib.SOURCE_CONTINUE
        # At rest nothing holds the focus, as in formrender's inactive forms.
        window.set_focus(None)
        for name, widget in (("glass", glass), ("stock", stock), ("panel", panel), ("inner", inner),
                             ("built_panel", built_panel), ("funny", funny)):
            ok, bounds = widget.compute_bounds(window)
            if not ok:
                say("error: no bounds of", name)
            say("area", name, int(bounds.origin.x), int(bounds.origin.y), int(bounds.size.width),
                int(bounds.size.height))
        say("ready")
        return GLib.SOURCE_REMOVE

    loop = GLib.MainLoop()
    window.present()
    GLib.timeout_add(100, report)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
