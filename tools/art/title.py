"""The title card of the splash screen and the wordmark of the menu's top bar.

The letters are drawn as thick strokes (nanosvg draws no text): each glyph is a set of
paths in a 60 x 100 box, y down, stroked three times (shadow, dark rim, gold face).
"""
import math
from svgkit import *

# Stroke glyphs of the letters the name needs, in a 60 x 100 box.
GLYPHS = {
    "S": ["M52 20 Q46 6 30 6 Q8 6 8 27 Q8 44 30 49 Q52 54 52 73 Q52 94 30 94 Q11 94 6 78"],
    "I": ["M30 6 L30 94", "M16 6 L44 6", "M16 94 L44 94"],
    "D": ["M10 6 L10 94 L26 94 Q54 94 54 50 Q54 6 26 6 Z"],
    "E": ["M52 6 L10 6 L10 94 L52 94", "M10 50 L42 50"],
    "T": ["M4 6 L56 6", "M30 6 L30 94"],
    "R": ["M10 94 L10 6 L32 6 Q54 6 54 28 Q54 50 32 50 L10 50", "M30 50 L54 94"],
    "K": ["M10 6 L10 94", "M54 6 L12 60", "M26 42 L56 94"],
}
ADVANCE = {"I": 50}
WORD = "SIDESTRIKE"
GOLD = ("#fff2a8", "#ffc23a", "#f07a18")


def wordPaths(d, x0, y0, scale, slant=-12, face=None):
    """The word as stroked paths; returns (items, width)."""
    # in the glyph box's own units: the gradient runs from the letters' tops to their feet
    face = face or d.lin([(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])], 0, 0, 0, 100, user=True)
    shadow, rim, top, shine = [], [], [], []
    x = 0
    for ch in WORD:
        adv = ADVANCE.get(ch, 64)
        dx = x + (adv - 60) / 2
        for p in GLYPHS[ch]:
            t = f"translate({fmt(dx)} 0)"
            shadow.append(group([path(p, stroke=OUT, sw=34)], transform=t))
            rim.append(group([path(p, stroke=OUT, sw=26)], transform=t))
            top.append(group([path(p, stroke=face, sw=14)], transform=t))
            shine.append(group([path(p, stroke="#ffffff", sw=3, extra='stroke-opacity="0.55"')],
                               transform=f"translate({fmt(dx - 2)} -3)"))
        x += adv + 6
    width = (x - 6) * scale
    skew = f"translate({fmt(x0)} {fmt(y0)}) skewX({fmt(slant)}) scale({fmt(scale)})"
    shadowT = f"translate({fmt(x0 + 6)} {fmt(y0 + 9)}) skewX({fmt(slant)}) scale({fmt(scale)})"
    return [group(shadow, transform=shadowT, extra='opacity="0.45"'), group(rim, transform=skew),
            group(top, transform=skew), group(shine, transform=skew)], width


def fighterKick(cx, cy, s, ink, rim):
    """A stick fighter in a flying side kick, facing right, centred near (cx, cy)."""
    def P(x, y):
        return f"{fmt(cx + x * s)} {fmt(cy + y * s)}"
    limbs = [
        f"M{P(-10, -30)} L{P(4, 6)}",  # torso, leaning back
        f"M{P(4, 6)} L{P(40, 0)} L{P(78, -6)}",  # kicking leg, straight out
        f"M{P(4, 6)} L{P(-14, 30)} L{P(-40, 22)}",  # tucked leg
        f"M{P(-8, -24)} L{P(-34, -10)} L{P(-52, -30)}",  # rear arm up
        f"M{P(-6, -22)} L{P(14, -34)} L{P(30, -24)}",  # guard arm
    ]
    items = []
    for l in limbs:
        items.append(path(l, stroke=rim, sw=30 * s / 3))
    items.append(circle(cx - 15 * s, cy - 43 * s, 14 * s, fill=rim))
    for l in limbs:
        items.append(path(l, stroke=ink, sw=18 * s / 3))
    items.append(circle(cx - 15 * s, cy - 43 * s, 10.5 * s, fill=ink))
    return items


def sunburst(d, cx, cy, r, n=18):
    items = [circle(cx, cy, r, fill=d.rad([(0, "#ff9d3c", 0.55), (0.55, "#c2306a", 0.25), (1, "#2a1446", 0)]))]
    # rays in two lengths, faint, so their ends melt into the glow's edge
    for k in range(n):
        rr = r * (0.82 if k % 2 else 0.66)
        a0 = math.radians(k * 360 / n)
        a1 = math.radians(k * 360 / n + 360 / n / 2)
        items.append(polygon([(cx, cy), (cx + rr * math.cos(a0), cy + rr * math.sin(a0)),
                              (cx + rr * math.cos(a1), cy + rr * math.sin(a1))], fill="#ffd08a", op=0.07))
    return items


def slash(x0, y0, x1, y1, w):
    # a blade streak: a long thin lens, brightest in the middle
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    nx, ny = -(y1 - y0), x1 - x0
    ln = math.hypot(nx, ny)
    nx, ny = nx / ln * w, ny / ln * w
    outer = f"M{fmt(x0)} {fmt(y0)} Q{fmt(mx + nx)} {fmt(my + ny)} {fmt(x1)} {fmt(y1)} Q{fmt(mx + nx * 0.2)} {fmt(my + ny * 0.2)} {fmt(x0)} {fmt(y0)} Z"
    return [path(outer, fill="#ffffff", op=0.85)]


def titleCard(emit):
    d = Defs()
    w, h = 1400, 720
    body = sunburst(d, 700, 330, 520)
    body += slash(200, 560, 1240, 120, 46) + slash(260, 150, 1160, 520, 24)
    body += fighterKick(720, 230, 3.6, OUT, "#fff4dc")
    scale = 1.7
    _, ww = wordPaths(Defs(), 0, 0, scale)
    # centred; the slant leans the tops to the right, so the foot line starts further right
    x0 = (w - ww) / 2 + 100 * scale * math.tan(math.radians(12)) / 2
    word, _ = wordPaths(d, x0, 440, scale)
    body += word
    # a red band under the name
    body += [rect(330, 650, 740, 22, fill=OUT, rx=11), rect(336, 646, 728, 18, fill="#e8323c", rx=9),
             rect(360, 648, 680, 5, fill="#ffffff", op=0.45, rx=2)]
    emit("titleCard", w, h, body, d, "Splash title card: the name over a flying kick and a sunburst (transparent edges)")


def wordmark(emit):
    d = Defs()
    word, ww = wordPaths(d, 30, 14, 0.8)
    w, h = int(ww + 80), 110
    emit("wordmark", w, h, word, d, "The game's name for the menu's top bar")
