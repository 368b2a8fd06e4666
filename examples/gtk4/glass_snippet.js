// A glass button in a GTK 4 window from gjs, through the typelib Glass 4.0.
//
//     GI_TYPELIB_PATH=PREFIX/lib/MULTIARCH/girepository-1.0 LD_LIBRARY_PATH=PREFIX/lib/MULTIARCH \
//       gjs glass_snippet.js [--check]
//
// (MULTIARCH is the multiarch folder such as x86_64-linux-gnu; neither is needed when the
// library is installed in the system's prefix, as the packages install it.)
//
// With --check the snippet clicks the button once itself, prints "clicked Funny" and quits.
imports.gi.versions.Gtk = '4.0';
imports.gi.versions.Glass = '4.0';
const {GLib, Glass, Gtk} = imports.gi;

Gtk.init();
const loop = GLib.MainLoop.new(null, false);
const window = new Gtk.Window({title: 'Glass from gjs'});
const button = new Glass.Button({caption: 'Funny', width: 119, height: 30, glossy: true});
let clicks = 0;
button.connect('clicked', () => {
    clicks += 1;
    print(`clicked ${button.caption}`);
});
window.set_child(button);
window.connect('close-request', () => {
    loop.quit();
    return false;
});
window.present();
if (ARGV.includes('--check')) {
    GLib.timeout_add(GLib.PRIORITY_DEFAULT, 300, () => {
        button.emit('activate');
        window.close();
        return GLib.SOURCE_REMOVE;
    });
}
loop.run();
if (ARGV.includes('--check') && clicks !== 1)
    imports.system.exit(1);
