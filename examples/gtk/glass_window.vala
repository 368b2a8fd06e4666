// A GTK 3 program in Vala with the glass widgets, through the bindings glass-gtk-1.0.vapi that
// the library installs (vapigen makes them from the introspection data Glass-1.0):
//
//     valac --pkg glass-gtk-1.0 glass_window.vala -o glass_window
//
// Each click on the glass button counts on the label; with --check the program clicks the
// button once it shows, prints "clicked Funny" and quits, exiting 0 if the click counted.

int main (string[] args) {
    bool check = args.length > 1 && args[1] == "--check";
    Gtk.init (ref args);
    var window = new Gtk.Window () { title = "Glass in Vala" };
    window.destroy.connect (Gtk.main_quit);

    var panel = new Glass.VistaPanel () { style = Glass.GradientStyle.VGGLASS };
    var box = new Gtk.Box (Gtk.Orientation.VERTICAL, 8) { border_width = 16 };
    panel.add (box);
    var button = new Glass.Button ("Funny") { width = 119, height = 30, glossy = true, flat = false };
    var label = new Gtk.Label ("No clicks yet");
    int clicks = 0;
    button.clicked.connect (() => {
        clicks++;
        label.label = "%s: %d".printf (button.caption, clicks);
        print ("clicked %s\n", button.caption);
    });
    box.pack_start (button, false, false, 0);
    box.pack_start (label, false, false, 0);
    window.add (panel);
    window.show_all ();

    if (check) {
        Timeout.add (200, () => {
            button.clicked ();
            window.destroy ();
            return Source.REMOVE;
        });
    }
    Gtk.main ();
    return check && clicks != 1 ? 1 : 0;
}
