#!/usr/bin/env python3
"""Makes the Debian packages of a build with CPack and checks them: the split (a runtime
package per shared library named after its SONAME, the -dev package, the programs, the
documents), what each holds and leaves to the others, their dependencies, the copyright file
and changelog every package carries; lintian's verdict where it is installed; and, with
--consumer, that the packages unpacked into a scratch root (dpkg -x) serve a program built
with find_package and with pkg-config, the GTK widgets' C and Vala examples and the GTK 4
Python example, and run their own formrender.

Usage: check_deb.py BUILD_DIR OUTPUT_DIR LIBDIR [--soversion N] [--lintian PATH] [--gtk-widgets] [--introspection]
                    [--gtk4-widgets] [--gtk4-introspection] [--consumer SOURCE_DIR DRIVER]
  --gtk-widgets: the GTK 3 widgets' files are expected; --introspection: their typelib and Vala
  bindings too; --gtk4-widgets and --gtk4-introspection: the same of the GTK 4 widgets.
"""
import argparse
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys

# The libraries' SOVERSION, the project's major version (--soversion).
SOVERSION = "1"
DEV = "libglasscontrols-dev"
INTROSPECTION = "gir1.2-glass-1.0"
INTROSPECTION_GTK4 = "gir1.2-glass-4.0"
PROGRAMS = "glasscontrols"
DOC = "glasscontrols-doc"

# Paths relative to the root; {lib} is the multiarch library folder.
HOLDS = {
    DEV: [
        "{lib}/cmake/GlassControls/GlassControlsConfig.cmake",
        "{lib}/cmake/GlassControls/GlassControlsConfigVersion.cmake",
        "{lib}/pkgconfig/glasscontrols.pc",
        "{lib}/pkgconfig/glasscontrols-gtk.pc",
        "usr/include/glasscontrols/GlassVersion.h",
        "usr/include/glasscontrols/controls/glassbutton/luGlassButton.h",
        "usr/include/glasscontrols/controls/vistapanel/luVistaPanel.h",
        "usr/include/glasscontrols/host/window/Application.h",
        "usr/include/glasscontrols/backends/headless/HeadlessDisplay.h",
        "usr/include/glasscontrols/backends/gtk/GtkDisplay.h",
    ],
    PROGRAMS: [
        "usr/bin/glassdemo",
        "usr/bin/formrender",
        "usr/share/applications/io.github.glasscontrols.GlassDemo.desktop",
        "usr/share/metainfo/io.github.glasscontrols.GlassDemo.metainfo.xml",
        "usr/share/icons/hicolor/256x256/apps/io.github.glasscontrols.GlassDemo.png",
        "usr/share/icons/hicolor/scalable/apps/io.github.glasscontrols.GlassDemo.svg",
        "usr/share/man/man1/glassdemo.1.gz",
        "usr/share/man/man1/formrender.1.gz",
    ],
    DOC: [
        "usr/share/doc/glasscontrols/docs/using.md",
        "usr/share/doc/glasscontrols/docs/reference.md",
        "usr/share/doc/glasscontrols/docs/form-syntax.md",
        "usr/share/doc/glasscontrols/examples/main.cpp",
    ],
}
GTK_WIDGETS_DEV = [
    "usr/include/glass-gtk-1.0/glass-gtk.h",
    "usr/include/glass-gtk-1.0/glass-form-view.h",
    "usr/include/glass-gtk-1.0/glass-error.h",
    "{lib}/pkgconfig/glass-gtk-1.0.pc",
    "usr/share/glade/catalogs/glass-gtk.xml",
]
# The widgets' examples go with the guides.
GTK_WIDGETS_DOC = ["usr/share/doc/glasscontrols/examples/gtk/glass_window.c",
                   "usr/share/doc/glasscontrols/examples/gtk/glass_window.vala",
                   "usr/share/doc/glasscontrols/examples/python/glass_example.py"]
GTK4_WIDGETS_DOC = ["usr/share/doc/glasscontrols/docs/gtk4.md",
                    "usr/share/doc/glasscontrols/examples/gtk4/glass_window.c",
                    "usr/share/doc/glasscontrols/examples/gtk4/glass_window.vala",
                    "usr/share/doc/glasscontrols/examples/gtk4/glass_adw_example.py",
                    "usr/share/doc/glasscontrols/examples/gtk4/window.ui"]
