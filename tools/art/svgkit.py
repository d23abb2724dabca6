"""Small helpers for writing nanosvg-friendly sprites (no text, filters, masks or CSS)."""
import math
import os

OUT = "#1b1b24"  # outline ink shared by every sprite
ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Defs:
    """Collects gradients; ids are made unique per file."""

    def __init__(self):
        self.items = []
        self.n = 0

    def _id(self, tag):
        self.n += 1
        return f"{tag}{self.n}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100, user=False):
        # Object-bounding-box gradients need percentages in nanosvg; plain numbers are not scaled.
        gid = self._id("g")
        if user:
            coords = f'gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"'
        else:
            coords = f'x1="{fmt(x1)}%" y1="{fmt(y1)}%" x2="{fmt(x2)}%" y2="{fmt(y2)}%"'
        self.items.append(f'<linearGradient id="{gid}" {coords}>{stopList(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        gid = self._id("r")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.items.append(
            f'<radialGradient id="{gid}" cx="{fmt(cx)}%" cy="{fmt(cy)}%" r="{fmt(r)}%" fx="{fmt(fx)}%" fy="{fmt(fy)}%">'
            f"{stopList(stops)}</radialGradient>")
        return f"url(#{gid})"

    def render(self):
        return "<defs>" + "".join(self.items) + "</defs>" if self.items else ""


def stopList(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        extra = f' stop-opacity="{fmt(op)}"' if op != 1 else ""
        out.append(f'<stop offset="{fmt(off)}" stop-color="{col}"{extra}/>')
    return "".join(out)


def attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = []
    a.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        a.append(f'stroke="{stroke}"')
        a.append(f'stroke-width="{fmt(sw if sw is not None else 8)}"')
        a.append('stroke-linejoin="round" stroke-linecap="round"')
    if op is not None:
        a.append(f'fill-opacity="{fmt(op)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=None, sw=None, op=None, extra=""):
    return f'<path d="{d}" {attrs(fill, stroke, sw, op, extra)}/>'


def poly(pts, close=True):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def polygon(pts, fill=None, stroke=None, sw=None, op=None, extra=""):
    return path(poly(pts), fill, stroke, sw, op, extra)


def rect(x, y, w, h, fill=None, stroke=None, sw=None, rx=0, op=None, extra=""):
    r = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {attrs(fill, stroke, sw, op, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=None, sw=None, op=None, extra=""):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {attrs(fill, stroke, sw, op, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, op=None, extra=""):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {attrs(fill, stroke, sw, op, extra)}/>'


def group(items, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    e = f" {extra}" if extra else ""
    return f"<g{t}{e}>" + "".join(items) + "</g>"


def mirror(rightSide):
    """Closed outline symmetric about x = 0 from points of the right half (listed bottom to top)."""
    left = [(-x, y) for x, y in reversed(rightSide)]
    return rightSide + left


def svgDoc(w, h, body, defs=None, ppu=100, pivot=(0.5, 0.5), comment=None):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{fmt(w)}" height="{fmt(h)}" '
            f'viewBox="0 0 {fmt(w)} {fmt(h)}" data-ppu="{fmt(ppu)}" '
            f'data-pivot="{pivot[0]:.6g} {pivot[1]:.6g}">')
    parts = [head]
    if comment:
        parts.append(f"<!-- {comment} -->")
    if defs is not None:
        parts.append(defs.render())
    parts.extend(body if isinstance(body, list) else [body])
    parts.append("</svg>\n")
    return "\n".join(parts)


def write(resPath, text):
    full = os.path.join(ASSETS, resPath + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)
    return full


def lerp(a, b, t):
    return a + (b - a) * t


def hexToRgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgbToHex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = hexToRgb(a), hexToRgb(b)
    return rgbToHex(tuple(lerp(x, y, t) for x, y in zip(ca, cb)))


def grey(h):
    r, g, b = hexToRgb(h)
    l = 0.299 * r + 0.587 * g + 0.114 * b
    return rgbToHex((l, l, l))


def arcPts(cx, cy, r, a0, a1, n=16):
    return [(cx + r * math.cos(math.radians(lerp(a0, a1, i / n))),
             cy + r * math.sin(math.radians(lerp(a0, a1, i / n)))) for i in range(n + 1)]
