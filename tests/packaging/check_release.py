#!/usr/bin/env python3
"""Checks that the release files agree with each other and with the project's version: the
metainfo's newest release, the changelog's newest entry, the manual pages' headers, and the
desktop ID shared by the .desktop file, the metainfo and the icons.

Usage: check_release.py ROOT VERSION
"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

DESKTOP_ID = "io.github.glasscontrols.GlassDemo"
MAN_PAGES = ("app/glassdemo.1", "tools/formrender/formrender.1")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def problems(root, version):
    data = os.path.join(root, "app", "data")
    metainfo = ElementTree.parse(os.path.join(data, DESKTOP_ID + ".metainfo.xml")).getroot()
    if metainfo.findtext("id") != DESKTOP_ID:
        yield "metainfo: the id is %r, not %r" % (metainfo.findtext("id"), DESKTOP_ID)
    if metainfo.findtext("launchable") != DESKTOP_ID + ".desktop":
        yield "metainfo: the launchable is %r" % metainfo.findtext("launchable")
    releases = metainfo.findall("releases/release")
    if not releases or releases[0].get("version") != version:
        yield "metainfo: the newest release is %r, the project is %s" % (
            releases[0].get("version") if releases else None, version)

    with open(os.path.join(root, "CHANGELOG.md"), encoding="utf-8") as changelog:
        newest = re.search(r"^## (\S+)", changelog.read(), re.M)
    if not newest or newest.group(1) != version:
        yield "CHANGELOG.md: the newest entry is %r, the project is %s" % (newest and newest.group(1), version)

    with open(os.path.join(root, "cmake", "debian", "changelog"), encoding="utf-8") as changelog:
        first = changelog.readline()
    if not first.startswith("glasscontrols (%s) " % version):
        yield "cmake/debian/changelog: the newest entry is %r, the project is %s" % (first.strip(), version)

    for page in MAN_PAGES:
        with open(os.path.join(root, page), encoding="utf-8") as text:
            header = next((line for line in text if line.startswith(".TH ")), "")
        if '"Glass controls %s"' % version not in header:
            yield "%s: the .TH line %r does not name version %s" % (page, header.strip(), version)

    with open(os.path.join(data, DESKTOP_ID + ".desktop"), encoding="utf-8") as desktop:
        entries = dict(line.rstrip("\n").split("=", 1) for line in desktop if "=" in line)
    if entries.get("Icon") != DESKTOP_ID:
        yield "desktop file: Icon is %r, not the desktop ID" % entries.get("Icon")
    if entries.get("Exec", "").split()[:1] != ["glassdemo"]:
        yield "desktop file: Exec is %r" % entries.get("Exec")

    icons = os.path.join(data, "icons", "hicolor")
    for size in ICON_SIZES:
        if not os.path.isfile(os.path.join(icons, "%dx%d" % (size, size), "apps", DESKTOP_ID + ".png")):
            yield "no %d px icon" % size
    if not os.path.isfile(os.path.join(icons, "scalable", "apps", DESKTOP_ID + ".svg")):
        yield "no scalable icon"
    for stray in glob.glob(os.path.join(icons, "*", "apps", "*")):
        if not os.path.basename(stray).startswith(DESKTOP_ID + "."):
            yield "an icon under another name: %s" % os.path.relpath(stray, root)


def main(argv):
    found = list(problems(argv[1], argv[2]))
    for message in found:
        print(message)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
