#!/usr/bin/env python3
"""Checks that no product header pours names into the namespaces of the files including it.

A `using enum` or `using namespace` at namespace scope in a header makes its names part of
every includer's scope: enumeration values of different types then share one spelling (a
`cs...` name meaning several things), and an includer can no longer tell where a name comes
from. Headers spell such names qualified instead; inside a function or a class body (where the
names stay local) and in source files both are allowed. Prints every offending
such line as FILE:LINE and exits 1 when there is one. check_layering.py runs this check too.

Usage: check_header_scope.py [ROOT]   (ROOT defaults to the repository this script lies in)
"""
import os
import re
import sys

# The folders whose headers make up the product; tests, examples, benchmarks and fuzzers may
# use what their own files need.
PRODUCT_FOLDERS = ("host", "controls", "backends", "toolkits", "app", "cli", "tools", "graphics")
HEADER_SUFFIXES = (".h", ".hpp")
SKIPPED_DIRS = {".git", "node_modules"}

# Comments, string and character literals (raw strings first), which may hold braces or the
# words themselves without meaning them.
LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
TOKEN = re.compile(r'\busing\s+(enum|namespace)\b|\bnamespace\b[\w:\s]*\{|\bextern\s+"\s"\s*\{|[{}]')


def blank_literals(text):
    """The text with every comment and the inside of every literal blanked out; newlines stay
    for the line numbers, the quotes of a literal for `extern "C"`."""

    def blank(match):
        found = match.group(0)
        if found.startswith("/"):
            return re.sub(r"[^\n]", " ", found)
        return found[0] + re.sub(r"[^\n]", " ", found[1:-1]) + found[-1]

    return LITERAL.sub(blank, text)


def leaks(text):
    """Line number and kind ('enum', 'namespace') of each using line at namespace scope in text."""
    code = blank_literals(text)
    scopes = []  # True for a namespace (or linkage) block, False for any other brace
    for match in TOKEN.finditer(code):
        token = match.group(0)
        if match.group(1):
            if all(scopes):
                yield code.count("\n", 0, match.start()) + 1, match.group(1)
        elif token == "}":
            if scopes:
                scopes.pop()
        else:
            scopes.append(token != "{")


def product_headers(root):
    for top in PRODUCT_FOLDERS:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs[:] = sorted(d for d in subdirs if d not in SKIPPED_DIRS and not d.startswith("build"))
            for name in sorted(files):
                if name.endswith(HEADER_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def violations(root):
    for path in product_headers(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as header:
            for number, kind in leaks(header.read()):
                yield (f"{path}:{number}: 'using {kind}' at namespace scope hands its names to every "
                       f"includer; qualify the names instead")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    found = list(violations(os.path.abspath(root)))
    for message in found:
        print(message)
    if found:
        print(f"{len(found)} 'using enum'/'using namespace' line(s) at namespace scope in headers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
