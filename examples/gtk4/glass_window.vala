// A libadwaita application in Vala with the glass widgets, through the bindings
// glass-gtk4-1.0.vapi that the library installs (vapigen makes them from the introspection
// data Glass-4.0):
//
//     valac --pkg libadwaita-1 --pkg glass-gtk4-1.0 glass_window.vala -o glass_window
//
// Each click on the glass button counts on the label; with --check the program clicks the
// button once it shows, prints "clicked Funny" and quits, exiting 0 if the click counted.

class GlassWindowApp : Adw.Application {
    public bool check;
    public int clicks;

    public GlassWindowApp () {
        Object (application_id: "org.example.GlassVala", flags: ApplicationFlags.NON_UNIQUE);
    }

    protected override void activate () {
        var window = new Adw.ApplicationWindow (this) { title = "Glass in Vala" };
        var panel = new Glass.VistaPanel () { style = Glass.GradientStyle.VGGLASS };
        var box = new Gtk.Box (Gtk.Orientation.VERTICAL, 8) {
            margin_start = 16, margin_end = 16, margin_top = 16, margin_bottom = 16
        };
        panel.child = box;
        var button = new Glass.Button ("Funny") { width = 119, height = 30, glossy = true, flat = false };
        var label = new Gtk.Label ("No clicks yet");
        button.clicked.connect (() => {
            clicks++;
            label.label = "%s: %d".printf (button.caption, clicks);
            print ("clicked %s\n", button.caption);
        });
        box.append (button);
        box.append (label);
        window.content = panel;
        window.present ();
        if (check) {
            Timeout.add (200, () => {
                button.clicked ();
                window.close ();
                return Source.REMOVE;
            });
        }
    }
}

int main (string[] args) {
    var app = new GlassWindowApp () { check = args.length > 1 && args[1] == "--check" };
    int status = app.run ({ args[0] });
    return app.check && app.clicks != 1 ? 1 : status;
}
