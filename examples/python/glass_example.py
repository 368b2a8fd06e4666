#!/usr/bin/env python3
"""A GTK window of one's own with a glass button in it, through GObject introspection.

    GI_TYPELIB_PATH=PREFIX/lib/MULTIARCH/girepository-1.0 LD_LIBRARY_PATH=PREFIX/lib/MULTIARCH \
        python3 glass_example.py

(MULTIARCH is the prefix's multiarch folder, such as x86_64-linux-gnu.)

The window holds a Gtk.Box with a Glass.Button captioned "Funny" beside a stock Gtk.Button.
Each click on the glass button prints "clicked Funny"; the stock button closes the window.
With --print-geometry the program prints "font DESCRIPTION" (the caption's font, the theme's)
and "button X Y WIDTH HEIGHT" (the glass button on the screen) once the window shows.
"""
import argparse
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Glass", "1.0")
from gi.repository import Glass, GLib, Gtk  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--print-geometry", action="store_true", help="print where the glass button is")
    args = parser.parse_args()

    window = Gtk.Window(title="Glass example")
    window.move(40, 40)
    window.connect("destroy", Gtk.main_quit)
    box = Gtk.Box(orientation=Gtk.Orientation.HORIZONTAL, spacing=8, border_width=8)
    window.add(box)

    funny = Glass.Button(caption="Funny", width=120, height=36)
    funny.props.glossy = True
    funny.props.flat = False
    funny.connect("clicked", lambda button: print("clicked", button.props.caption, flush=True))
    box.pack_start(funny, False, False, 0)

    close = Gtk.Button(label="Close")
    close.connect("clicked", lambda button: window.destroy())
    box.pack_start(close, False, False, 0)

    def report():
        origin = funny.get_window().get_origin()
        area = funny.get_allocation()
        print("font", funny.props.font, flush=True)
        print("button", origin.x + area.x, origin.y + area.y, area.width, area.height, flush=True)
        return GLib.SOURCE_REMOVE

    if args.print_geometry:
        window.connect("map-event", lambda *_: GLib.idle_add(report) and False)
    window.show_all()
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
