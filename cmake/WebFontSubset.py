#!/usr/bin/env python3
"""Cuts a font down to the glyphs the game can show: printable ASCII, and every other
character its sources and data spell (as UTF-8 text or as \\xHH escapes in C++ strings).

    WebFontSubset.py IN_FONT OUT_FONT SOURCE_DIR...
"""
import pathlib
import re
import sys

from fontTools import subset

ESCAPED = re.compile(rb"(?:\\x[0-9A-Fa-f]{2})+")


def characters(roots):
    found = set(range(0x20, 0x7F))
    for root in roots:
        for path in pathlib.Path(root).rglob("*"):
            if path.suffix not in {".cpp", ".h", ".json"} or not path.is_file():
                continue
            data = path.read_bytes()
            found.update(ord(c) for c in data.decode("utf-8", "replace") if ord(c) > 0x7F)
            for run in ESCAPED.findall(data):
                raw = bytes(int(run[i + 2:i + 4], 16) for i in range(0, len(run), 4))
                found.update(ord(c) for c in raw.decode("utf-8", "ignore") if ord(c) > 0x7F)
    found.discard(0xFFFD)
    return found


def main():
    source, target, *roots = sys.argv[1:]
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(characters(roots)))
    subsetter.subset(font)
    subset.save_font(font, target, options)


if __name__ == "__main__":
    main()
