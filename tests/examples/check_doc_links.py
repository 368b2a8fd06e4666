#!/usr/bin/env python3
"""Checks the installed guides: every relative link and image of each installed Markdown file
leads to an installed file, and the API reference is there when the build made one.

Usage: check_doc_links.py DOC_DIR [--api]
"""
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def problems(doc_dir, want_api):
    pages = [os.path.join(folder, name) for folder, _, names in os.walk(doc_dir) for name in names
             if name.endswith(".md")]
    if not any(page.endswith(os.path.join("docs", "using.md")) for page in pages):
        yield "no docs/using.md under %s" % doc_dir
    for page in sorted(pages):
        with open(page, encoding="utf-8") as text:
            content = re.sub(r"```.*?```", "", text.read(), flags=re.S)  # code is not links
        for target in LINK.findall(content):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            path = os.path.normpath(os.path.join(os.path.dirname(page), target.split("#")[0]))
            if not os.path.exists(path):
                yield "%s links to %s, which is not installed" % (os.path.relpath(page, doc_dir), target)
    if want_api and not os.path.isfile(os.path.join(doc_dir, "docs", "api", "index.html")):
        yield "no API reference docs/api/index.html"


def main(argv):
    found = list(problems(argv[1], "--api" in argv[2:]))
    for message in found:
        print(message)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
