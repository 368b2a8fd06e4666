#!/usr/bin/env python3
"""A libadwaita application with the glass widgets in a GtkBuilder file, through GObject
introspection (the GTK 4 widgets' typelib is Glass 4.0).

    GI_TYPELIB_PATH=PREFIX/lib/MULTIARCH/girepository-1.0 LD_LIBRARY_PATH=PREFIX/lib/MULTIARCH \
      python3 glass_adw_example.py [--ui FILE]

(MULTIARCH is the multiarch folder such as x86_64-linux-gnu; neither is needed when the
library is installed in the system's prefix, as the packages install it.)

Each click on the glass button prints "clicked Funny"; the stock button closes the window.
With --check the program shows the window, clicks the glass button once itself, prints what
it found ("button WIDTH HEIGHT", "role ROLE", "clicked Funny") and quits.
"""
import argparse
import os
import sys

import gi

gi.require_version("Gtk", "4.0")
gi.require_version("Adw", "1")
gi.require_version("Glass", "4.0")
from gi.repository import Adw, GLib, Glass, Gtk  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


class ExampleApplication(Adw.Application):
    def __init__(self, ui, check):
        super().__init__(application_id="org.example.GlassAdw")
        self.ui = ui
        self.check = check
        self.clicks = 0

    def do_activate(self):
        # GtkBuilder finds the classes by their type names: the types are registered first.
        Glass.VistaPanel.__gtype__, Glass.Button.__gtype__
        builder = Gtk.Builder.new_from_file(self.ui)
        window = builder.get_object("window")
        window.set_application(self)
        funny = builder.get_object("funny")
        funny.connect("clicked", self.on_clicked)
        builder.get_object("close").connect("clicked", lambda button: window.close())
        window.present()
        if self.check:
            GLib.timeout_add(300, self.run_check, funny, window)

    def on_clicked(self, button):
        self.clicks += 1
        print("clicked", button.props.caption, flush=True)

    def run_check(self, funny, window):
        print("button", funny.get_width(), funny.get_height(), flush=True)
        print("role", funny.get_accessible_role().value_nick, flush=True)
        funny.emit("activate")
        if self.clicks != 1:
            print("error: activating the button clicked it %d times" % self.clicks, flush=True)
        window.close()
        return GLib.SOURCE_REMOVE


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui", default=os.path.join(HERE, "window.ui"), help="the window's GtkBuilder file")
    parser.add_argument("--check", action="store_true", help="click once, print what was found and quit")
    args = parser.parse_args()
    app = ExampleApplication(args.ui, args.check)
    status = app.run([sys.argv[0]])
    sys.exit(status if not args.check or app.clicks == 1 else 1)


if __name__ == "__main__":
    main()
