#!/usr/bin/env python3
"""Writes each ```cpp block of a guide to OUT_DIR/snippetN.cpp (an empty main() added to one
without its own) and the names of those with their own main() to OUT_DIR/runnable.txt.

Usage: extract.py GUIDE OUT_DIR
"""
import os
import re
import sys


def main(argv):
    with open(argv[1], encoding="utf-8") as guide:
        blocks = re.findall(r"^```cpp\n(.*?)^```", guide.read(), re.M | re.S)
    if not blocks:
        print("no C++ snippets in %s" % argv[1])
        return 1
    os.makedirs(argv[2], exist_ok=True)
    runnable = []
    for index, code in enumerate(blocks, 1):
        name = "snippet%d" % index
        if re.search(r"\bint main\(", code):
            runnable.append(name)
        else:
            code += "\nint main() {}\n"
        with open(os.path.join(argv[2], name + ".cpp"), "w", encoding="utf-8") as out:
            out.write(code)
    with open(os.path.join(argv[2], "runnable.txt"), "w", encoding="utf-8") as out:
        out.write(";".join(runnable))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
