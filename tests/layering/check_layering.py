#!/usr/bin/env python3
"""Checks that every quoted include points down the project's floors.

Each source or header belongs to the folder it lies in (host/window, toolkits/gtk3/display, ...). An
include of a file in another folder is allowed when the table below lets the including
folder reach that folder, directly or through floors beneath it. Files in one folder may
include each other. A toolkit's headers (GTK/GDK/ATK, Qt, SDL, X11, Wayland) are allowed only
in the folders that declare that toolkit in TOOLKIT_FOLDERS, and a source that includes one
reaches host/window and host/streaming only through toolkits/hosting (BEHIND_HOSTING). Prints
every offending include as FILE:LINE and exits 1 when there is one. tests/layering/check_link_graph.py holds the CMake
link graph against the same table; check_header_scope.py, run from here too, keeps headers
from handing `using enum` and `using namespace` to their includers.

Usage: check_layering.py [ROOT]   (ROOT defaults to the repository this script lies in)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_header_scope  # noqa: E402

# Folder -> the folders it may include directly. Anything they may include is allowed too.
ALLOWED = {
    "graphics": [],
    "host/core": [],
    "host/display": ["host/core", "graphics"],
    "host/codecs": ["graphics"],
    "host/gdi": ["host/core", "graphics"],
    "host/streaming": ["host/core", "graphics"],
    "host/drawing": ["host/gdi", "host/codecs", "host/core"],
    "host/window": ["host/drawing", "host/display"],
    "host/catalog": ["host/window", "host/streaming"],
    "backends/headless": ["host/display"],
    "toolkits/gtk3/display": ["host/display", "toolkits/gdk"],
    "toolkits/qt6/display": ["host/display"],
    "toolkits/gdk": ["host/core", "graphics"],
    "toolkits/gtk4/display": ["host/display", "toolkits/gdk"],
    "controls/glass": ["host/catalog"],
    "controls/glassbutton": ["host/catalog", "controls/glass"],
    "controls/vistapanel": ["host/catalog"],
    "toolkits/hosting": ["controls/glassbutton", "controls/vistapanel"],
    "toolkits/qt6/widgets": ["toolkits/hosting", "toolkits/qt6/display"],
    "toolkits/gobject": ["toolkits/hosting"],
    "toolkits/gtk3/widgets": ["toolkits/gobject", "toolkits/hosting", "toolkits/gtk3/display"],
    "toolkits/gtk4/widgets": ["toolkits/gobject", "toolkits/hosting", "toolkits/gtk4/display"],
    "cli": [],
    "app": ["controls/glassbutton", "controls/vistapanel", "toolkits/hosting", "toolkits/gtk3/display",
            "backends/headless", "cli"],
    "tools/formrender": ["app", "backends/headless", "cli"],
    "tools/artwork": ["host/codecs", "cli"],
}
# Folders that test, measure or exercise everything: they may include any folder.
UNRESTRICTED_PREFIXES = ("tests/", "bench", "fuzz", "examples")
# Each toolkit's headers, by the include names they are reached under.
TOOLKIT_HEADERS = {
    "gtk": re.compile(r"^(gtk|gdk|gdk-pixbuf|atk|atk-bridge)[/-]"),
    "qt": re.compile(r"^(Qt[A-Za-z0-9]*/|Q[A-Z][A-Za-z0-9]*$|qt[56]?/)"),
    "sdl": re.compile(r"^(SDL[0-9]?/|SDL[0-9]?\.h$|SDL_)"),
    "x11": re.compile(r"^(X11/|xcb/)"),
    "wayland": re.compile(r"^wayland-"),
}
# A folder declares the toolkits whose headers it may include (its subfolders with it). A
# new display on a toolkit adds its folder here and its own row to ALLOWED.
TOOLKIT_FOLDERS = {
    "toolkits/gtk3": ["gtk"],
    "tests/e2e": ["gtk"],
    "toolkits/qt6": ["qt"],
    "tests/qt": ["qt"],
    "examples/qt": ["qt"],
    "bench/qt": ["qt"],
    "tests/gtkwidgets": ["gtk"],
    "bench/gtk": ["gtk"],
    "toolkits/gtk4": ["gtk"],
    "toolkits/gdk": ["gtk"],
    "tests/gtk4widgets": ["gtk"],
}

# The framework floors a toolkit's sources reach only through the hosting layer: a source that
# includes a toolkit's headers includes none of these directly, so that the toolkit's code
# stays a translation and what every toolkit needs beside it is written once, in
# toolkits/hosting (which includes no toolkit header).
BEHIND_HOSTING = ("host/window/", "host/streaming/")

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
SKIPPED_DIRS = {".git", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def reachable(folder):
    """Every folder that folder may include, itself included."""
    seen, stack = {folder}, [folder]
    while stack:
        for below in ALLOWED.get(stack.pop(), []):
            if below not in seen:
                seen.add(below)
                stack.append(below)
    return seen


def check_table_is_acyclic():
    for folder, below in ALLOWED.items():
        for target in below:
            if target not in ALLOWED:
                return f"the table names '{target}' below '{folder}' but has no row for it"
            if folder in reachable(target):
                return f"the table lets '{target}' reach back up to '{folder}'"
    return None


def folder_of(path):
    """The table folder a repository-relative path belongs to, or None."""
    directory = os.path.dirname(path)
    while directory:
        if directory in ALLOWED:
            return directory
        directory = os.path.dirname(directory)
    return None


def toolkit_of(name):
    """The toolkit a system header belongs to, or None."""
    for toolkit, pattern in TOOLKIT_HEADERS.items():
        if pattern.match(name):
            return toolkit
    return None


def declared_toolkits(path):
    """The toolkits the folders holding path declare."""
    kits = set()
    for folder, declared in TOOLKIT_FOLDERS.items():
        if path.startswith(folder + "/"):
            kits.update(declared)
    return kits


def is_unrestricted(path):
    return path.startswith(UNRESTRICTED_PREFIXES)


def source_files(root):
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = sorted(d for d in subdirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root)


def violations(root):
    for path in source_files(root):
        if is_unrestricted(path):
            continue
        folder = folder_of(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            lines = list(enumerate(text, 1))
        includes = [(number, match.groups()) for number, line in lines if (match := INCLUDE.match(line))]
        uses_toolkit = any(kind == "<" and toolkit_of(name) for _, (kind, name) in includes)
        for number, (kind, name) in includes:
            if kind == "<":
                toolkit = toolkit_of(name)
                if toolkit and toolkit not in declared_toolkits(path):
                    allowed = [folder for folder, kits in TOOLKIT_FOLDERS.items() if toolkit in kits]
                    yield (f"{path}:{number}: <{name}> is a toolkit header ({toolkit}); only "
                           f"{', '.join(allowed) or 'no folder'} may include it")
                continue
            if uses_toolkit and name.startswith(BEHIND_HOSTING):
                yield (f"{path}:{number}: \"{name}\": a source with toolkit headers reaches the framework "
                       f"through toolkits/hosting")
                continue
            if "/" not in name:
                continue  # a file beside the includer
            target = folder_of(name)
            if target is None or folder is None:
                yield f"{path}:{number}: \"{name}\": folder not in the layering table"
            elif target not in reachable(folder):
                yield f"{path}:{number}: \"{name}\": {folder} may not include {target}"


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    problem = check_table_is_acyclic()
    if problem:
        print(f"layering table: {problem}")
        return 1
    root = os.path.abspath(root)
    found = list(violations(root))
    for message in found:
        print(message)
    if found:
        print(f"{len(found)} include(s) run against the floors; see the table in {os.path.basename(__file__)}")
    leaking = check_header_scope.main([argv[0], root])
    return 1 if found or leaking else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