GTK4_WIDGETS_DEV = [
    "usr/include/glass-gtk4-1.0/glass-gtk4.h",
    "usr/include/glass-gtk4-1.0/glass-gtk4-enums.h",
    "usr/include/glass-gtk4-1.0/glass-form-view.h",
    "{lib}/pkgconfig/glass-gtk4-1.0.pc",
]
# What each typelib package holds and the -dev package holds beside it: the .gir and the Vala
# bindings, named after the widgets' pkg-config file.
TYPELIBS = {
    INTROSPECTION: ("Glass-1.0", "glass-gtk-1.0", "gir1.2-gtk-3.0", "libglass-gtkwidgets"),
    INTROSPECTION_GTK4: ("Glass-4.0", "glass-gtk4-1.0", "gir1.2-gtk-4.0", "libglass-gtk4widgets"),
}
NEVER = ["/app/", "tools/", "tests/", "PangoHandles.h", "GtkHandles.h", "artworkgen", "bench", "Unit1"]
PROGRAM_DEPENDS = ["libglib2.0-0"]
DEV_DEPENDS = ["libpango1.0-dev", "libcairo2-dev", "libpng-dev", "libjpeg62-turbo-dev", "libgtk-3-dev"]


def field(package, name):
    return subprocess.run(["dpkg-deb", "--field", package, name], check=True, capture_output=True,
                          text=True).stdout.strip()


def contents(package):
    listing = subprocess.run(["dpkg-deb", "--contents", package], check=True, capture_output=True,
                             text=True).stdout
    paths = set()
    for line in listing.splitlines():
        name = line.split(None, 5)[-1].split(" -> ")[0]
        paths.add(name.lstrip("./").rstrip("/"))
    return paths


def check_split(packages, libdir, shared, widgets, typelibs):
    """Yields what is wrong with the set of packages and their contents; widgets: the runtime
    packages of widget libraries expected with their -dev and documentation files, typelibs: the
    typelib packages expected."""
    names = {field(path, "Package"): path for path in packages}
    runtime = sorted(name for name in names if name not in (DEV, PROGRAMS, DOC) and name not in TYPELIBS)
    holds = {name: list(paths) for name, paths in HOLDS.items()}
    for library, (dev_files, doc_files) in widgets.items():
        holds[DEV] += dev_files
        holds[DOC] += doc_files
        if f"{library}{SOVERSION}" not in names:  # shared in every configuration
            yield f"no runtime package {library}{SOVERSION}"
    for typelib in typelibs:
        namespace, pkg, gtk, library = TYPELIBS[typelib]
        holds[DEV] += ["usr/share/gir-1.0/%s.gir" % namespace, "usr/share/vala/vapi/%s.vapi" % pkg,
                       "usr/share/vala/vapi/%s.deps" % pkg]
        holds[typelib] = ["{lib}/girepository-1.0/%s.typelib" % namespace]
        if typelib not in names:
            yield "no package %s" % typelib
            continue
        depends = field(names[typelib], "Depends")
        for dependency in (gtk, "%s%s (= %s)" % (library, SOVERSION, field(names[typelib], "Version"))):
            if dependency not in depends:
                yield "%s: does not depend on %s (Depends: %s)" % (typelib, dependency, depends)
    for name in (DEV, PROGRAMS, DOC):
        if name not in names:
            yield "no package %s (made: %s)" % (name, ", ".join(sorted(names)))
    if shared and f"libglass-controls{SOVERSION}" not in runtime:
        yield "no runtime package libglass-controls%s (made: %s)" % (SOVERSION, ", ".join(sorted(names)))
    if not shared and f"libglass-controls{SOVERSION}" in runtime:
        yield "runtime packages from static libraries: %s" % ", ".join(runtime)
    for name, path in sorted(names.items()):
        paths = contents(path)
        for expected in holds.get(name, []):
            if expected.format(lib=libdir) not in paths:
                yield "%s: missing %s" % (name, expected.format(lib=libdir))
        for held in sorted(paths):
            if any(word in held for word in NEVER):
                yield "%s: holds %s" % (name, held)
        for own in ("copyright", "changelog.gz"):
            if "usr/share/doc/%s/%s" % (name, own) not in paths:
                yield "%s: no usr/share/doc/%s/%s" % (name, name, own)
        libraries = [p for p in paths if re.search(r"/lib[^/]*\.so\.\d+\.\d+\.\d+$", p)]
        # The unversioned links beside the libraries (plugins in folders below are not links).
        links = [p for p in paths if p.endswith(".so") and os.path.dirname(p) == libdir]
        if name in runtime:
            # The package is named after the one library it holds, by its SONAME.
            if len(libraries) != 1:
                yield "%s: holds %d libraries, not one: %s" % (name, len(libraries), libraries)
            else:
                stem = re.match(r".*/(lib[^/]*)\.so\.(\d+)\.", libraries[0])
                soname_package = stem.group(1) + ("-" if stem.group(1)[-1].isdigit() else "") + stem.group(2)
                if soname_package != name:
                    yield "%s: holds %s, whose package would be %s" % (name, libraries[0], soname_package)
            if links:
                yield "%s: holds the development links %s" % (name, links)
            if field(path, "Section") != "libs":
                yield "%s: section %s, not libs" % (name, field(path, "Section"))
        elif libraries:
            yield "%s: holds shared libraries %s" % (name, libraries)
        if name == DEV:
            depends = field(path, "Depends")
            needed = DEV_DEPENDS + ["%s (= %s)" % (r, field(path, "Version")) for r in runtime]
            # the .gir files' typelibs
            needed += ["%s (= %s)" % (typelib, field(path, "Version")) for typelib in typelibs]
            for dependency in needed:
                if dependency not in depends:
                    yield "%s: does not depend on %s (Depends: %s)" % (name, dependency, depends)
            if len(links) != len(runtime):
                yield "%s: %d development links for %d libraries" % (name, len(links), len(runtime))
            if not shared and not any(p.endswith("/libglass-controls.a") for p in paths):
                yield "%s: no static libglass-controls.a" % name
        if name == PROGRAMS:
            depends = field(path, "Depends")
            # Linked statically, the programs need GTK themselves; shared, through libglass-gtk1.
            needed = PROGRAM_DEPENDS + ([f"libglass-controls{SOVERSION}", f"libglass-gtk{SOVERSION}"] if shared else ["libgtk-3-0"])
            for dependency in needed:
                if dependency not in depends:
                    yield "%s: does not depend on %s (Depends: %s)" % (name, dependency, depends)
        maintainer = field(path, "Maintainer")
        if not re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+\.[^@<>\s]+>", maintainer):
            yield "%s: maintainer %r is not 'Name <address>'" % (name, maintainer)


