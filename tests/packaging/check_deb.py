#!/usr/bin/env python3
"""Makes the Debian package of a build with CPack and checks what it holds: the programs, the
libraries with their CMake and pkg-config files, the public headers (and none of the internal
ones), the desktop files, the manual pages, and dependencies on the shared libraries the
programs use.

Usage: check_deb.py BUILD_DIR OUTPUT_DIR [introspection]   (introspection: the GTK widgets' typelib is expected)
"""
import glob
import os
import shutil
import subprocess
import sys

EXPECTED = [
    "usr/bin/glassdemo",
    "usr/bin/formrender",
    "usr/lib/cmake/GlassControls/GlassControlsConfig.cmake",
    "usr/lib/cmake/GlassControls/GlassControlsConfigVersion.cmake",
    "usr/lib/pkgconfig/glasscontrols.pc",
    "usr/lib/pkgconfig/glasscontrols-gtk.pc",
    "usr/include/glasscontrols/GlassVersion.h",
    "usr/include/glasscontrols/controls/glassbutton/luGlassButton.h",
    "usr/include/glasscontrols/controls/vistapanel/luVistaPanel.h",
    "usr/include/glasscontrols/host/window/Application.h",
    "usr/include/glasscontrols/backends/headless/HeadlessDisplay.h",
    "usr/include/glasscontrols/backends/gtk/GtkDisplay.h",
    "usr/share/applications/io.github.glasscontrols.GlassDemo.desktop",
    "usr/share/metainfo/io.github.glasscontrols.GlassDemo.metainfo.xml",
    "usr/share/icons/hicolor/256x256/apps/io.github.glasscontrols.GlassDemo.png",
    "usr/share/icons/hicolor/scalable/apps/io.github.glasscontrols.GlassDemo.svg",
    "usr/share/man/man1/glassdemo.1",
    "usr/share/man/man1/formrender.1",
    "usr/share/doc/glasscontrols/LICENSE",
    "usr/include/glass-gtk-1.0/glass-gtk.h",
    "usr/lib/pkgconfig/glass-gtk-1.0.pc",
    "usr/share/glade/catalogs/glass-gtk.xml",
]
NOT_EXPECTED = ["app/", "tools/", "tests/", "PangoHandles.h", "GtkHandles.h", "artworkgen", "bench"]
DEPENDS = ["libgtk-3-0", "libpango-1.0-0", "libpng16-16", "libjpeg62-turbo"]


def main(argv):
    build, output = argv[1], argv[2]
    shutil.rmtree(output, ignore_errors=True)
    subprocess.run(["cpack", "-G", "DEB", "-B", output], cwd=build, check=True, stdout=subprocess.DEVNULL)
    packages = glob.glob(os.path.join(output, "glasscontrols_*.deb"))
    if len(packages) != 1:
        print("expected one glasscontrols_*.deb in %s, found %r" % (output, packages))
        return 1
    listing = subprocess.run(["dpkg-deb", "--contents", packages[0]], check=True, capture_output=True, text=True).stdout
    paths = {line.split()[-1].lstrip("./") for line in listing.splitlines() if line.strip()}
    depends = subprocess.run(["dpkg-deb", "--field", packages[0], "Depends"], check=True, capture_output=True,
                             text=True).stdout
    problems = ["missing %s" % path for path in EXPECTED if path not in paths]
    problems += ["holds %s" % path for path in sorted(paths) for word in NOT_EXPECTED if word in path]
    problems += ["does not depend on %s (Depends: %s)" % (name, depends.strip()) for name in DEPENDS
                 if name not in depends]
    if "introspection" in argv[3:]:
        if "usr/share/gir-1.0/Glass-1.0.gir" not in paths:
            problems.append("missing usr/share/gir-1.0/Glass-1.0.gir")
        if not any(path.endswith("/girepository-1.0/Glass-1.0.typelib") for path in paths):
            problems.append("no Glass-1.0.typelib")
    if not any(path.startswith("usr/lib/libglass-controls.") for path in paths):
        problems.append("no libglass-controls library")
    for message in problems:
        print(os.path.basename(packages[0]) + ": " + message)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
