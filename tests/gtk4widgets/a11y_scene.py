#!/usr/bin/env python3
"""A GTK 4 window for the accessibility case: stock buttons (one insensitive) beside glass
buttons (one with a mnemonic and an action, one insensitive, one held down, one with a menu). Prints "ready" once shown and "clicked CAPTION" for
each click."""
import sys

import gi

gi.require_version("Gtk", "4.0")
gi.require_version("Glass", "4.0")
from gi.repository import Gio, GLib, Glass, Gtk  # noqa: E402


def main():
    app = Gtk.Application(application_id="org.glasscontrols.A11yScene", flags=Gio.ApplicationFlags.NON_UNIQUE)

    def activate(app):
        window = Gtk.ApplicationWindow(application=app, title="Glass scene")
        box = Gtk.Box(spacing=8)
        stock = Gtk.Button(label="Stock")
        stock.connect("clicked", lambda b: print("clicked Stock", flush=True))
        box.append(stock)
        box.append(Gtk.Button(label="Stock off", sensitive=False))
        menu = Gio.Menu()
        menu.append("Item", "app.item")
        funny = Gio.SimpleAction.new("funny", None)
        funny.connect("activate", lambda a, v: print("action funny", flush=True))
        app.add_action(funny)
        buttons = (("&Funny", {"action_name": "app.funny"}), ("Off", {"sensitive": False}), ("Held", {"down": True}),
                   ("Menu", {"menu_model": menu, "duo_style": True, "arrow": True}))
        for caption, options in buttons:
            button = Glass.Button(caption=caption, width=90, height=30, flat=False, **options)
            button.connect("clicked", lambda b: print("clicked", b.props.caption.replace("&", ""), flush=True))
            box.append(button)
        window.set_child(box)
        window.present()
        GLib.timeout_add(300, lambda: print("ready", flush=True) and False)

    app.connect("activate", activate)
    return app.run([sys.argv[0]])


if __name__ == "__main__":
    sys.exit(main())