def check_copyright_and_changelog(root, packages, version):
    for name in packages:
        folder = os.path.join(root, "usr/share/doc", name)
        with open(os.path.join(folder, "copyright"), encoding="utf-8") as text:
            copyright_text = text.read()
        if not copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"):
            yield "%s: the copyright file is not machine-readable" % name
        if "License: Expat" not in copyright_text or "Permission is hereby granted" not in copyright_text:
            yield "%s: the copyright file lacks the licence" % name
        with gzip.open(os.path.join(folder, "changelog.gz"), "rt", encoding="utf-8") as text:
            first = text.readline()
        if not first.startswith("glasscontrols (%s) " % version):
            yield "%s: the changelog starts %r, not with version %s" % (name, first, version)


def run_lintian(lintian, packages):
    result = subprocess.run([lintian, "--no-cfg", "--fail-on", "error,warning", "--tag-display-limit", "0",
                             *packages], capture_output=True, text=True)
    tags = [line for line in result.stdout.splitlines() if re.match(r"[EW]: ", line)]
    if result.returncode != 0 or tags:
        yield "lintian (%d):\n%s%s" % (result.returncode, result.stdout, result.stderr)


def widget_examples(gtk, gtk4):
    """(name, driver options) of the widgets' C and Vala examples the packages must build; gtk
    and gtk4: whether each GTK's widgets and their introspection data are packaged."""
    examples = []
    for wanted, name, pkg, folder, vala_packages in (
            (gtk, "gtk", "glass-gtk-1.0", "examples/gtk", ""),
            (gtk4, "gtk4", "glass-gtk4-1.0", "examples/gtk4", "libadwaita-1")):
        if not wanted[0]:
            continue
        examples.append((name + "_c", ["-DMODE=gtk_c", "-DPKG=" + pkg, "-DPROGRAM=%s/glass_window.c" % folder]))
        if wanted[1]:
            examples.append((name + "_vala", ["-DMODE=vala", "-DPKG=" + pkg, "-DPROGRAM=%s/glass_window.vala" % folder,
                                              "-DVALAC=valac", "-DVALA_PACKAGES=" + vala_packages]))
    return examples


