"""Contrast rims of the fighter's body parts: Fighter/outline/<part>.svg from Fighter/<part>.svg.

Each rim is the part's own shapes grown by a dark band and then a light one, drawn under the
part, so a fighter of any colour stands apart from pale and dark backdrops alike. The
picture is padded on every side and its pivot moved to match, so a rim laid on its part's
bone sits exactly around it.
"""
import os
import re
import xml.etree.ElementTree as ET

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
PARTS = ["torso", "head", "armUpper", "armLower", "legUpper", "legLower"]
DARK, LIGHT = "#120e16", "#f4f1e8"
# Sprite pixels at 100 per world unit: a 0.3-unit dark band, then a 0.18-unit light one.
DARK_BAND, LIGHT_BAND = 30, 18
PAD = DARK_BAND + LIGHT_BAND + 6
SVG = "{http://www.w3.org/2000/svg}"


def shapes(root):
    for node in root:
        if node.tag in (SVG + "rect", SVG + "circle"):
            yield node


def shifted(node, stroke, width):
    attrs = dict(node.attrib)
    for key in ("x", "cx"):
        if key in attrs:
            attrs[key] = f"{float(attrs[key]) + PAD:g}"
    for key in ("y", "cy"):
        if key in attrs:
            attrs[key] = f"{float(attrs[key]) + PAD:g}"
    attrs["fill"] = stroke
    attrs["stroke"] = stroke
    attrs["stroke-width"] = f"{width:g}"
    attrs["stroke-linejoin"] = "round"
    tag = node.tag.replace(SVG, "")
    return "<" + tag + "".join(f' {k}="{v}"' for k, v in attrs.items()) + "/>"


def outline(part):
    with open(f"{ASSETS}/Fighter/{part}.svg") as f:
        text = f.read()
    root = ET.fromstring(text)
    w, h = float(root.get("width")), float(root.get("height"))
    px, py = (float(v) for v in root.get("data-pivot").split())
    W, H = w + 2 * PAD, h + 2 * PAD
    pivot = f"{(px * w + PAD) / W:.4f} {(py * h + PAD) / H:.4f}"
    # The part's own edge line is 7 wide, half of it outside the shape.
    light = [shifted(n, LIGHT, 7 + 2 * (DARK_BAND + LIGHT_BAND)) for n in shapes(root)]
    dark = [shifted(n, DARK, 7 + 2 * DARK_BAND) for n in shapes(root)]
    body = "\n  ".join(light + dark)
    os.makedirs(f"{ASSETS}/Fighter/outline", exist_ok=True)
    with open(f"{ASSETS}/Fighter/outline/{part}.svg", "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{W:g}" height="{H:g}" '
                f'viewBox="0 0 {W:g} {H:g}" data-ppu="100" data-pivot="{pivot}">\n  {body}\n</svg>\n')


def main():
    for part in PARTS:
        outline(part)


if __name__ == "__main__":
    main()
