#!/usr/bin/env python3
"""Fills the binary blocks of a form description with the bytes of files.

Each BLOCK argument is PROPERTY=FILE or PROPERTY=CLASS:FILE. The block of the first
"PROPERTY = {" in the description is replaced by the file's bytes as hex, 64 digits a line,
indented one level deeper than the property, the closing brace right after the last digit.
With CLASS the bytes are preceded by the class name as a length-prefixed string, the layout
of a stored picture (Picture.Data).
"""
import pathlib
import re
import sys

DIGITS_PER_LINE = 64


def block_bytes(argument: str, base: pathlib.Path) -> bytes:
    graphic_class, _, file_name = argument.rpartition(":")
    data = (base / file_name).read_bytes()
    if not graphic_class:
        return data
    name = graphic_class.encode("ascii")
    if len(name) > 255:
        raise SystemExit(f"graphic class name too long: {graphic_class}")
    return bytes([len(name)]) + name + data


def fill(text: str, prop: str, data: bytes) -> str:
    pattern = re.compile(r"^([ \t]*)" + re.escape(prop) + r" = \{[0-9A-Fa-f\s]*\}", re.MULTILINE)
    match = pattern.search(text)
    if match is None:
        raise SystemExit(f"no block '{prop} = {{...}}' in the description")
    indent = match.group(1) + "  "
    digits = data.hex().upper()
    lines = [indent + digits[i : i + DIGITS_PER_LINE] for i in range(0, len(digits), DIGITS_PER_LINE)]
    block = f"{match.group(1)}{prop} = {{\n" + "\n".join(lines) + "}"
    return text[: match.start()] + block + text[match.end() :]


def main(argv: list[str]) -> int:
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        print(f"usage: {argv[0]} FORM PROPERTY=[CLASS:]FILE ...", file=sys.stderr)
        return 2
    form = pathlib.Path(argv[1])
    text = form.read_text(encoding="utf-8")
    for argument in argv[2:]:
        prop, sep, source = argument.partition("=")
        if not sep:
            raise SystemExit(f"expected PROPERTY=[CLASS:]FILE, found '{argument}'")
        text = fill(text, prop, block_bytes(source, pathlib.Path.cwd()))
    form.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