def check_consumer(packages, output, libdir, source, driver, examples, gtk4_typelib):
    """Unpacks every package into a scratch root and builds and runs the example against it,
    and the widgets' examples: C and Vala programs built against the root, the GTK 4 Python
    example through the root's typelib."""
    root = os.path.join(output, "root")
    for package in packages:
        subprocess.run(["dpkg", "-x", package, root], check=True)
    environment = dict(os.environ)
    environment.pop("LD_LIBRARY_PATH", None)
    environment.update({"GDK_BACKEND": "x11", "GSK_RENDERER": "cairo"})
    shot = os.path.join(output, "demo.png")
    subprocess.run([os.path.join(root, "usr/bin/formrender"), "--out", shot], check=True, env=environment)
    with open(shot, "rb") as made, open(os.path.join(source, "docs/screenshots/demo.png"), "rb") as reference:
        if made.read() != reference.read():
            yield "the unpacked formrender draws the demo differently from docs/screenshots/demo.png"
    consumers = [(mode, ["-DMODE=" + mode]) for mode in ("find_package", "pkg_config")] + examples
    for name, options in consumers:
        result = subprocess.run(["cmake", *options, "-DSOURCE=" + source, "-DPREFIX=" + os.path.join(root, "usr"),
                                 "-DLIBDIR=" + libdir, "-DWORK=" + os.path.join(output, name), "-DGENERATOR=Ninja",
                                 "-DCOMPILER=c++", "-DBUILD_TYPE=RelWithDebInfo", "-P", driver],
                                capture_output=True, text=True, env=environment)
        if result.returncode != 0:
            yield "the example %s against the unpacked packages failed:\n%s%s" % (name, result.stdout, result.stderr)
    if gtk4_typelib:
        library_dir = os.path.join(root, "usr", libdir)
        python = dict(environment, GI_TYPELIB_PATH=os.path.join(library_dir, "girepository-1.0"),
                      LD_LIBRARY_PATH=library_dir)
        result = subprocess.run(["xvfb-run", "-a", "/usr/bin/python3",
                                 os.path.join(source, "examples/gtk4/glass_adw_example.py"), "--check"],
                                capture_output=True, text=True, env=python, timeout=120)
        if result.returncode != 0 or "clicked Funny" not in result.stdout:
            yield "the GTK 4 Python example through the unpacked typelib failed (%d):\n%s%s" % (
                result.returncode, result.stdout, result.stderr)


def main(argv):
    global SOVERSION
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("output")
    parser.add_argument("libdir")
    parser.add_argument("--lintian")
    parser.add_argument("--soversion", default=SOVERSION, help="the libraries' SOVERSION")
    parser.add_argument("--gtk-widgets", action="store_true")
    parser.add_argument("--introspection", action="store_true")
    parser.add_argument("--gtk4-widgets", action="store_true")
    parser.add_argument("--gtk4-introspection", action="store_true")
    parser.add_argument("--consumer", nargs=2, metavar=("SOURCE", "DRIVER"))
    args = parser.parse_args([argument for argument in argv[1:] if argument])  # empty: a condition not met
    SOVERSION = args.soversion

    shutil.rmtree(args.output, ignore_errors=True)
    subprocess.run(["cpack", "-G", "DEB", "-B", args.output], cwd=args.build, check=True, stdout=subprocess.DEVNULL)
    packages = sorted(glob.glob(os.path.join(args.output, "*.deb")))
    with open(os.path.join(args.build, "CMakeCache.txt"), encoding="utf-8") as cache:
        shared = re.search(r"^BUILD_SHARED_LIBS:\w+=(ON|TRUE|YES|1)$", cache.read(), re.M) is not None
    libdir = "usr/" + args.libdir
    widgets = {}
    if args.gtk_widgets:
        widgets["libglass-gtkwidgets"] = (GTK_WIDGETS_DEV, GTK_WIDGETS_DOC)
    if args.gtk4_widgets:
        widgets["libglass-gtk4widgets"] = (GTK4_WIDGETS_DEV, GTK4_WIDGETS_DOC)
    typelibs = [name for name, wanted in ((INTROSPECTION, args.introspection),
                                          (INTROSPECTION_GTK4, args.gtk4_introspection)) if wanted]
    problems = list(check_split(packages, libdir, shared, widgets, typelibs))
    if not problems:
        root = os.path.join(args.output, "contents")
        for package in packages:
            subprocess.run(["dpkg", "-x", package, root], check=True)
        names = [field(path, "Package") for path in packages]
        problems += check_copyright_and_changelog(root, names, field(packages[0], "Version"))
    if args.lintian:
        problems += run_lintian(args.lintian, packages)
    if args.consumer and not problems:
        examples = widget_examples((args.gtk_widgets, args.introspection),
                                   (args.gtk4_widgets, args.gtk4_introspection))
        problems += check_consumer(packages, args.output, args.libdir, *args.consumer, examples,
                                   args.gtk4_introspection)
    for message in problems:
        print(message)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
