"""Backdrops (sky/far/mid/near parallax layers), ground pieces and mist.

Every layer is 160 world units wide and tiles: anything crossing an edge is drawn again one
width over, and ridges are sums of sines with whole periods across the width."""
import json
import math
import random
from svgkit import *

PPU = 10
WIDTH = 160.0
LAYERS = {  # name: (bottom, top) in world units; ground level is y = 0
    "sky": (-6.0, 96.0),
    "far": (-4.0, 64.0),
    "mid": (-4.0, 48.0),
    "near": (-4.0, 32.0),
}
PARALLAX = {"sky": 0.02, "far": 0.12, "mid": 0.3, "near": 0.55}


class Layer:
    def __init__(self, kind):
        self.kind = kind
        self.bottom, self.top = LAYERS[kind]
        self.d = Defs()
        self.items = []

    # world -> sprite units
    def X(self, x):
        return x * PPU

    def Y(self, y):
        return (self.top - y) * PPU

    def P(self, pts):
        return [(self.X(x), self.Y(y)) for x, y in pts]

    def wrapped(self, x0, x1, draw):
        """draw(dx) for the copy at dx; repeated one width over where the shape crosses an edge."""
        self.items += draw(0)
        if x0 < 0:
            self.items += draw(WIDTH)
        if x1 > WIDTH:
            self.items += draw(-WIDTH)

    def poly(self, pts, fill, op=None, stroke=None, sw=None):
        xs = [p[0] for p in pts]
        self.wrapped(min(xs), max(xs),
                     lambda dx: [polygon(self.P([(x + dx, y) for x, y in pts]), fill=fill, op=op, stroke=stroke, sw=sw)])

    def rect(self, x, y, w, h, fill, op=None, rx=0):
        self.wrapped(x, x + w, lambda dx: [rect(self.X(x + dx), self.Y(y + h), w * PPU, h * PPU, fill=fill, op=op,
                                                rx=rx * PPU)])

    def circle(self, x, y, r, fill, op=None):
        self.wrapped(x - r, x + r, lambda dx: [circle(self.X(x + dx), self.Y(y), r * PPU, fill=fill, op=op)])

    def ellipse(self, x, y, rx, ry, fill, op=None):
        self.wrapped(x - rx, x + rx, lambda dx: [ellipse(self.X(x + dx), self.Y(y), rx * PPU, ry * PPU, fill=fill, op=op)])

    def line(self, pts, colour, width, op=None):
        xs = [p[0] for p in pts]
        extra = f'stroke-opacity="{op}"' if op is not None else ""
        self.wrapped(min(xs), max(xs), lambda dx: [path(poly(self.P([(x + dx, y) for x, y in pts]), close=False),
                                                        stroke=colour, sw=width * PPU, extra=extra)])

    def ridge(self, base, terms, fill, op=None, step=1.0):
        """Closed band from the bottom up to a periodic skyline base + sum(a*sin(2*pi*k*x/W + phase))."""
        n = int(WIDTH / step)
        pts = [(0, self.bottom)]
        for i in range(n + 1):
            x = i * step
            y = base + sum(a * math.sin(2 * math.pi * k * x / WIDTH + ph) for k, a, ph in terms)
            pts.append((x, y))
        pts.append((WIDTH, self.bottom))
        self.items.append(polygon(self.P(pts), fill=fill, op=op))

    def fillAll(self, fill):
        self.items.insert(0, rect(0, 0, WIDTH * PPU, (self.top - self.bottom) * PPU, fill=fill))

    def write(self, res):
        H = (self.top - self.bottom)
        doc = svgDoc(WIDTH * PPU, H * PPU, self.items, self.d, ppu=PPU, pivot=(0.5, -self.bottom / H))
        return write(res, doc)


def terms(rng, ks, amp):
    return [(k, amp * rng.uniform(0.4, 1.0) / (1 + i * 0.6), rng.uniform(0, 2 * math.pi)) for i, k in enumerate(ks)]


# --- sky --------------------------------------------------------------------------------------

def sky(theme, rng):
    L = Layer("sky")
    L.items.append(rect(0, 0, WIDTH * PPU, (L.top - L.bottom) * PPU, fill=L.d.lin([(0, theme["sky"][0]),
                                                                                    (0.6, theme["sky"][1]),
                                                                                    (1, theme["sky"][2])])))
    if theme.get("stars"):
        for _ in range(110):
            x, y = rng.uniform(0, WIDTH), rng.uniform(30, 94)
            L.circle(x, y, rng.uniform(0.12, 0.32), "#ffffff", op=round(rng.uniform(0.4, 1.0), 2))
    body = theme.get("body")
    if body:
        kind, x, y, r, col = body
        # The run camera sees about 45 units of sky above the street: keep the sun in it.
        y = min(y, 36)
        glow = L.d.rad([(0, col, 0.55), (1, col, 0)])
        L.circle(x, y, r * 3.2, glow)
        L.circle(x, y, r, col)
        if kind == "moon":
            L.circle(x - r * 0.3, y + r * 0.2, r * 0.22, "#000000", op=0.08)
            L.circle(x + r * 0.35, y - r * 0.3, r * 0.15, "#000000", op=0.08)
        if kind == "sun":
            L.circle(x, y, r * 0.75, "#ffffff", op=0.35)
    for _ in range(theme.get("clouds", 0)):
        cx, cy, w = rng.uniform(0, WIDTH), rng.uniform(40, 85), rng.uniform(10, 22)
        col, op = theme.get("cloud", ("#ffffff", 0.35))
        for j in range(4):
            L.ellipse(cx + (j - 1.5) * w * 0.28, cy + (j % 2) * 1.2, w * 0.3, w * 0.13 + j % 2, col, op=op)
    if theme.get("snow"):
        for _ in range(160):
            L.circle(rng.uniform(0, WIDTH), rng.uniform(-2, 94), rng.uniform(0.15, 0.4), "#ffffff",
                     op=round(rng.uniform(0.5, 0.9), 2))
    return L


# --- shape builders ---------------------------------------------------------------------------

def buildings(L, rng, col, lit, height, widths=(6, 13), windows=0.35, gap=(0.0, 2.0), roofs=True, neon=None):
    x = rng.uniform(0, 3)
    while x < WIDTH - 2:
        w = rng.uniform(*widths)
        if x + w > WIDTH + 4:
            w = WIDTH - x + 0.5
        h = rng.uniform(*height)
        L.rect(x, -4, w, h + 4, col)
        if roofs:
            r = rng.random()
            if r < 0.25:
                L.line([(x + w * 0.5, h), (x + w * 0.5, h + rng.uniform(2, 5))], col, 0.25)
            elif r < 0.45:
                L.rect(x + w * 0.2, h, w * 0.3, 1.6, col)
                L.poly([(x + w * 0.18, h + 1.6), (x + w * 0.35, h + 2.6), (x + w * 0.52, h + 1.6)], col)
            elif r < 0.6:
                L.poly([(x, h), (x + w / 2, h + w * 0.3), (x + w, h)], col)
        if windows:
            cols = max(1, int(w / 1.8))
            rows = int((h - 2) / 2.2)
            for i in range(cols):
                for j in range(rows):
                    if rng.random() < windows:
                        wx = x + (w - cols * 1.8) / 2 + i * 1.8 + 0.45
                        wy = 1.5 + j * 2.2
                        L.rect(wx, wy, 0.9, 1.2, lit if rng.random() < 0.85 else mix(lit, col, 0.5))
        if neon and rng.random() < 0.6:
            c = rng.choice(neon)
            sw, sh = min(w * 0.6, 4.5), rng.uniform(2, 3.5)
            sx, sy = x + (w - sw) / 2, rng.uniform(3, max(4, h - 5))
            L.rect(sx - 0.5, sy - 0.5, sw + 1, sh + 1, c, op=0.25, rx=0.8)
            L.rect(sx, sy, sw, sh, "#1a1030", rx=0.5)
            L.wrapped(sx, sx + sw, lambda dx, sx=sx, sy=sy, sw=sw, sh=sh, c=c: [
                rect(L.X(sx + dx + 0.3), L.Y(sy + sh - 0.3), (sw - 0.6) * PPU, (sh - 0.6) * PPU, fill="none",
                     stroke=c, sw=3.5, rx=3)])
            L.rect(sx + 0.8, sy + sh * 0.4, sw - 1.6, 0.5, c)
        x += w + rng.uniform(*gap)


def pine(L, x, base, h, col, snow=None):
    w = h * 0.42
    for k in range(3):
        y0 = base + h * (0.18 + k * 0.24)
        ww = w * (1 - k * 0.25)
        L.poly([(x - ww, y0), (x, y0 + h * 0.42), (x + ww, y0)], col)
        if snow:
            L.poly([(x - ww * 0.45, y0 + h * 0.23), (x, y0 + h * 0.42), (x + ww * 0.45, y0 + h * 0.23)], snow)
    L.rect(x - h * 0.04, base, h * 0.08, h * 0.2, col)


def roundTree(L, rng, x, base, h, col, hi=None):
    L.rect(x - h * 0.05, base, h * 0.1, h * 0.55, col)
    for _ in range(6):
        L.circle(x + rng.uniform(-0.28, 0.28) * h, base + h * rng.uniform(0.55, 0.85), h * rng.uniform(0.18, 0.28), col)
    if hi:
        L.circle(x - h * 0.12, base + h * 0.82, h * 0.12, hi, op=0.35)


def palm(L, rng, x, base, h, col):
    lean = rng.uniform(-0.25, 0.25) * h
    pts = [(x + lean * (i / 8) ** 1.5, base + h * i / 8) for i in range(9)]
    L.line(pts, col, h * 0.06)
    tx, ty = pts[-1]
    for a in (15, 50, 90, 130, 165, 200, -20):
        r = h * 0.42
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        mid = (tx + ca * r * 0.55, ty + sa * r * 0.3 + h * 0.04)
        end = (tx + ca * r, ty + sa * r * 0.45 - h * 0.08)
        L.poly([(tx, ty + 0.3), mid, end, (mid[0], mid[1] - h * 0.06)], col)


def pagoda(L, x, base, w, tiers, col, accent=None):
    y = base
    for t in range(tiers):
        ww = w * (1 - t * 0.16)
        hh = w * 0.32
        L.rect(x - ww * 0.36, y, ww * 0.72, hh, col)
        if accent:
            L.rect(x - ww * 0.2, y + hh * 0.15, ww * 0.4, hh * 0.5, accent, op=0.8)
        y += hh
        L.poly([(x - ww * 0.62, y + w * 0.05), (x - ww * 0.4, y - w * 0.02), (x + ww * 0.4, y - w * 0.02),
                (x + ww * 0.62, y + w * 0.05), (x + ww * 0.36, y + w * 0.16), (x - ww * 0.36, y + w * 0.16)], col)
        y += w * 0.16
    L.line([(x, y), (x, y + w * 0.4)], col, w * 0.04)


def house(L, x, base, w, h, col, roofCol, lit=None, snow=None):
    L.rect(x, base, w, h, col)
    L.poly([(x - w * 0.1, base + h), (x + w / 2, base + h + w * 0.45), (x + w * 1.1, base + h)], roofCol)
    if snow:
        L.poly([(x - w * 0.12, base + h - 0.1), (x + w / 2, base + h + w * 0.45 + 0.4), (x + w * 1.12, base + h - 0.1),
                (x + w / 2, base + h + w * 0.3)], snow)
    if lit:
        L.rect(x + w * 0.2, base + h * 0.35, w * 0.22, h * 0.3, lit)
        L.rect(x + w * 0.6, base + h * 0.35, w * 0.22, h * 0.3, lit)


def lamp(L, x, h, col, light):
    L.rect(x - 0.2, -2, 0.4, h + 2, col)
    L.line([(x, h), (x + 1.6, h + 0.6), (x + 2.4, h)], col, 0.3)
    L.circle(x + 2.4, h - 0.6, 2.4, light, op=0.18)
    L.rect(x + 1.8, h - 0.9, 1.2, 0.7, light)


def fence(L, y, h, col, step=2.0):
    L.rect(0, y + h * 0.75, WIDTH, 0.35, col)
    L.rect(0, y + h * 0.3, WIDTH, 0.35, col)
    n = int(WIDTH / step)
    for i in range(n):
        x = i * step + 0.5
        L.poly([(x - 0.2, y - 2), (x - 0.2, y + h), (x, y + h + 0.5), (x + 0.2, y + h), (x + 0.2, y - 2)], col)


def tomb(L, rng, x, col):
    k = rng.random()
    if k < 0.4:
        w, h = rng.uniform(1.6, 2.4), rng.uniform(2.2, 3.2)
        L.rect(x - w / 2, -2, w, h + 2 - w / 2, col)
        L.circle(x, h - w / 2, w / 2, col)
    elif k < 0.7:
        L.rect(x - 0.25, -2, 0.5, 6, col)
        L.rect(x - 1.2, 2.6, 2.4, 0.5, col)
    else:
        L.rect(x - 1.3, -2, 2.6, 3.4, col)
        L.rect(x - 1.6, 1.2, 3.2, 0.4, col)


def deadTree(L, rng, x, h, col):
    L.poly([(x - 0.6, -2), (x - 0.3, h * 0.6), (x + 0.3, h * 0.6), (x + 0.6, -2)], col)

    def branch(x0, y0, a, l, w, depth):
        if depth == 0 or l < 0.8:
            return
        x1 = x0 + math.cos(math.radians(a)) * l
        y1 = y0 + math.sin(math.radians(a)) * l
        L.line([(x0, y0), (x1, y1)], col, w)
        branch(x1, y1, a + rng.uniform(15, 40), l * 0.7, w * 0.65, depth - 1)
        branch(x1, y1, a - rng.uniform(15, 40), l * 0.7, w * 0.65, depth - 1)

    branch(x, h * 0.6, 90 + rng.uniform(-10, 10), h * 0.35, 0.6, 4)


def crane(L, x, base, h, col):
    L.line([(x - 1, base), (x - 1, base + h)], col, 0.4)
    L.line([(x + 1, base), (x + 1, base + h)], col, 0.4)
    for i in range(int(h / 2)):
        y = base + i * 2
        L.line([(x - 1, y), (x + 1, y + 2)], col, 0.2)
    L.rect(x - 12, base + h, 20, 0.8, col)
    L.line([(x + 0.0, base + h + 0.8), (x, base + h + 4), (x - 11, base + h + 0.8)], col, 0.25)
    L.line([(x - 9, base + h), (x - 9, base + h - 6)], col, 0.12)
    L.rect(x - 10, base + h - 7.5, 2, 1.5, col)


def ship(L, x, base, w, col):
    L.poly([(x, base), (x + w, base), (x + w * 1.08, base + w * 0.14), (x - w * 0.04, base + w * 0.14)], col)
    L.rect(x + w * 0.6, base + w * 0.14, w * 0.25, w * 0.14, col)
    L.rect(x + w * 0.2, base + w * 0.14, w * 0.34, w * 0.09, col)
    L.rect(x + w * 0.68, base + w * 0.28, w * 0.05, w * 0.1, col)


def factory(L, rng, x, w, h, col, lit):
    L.rect(x, -4, w, h + 4, col)
    n = max(2, int(w / 4))
    for i in range(n):
        sx = x + i * w / n
        L.poly([(sx, h), (sx, h + 2.2), (sx + w / n, h)], col)
    for i in range(int(w / 3)):
        L.rect(x + 1 + i * 3, h * 0.5, 1.6, 1.2, lit)
    if rng.random() < 0.8:
        cx = x + rng.uniform(0.2, 0.8) * w
        ch = h + rng.uniform(6, 14)
        L.rect(cx - 0.8, h, 1.6, ch - h, col)
        L.rect(cx - 1.0, ch - 1.2, 2.0, 0.6, mix(col, lit, 0.3))
        for k in range(4):
            L.circle(cx + k * 1.6, ch + 1.2 + k * 1.5, 1.1 + k * 0.5, "#c8c0b8", op=0.25 - k * 0.04)


def bamboo(L, rng, x, h, col, leaf):
    w = rng.uniform(0.5, 0.9)
    L.rect(x - w / 2, -4, w, h + 4, col)
    y = rng.uniform(1, 3)
    while y < h:
        L.rect(x - w / 2 - 0.1, y, w + 0.2, 0.22, mix(col, "#000000", 0.35))
        if rng.random() < 0.35:
            s = rng.choice((-1, 1))
            L.poly([(x, y), (x + s * 3.2, y + 1.2), (x + s * 3.6, y + 0.7), (x + s * 0.4, y - 0.2)], leaf)
        y += rng.uniform(2.5, 4)


def jungleTree(L, rng, x, h, col, leaf):
    L.poly([(x - 1.4, -4), (x - 0.6, h * 0.7), (x + 0.6, h * 0.7), (x + 1.4, -4)], col)
    for _ in range(7):
        L.ellipse(x + rng.uniform(-7, 7), h * rng.uniform(0.7, 0.95), rng.uniform(3.5, 6), rng.uniform(2, 3.2), leaf)
    for _ in range(2):
        vx = x + rng.uniform(-5, 5)
        L.line([(vx, h * 0.75), (vx + 0.5, h * 0.5), (vx - 0.3, h * 0.3)], leaf, 0.25)


def fern(L, rng, x, s, col):
    for a in (20, 50, 80, 110, 140, 160):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        L.poly([(x, -0.5), (x + ca * s * 0.5 - sa * 0.6, sa * s * 0.5 + ca * 0.3), (x + ca * s, sa * s * 0.8),
                (x + ca * s * 0.5 + sa * 0.6, sa * s * 0.5 - ca * 0.3)], col)


def cactus(L, x, h, col):
    L.rect(x - 0.7, -2, 1.4, h + 2, col, rx=0.7)
    L.rect(x - 2.4, h * 0.45, 1.1, h * 0.35, col, rx=0.55)
    L.rect(x - 2.4, h * 0.45, 2.4, 0.9, col, rx=0.45)
    L.rect(x + 1.3, h * 0.3, 1.1, h * 0.4, col, rx=0.55)
    L.rect(x, h * 0.3, 2.4, 0.9, col, rx=0.45)


def mesa(L, x, w, h, col):
    L.poly([(x - w * 0.6, -4), (x - w * 0.42, h * 0.8), (x - w * 0.36, h), (x + w * 0.4, h), (x + w * 0.46, h * 0.75),
            (x + w * 0.6, -4)], col)


def wires(L, y, col, sag=2.5, spans=4):
    for k in range(spans):
        x0 = k * WIDTH / spans
        x1 = x0 + WIDTH / spans
        pts = [(lerp(x0, x1, i / 10), y - sag * math.sin(math.pi * i / 10)) for i in range(11)]
        L.line(pts, col, 0.12)
        L.rect(x0 - 0.3, -2, 0.6, y + 2.5, col)
        L.rect(x0 - 1.2, y + 1.2, 2.4, 0.3, col)


def rooftopProps(L, rng, col, accent):
    L.rect(0, -4, WIDTH, 5.4, col)
    L.rect(0, 1.4, WIDTH, 0.5, mix(col, "#ffffff", 0.15))
    for x in (12, 58, 104, 141):
        # water tower on stilts
        L.line([(x - 2, 1.9), (x - 1.5, 7)], col, 0.35)
        L.line([(x + 2, 1.9), (x + 1.5, 7)], col, 0.35)
        L.rect(x - 2.6, 7, 5.2, 5, col, rx=0.6)
        L.poly([(x - 2.9, 12), (x, 14.2), (x + 2.9, 12)], col)
        L.rect(x - 2.6, 9, 5.2, 0.3, mix(col, "#ffffff", 0.2))
    for x in (30, 80, 122):
        L.rect(x, 1.9, 5, 3, col)
        L.circle(x + 2.5, 3.4, 1.1, mix(col, "#ffffff", 0.12))
    for x in (40, 92, 150):
        L.line([(x, 1.9), (x, 12)], col, 0.18)
        L.line([(x - 1.5, 10), (x + 1.5, 10)], col, 0.12)
        L.line([(x - 1, 11.3), (x + 1, 11.3)], col, 0.12)
        L.circle(x, 12.2, 0.3, accent)


# --- the fifteen backdrops ----------------------------------------------------------------------

def cityBackdrop(rng, t):
    far, mid, near = Layer("far"), Layer("mid"), Layer("near")
    buildings(far, rng, t["far"], t["farLit"], (14, 38), widths=(5, 10), windows=0.25, gap=(0, 0.6))
    buildings(mid, rng, t["mid"], t["lit"], (10, 26), widths=(7, 14), windows=0.4, gap=(0.5, 4))
    buildings(near, rng, t["near"], t["lit"], (3, 8), widths=(10, 18), windows=0.3, gap=(4, 12), roofs=False)
    for x in range(8, 160, 32):
        lamp(near, x + 6, 10, t["near"], t["lit"])
    return far, mid, near


def themes():
    T = []
    # 0 night city
    T.append(dict(name="night city", sky=("#070b24", "#1b2452", "#3b3f7a"), stars=True,
                  body=("moon", 120, 70, 5, "#f4f1d6"), far="#2a3163", farLit="#5a63a8", mid="#181d40",
                  lit="#ffd66b", near="#0d1028", build=cityBackdrop, ground="Scenery/Ground0", mist="#9aa8ff"))
    # 1 dusk city
    T.append(dict(name="dusk city", sky=("#2b1b4d", "#c2527a", "#ffb46b"), body=("sun", 40, 18, 7, "#ffe3a0"),
                  clouds=8, cloud=("#ffd0b0", 0.35), far="#8a4a7c", farLit="#ffc18a", mid="#4a2a55", lit="#ffd27a",
                  near="#24163a", build=cityBackdrop, ground="Scenery/Ground0", mist="#ffc0c8"))

    def dojo(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        far.ridge(22, terms(rng, (1, 2, 5), 7), t["far"])
        for x in (20, 75, 130):
            pine(far, x, 20, 10, mix(t["far"], "#000000", 0.15))
        mid.ridge(5, terms(rng, (2, 3, 7), 1.5), t["mid"])
        for x in (10, 90):
            pagoda(mid, x + 18, 5, 20, 1, t["mid"], accent="#f0c070")
        for x in range(0, 160, 12):
            pine(mid, x + 5, 5, rng.uniform(7, 11), t["mid"])
        near.rect(0, -4, WIDTH, 7, t["near"])
        near.rect(0, 3, WIDTH, 0.8, t["accent"])
        for i in range(20):
            near.rect(i * 8 + 0.5, -4, 0.8, 9, t["near"])
        for x in range(4, 160, 40):
            near.line([(x, 9), (x, 12)], t["near"], 0.15)
            near.ellipse(x, 10.4, 1.2, 1.6, "#ff5533")
            near.circle(x, 10.4, 3, "#ffaa55", op=0.2)
        return far, mid, near

    T.append(dict(name="dojo", sky=("#f7c66b", "#f6a05a", "#f9dca0"), body=("sun", 100, 40, 9, "#fff3c8"),
                  clouds=6, cloud=("#ffffff", 0.4), far="#c98a6a", mid="#7a3b2e", near="#3a1c16", accent="#d9a441",
                  build=dojo, ground="Scenery/Ground2", mist="#fff0d8"))

    def bambooForest(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        for x in range(0, 160, 3):
            bamboo(far, rng, x + rng.uniform(0, 2), rng.uniform(40, 62), t["far"], t["far"])
        for x in range(0, 160, 6):
            bamboo(mid, rng, x + rng.uniform(0, 3), rng.uniform(40, 46), t["mid"], t["midLeaf"])
        for x in range(0, 160, 14):
            bamboo(near, rng, x + rng.uniform(0, 6), 30, t["near"], t["nearLeaf"])
        for x in range(0, 160, 7):
            fern(near, rng, x + rng.uniform(0, 3), rng.uniform(2.5, 4), t["nearLeaf"])
        return far, mid, near

    T.append(dict(name="bamboo forest", sky=("#cfe8c0", "#e8f4d8", "#f6fbe8"), body=("sun", 60, 75, 6, "#ffffff"),
                  far="#a8c99a", mid="#5f9a52", midLeaf="#77b060", near="#2f5d2c", nearLeaf="#3f7a34",
                  build=bambooForest, ground="Scenery/Ground1", mist="#f4ffe8"))

    def harbour(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        far.ridge(10, terms(rng, (1, 3), 4), t["far"])
        buildings(far, rng, mix(t["far"], "#000000", 0.1), t["lit"], (4, 12), widths=(3, 6), windows=0.2, gap=(1, 8))
        mid.rect(0, -4, WIDTH, 7, t["water"])
        for i in range(30):
            x = rng.uniform(0, WIDTH)
            mid.rect(x, rng.uniform(0.5, 2.5), rng.uniform(2, 6), 0.2, "#ffffff", op=0.3)
        ship(mid, 20, 3, 26, t["mid"])
        ship(mid, 100, 3, 18, t["mid"])
        crane(mid, 70, 3, 26, t["mid"])
        crane(mid, 145, 3, 20, t["mid"])
        near.rect(0, -4, WIDTH, 5, t["near"])
        for x in range(2, 160, 10):
            near.rect(x, 1, 1.2, 2.4, t["near"], rx=0.3)
        for x in (14, 54, 96, 132):
            c = rng.choice(t["boxes"])
            near.rect(x, 1, 12, 6, c)
            for k in range(6):
                near.rect(x + 0.6 + k * 1.9, 1.5, 0.6, 5, mix(c, "#000000", 0.25))
            if rng.random() < 0.6:
                near.rect(x + 1, 7, 10, 5, rng.choice(t["boxes"]))
        return far, mid, near

    T.append(dict(name="harbour", sky=("#3a78b8", "#8cc4e8", "#e6f4fa"), body=("sun", 135, 72, 6, "#fffbe0"),
                  clouds=10, cloud=("#ffffff", 0.6), far="#7c9cb8", lit="#fff1b0", water="#2d6a9a", mid="#2c3e55",
                  near="#3a3a44", boxes=("#c7402d", "#2f7fb8", "#e0a020", "#3f8f4a"), build=harbour,
                  ground="Scenery/Ground0", mist="#ffffff"))

    def snowTown(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        far.ridge(26, terms(rng, (1, 2, 4), 10), t["far"])
        far.ridge(24, terms(rng, (2, 5), 4), "#ffffff", op=0.35)
        for x in range(0, 160, 5):
            pine(far, x + rng.uniform(0, 3), rng.uniform(6, 12), rng.uniform(6, 9), mix(t["far"], "#000000", 0.2),
                 snow="#f4f8ff")
        mid.ridge(2, terms(rng, (3, 5), 0.8), "#eef4ff")
        x = 2
        while x < 155:
            w = rng.uniform(7, 11)
            house(mid, x, 1, w, rng.uniform(5, 8), rng.choice(t["walls"]), t["roof"], lit="#ffd67a", snow="#ffffff")
            x += w + rng.uniform(3, 9)
        near.ridge(1.2, terms(rng, (4, 7), 0.6), "#ffffff")
        for x in range(6, 160, 20):
            pine(near, x + rng.uniform(0, 8), 0.5, rng.uniform(10, 16), t["near"], snow="#ffffff")
        for x in range(16, 160, 40):
            lamp(near, x, 9, "#2a2f3a", "#ffd67a")
        return far, mid, near

    T.append(dict(name="snow town", sky=("#8aa6cc", "#c4d4ea", "#eef2f8"), snow=True, clouds=6,
                  cloud=("#ffffff", 0.5), far="#9fb2cc", walls=("#a04a3a", "#6a7a4a", "#4a5a7a", "#8a6a4a"),
                  roof="#3a3040", near="#2f4a3a", build=snowTown, ground="Scenery/Ground2", mist="#ffffff"))

    def desert(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        for x in (20, 60, 112, 146):
            mesa(far, x, rng.uniform(16, 26), rng.uniform(12, 22), t["far"])
        far.ridge(4, terms(rng, (2, 3), 2), t["far"])
        mid.ridge(5, terms(rng, (1, 2, 3), 3.5), t["mid"])
        mid.ridge(3, terms(rng, (2, 4), 2), mix(t["mid"], "#ffffff", 0.15))
        near.ridge(1, terms(rng, (3, 5), 0.8), t["near"])
        for x in range(10, 160, 28):
            cactus(near, x + rng.uniform(0, 10), rng.uniform(6, 10), t["cactus"])
        for x in range(0, 160, 9):
            near.ellipse(x + rng.uniform(0, 5), 0.6, rng.uniform(0.6, 1.4), 0.5, mix(t["near"], "#000000", 0.2))
        return far, mid, near

    T.append(dict(name="desert", sky=("#5aa0d8", "#b8dcef", "#fbe8c0"), body=("sun", 30, 70, 8, "#fffbe8"),
                  far="#d9a070", mid="#e8b878", near="#c98a4a", cactus="#3f7a3a", build=desert,
                  ground="Scenery/Ground1", mist="#fff0d0"))

    def neonAlley(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        buildings(far, rng, t["far"], t["farLit"], (20, 50), widths=(5, 9), windows=0.2, gap=(0, 0.5))
        buildings(mid, rng, t["mid"], "#6a5aa0", (16, 34), widths=(8, 13), windows=0.15, gap=(0, 1), neon=t["neon"])
        buildings(near, rng, t["near"], "#3a2a60", (6, 12), widths=(12, 20), windows=0.1, gap=(3, 10), roofs=False,
                  neon=t["neon"])
        wires(near, 18, "#05030c")
        return far, mid, near

    T.append(dict(name="neon alley", sky=("#0a0418", "#2a0e44", "#5a1a5e"), stars=True, far="#2a1a4a",
                  farLit="#8a4ac0", mid="#170c2c", near="#0b0616", neon=("#ff3fb4", "#33e6ff", "#c6ff3f", "#ffb020"),
                  build=neonAlley, ground="Scenery/Ground0", mist="#ff7ad8"))

    def rooftop(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        buildings(far, rng, t["far"], t["farLit"], (20, 46), widths=(5, 9), windows=0.3, gap=(0, 1))
        buildings(mid, rng, t["mid"], t["lit"], (6, 20), widths=(8, 14), windows=0.35, gap=(1, 5))
        rooftopProps(near, rng, t["near"], "#ff3030")
        return far, mid, near

    T.append(dict(name="rooftop", sky=("#10183a", "#3a4a8a", "#8a7ab8"), stars=True, body=("moon", 40, 60, 4, "#ffffff"),
                  far="#4a4f88", farLit="#8a8fd0", mid="#262a55", lit="#ffe08a", near="#14162e", build=rooftop,
                  ground="Scenery/Ground0", mist="#b0b8ff"))

    def temple(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        far.ridge(28, terms(rng, (1, 2, 3), 12), t["far"])
        for x in (30, 110):
            pagoda(far, x, 18 + rng.uniform(0, 6), 10, 4, mix(t["far"], "#000000", 0.2))
        mid.ridge(4, terms(rng, (2, 5), 1.5), t["mid"])
        pagoda(mid, 60, 4, 22, 3, t["mid"], accent="#e0503a")
        pagoda(mid, 140, 4, 16, 2, t["mid"], accent="#e0503a")
        for x in (10, 30, 96, 118):
            roundTree(mid, rng, x, 3, rng.uniform(9, 13), mix(t["mid"], "#2a4a2a", 0.4))
        # torii gates and stone lanterns
        for x in (20, 100):
            near.rect(x - 6, -2, 1.2, 14, t["gate"])
            near.rect(x + 4.8, -2, 1.2, 14, t["gate"])
            near.poly([(x - 8.5, 12), (x + 8.5, 12), (x + 9, 13.6), (x - 9, 13.6)], t["gate"])
            near.rect(x - 7, 9.6, 14, 0.9, t["gate"])
        for x in (50, 70, 135, 155):
            near.rect(x - 0.5, -2, 1, 4, t["near"])
            near.rect(x - 1.4, 2, 2.8, 2, t["near"])
            near.rect(x - 0.7, 2.4, 1.4, 1.1, "#ffcf70")
            near.poly([(x - 2, 4), (x, 5.4), (x + 2, 4)], t["near"])
        return far, mid, near

    T.append(dict(name="temple", sky=("#f4a3a8", "#fcd1c0", "#fff0dc"), body=("sun", 80, 48, 12, "#fff7e8"),
                  clouds=5, cloud=("#ffffff", 0.4), far="#d99aa0", mid="#8a4a5a", near="#4a2a30", gate="#c8302a",
                  build=temple, ground="Scenery/Ground2", mist="#ffe0e8"))

    def industrial(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        x = 0
        while x < 158:
            w = rng.uniform(12, 22)
            factory(far, rng, x, w, rng.uniform(8, 16), t["far"], t["farLit"])
            x += w + rng.uniform(0, 3)
        x = 2
        while x < 150:
            w = rng.uniform(14, 24)
            factory(mid, rng, x, w, rng.uniform(5, 10), t["mid"], t["lit"])
            x += w + rng.uniform(4, 12)
        for x in (40, 120):
            mid.rect(x - 4, -4, 8, 12, t["mid"], rx=1)
            mid.ellipse(x, 8, 4, 1.2, t["mid"])
        near.rect(0, 4, WIDTH, 1.0, t["pipe"])
        near.rect(0, 7.5, WIDTH, 0.7, t["pipe"])
        for x in range(0, 160, 16):
            near.rect(x + 1, -2, 0.8, 10, t["near"])
            near.rect(x + 0.4, 3.6, 2, 1.8, t["near"])
        fence(near, 0, 3.2, t["near"], step=1.6)
        return far, mid, near

    T.append(dict(name="industrial", sky=("#5a5048", "#a08a70", "#e0c090"), body=("sun", 110, 30, 7, "#ffe0a0"),
                  clouds=9, cloud=("#8a7a6a", 0.35), far="#7a6e66", farLit="#e0b060", mid="#4a403a", lit="#ffc050",
                  near="#2a2522", pipe="#8a5030", build=industrial, ground="Scenery/Ground0", mist="#d8c8b0"))

    def jungle(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        far.ridge(20, terms(rng, (1, 3, 6), 8), t["far"])
        far.ridge(16, terms(rng, (5, 11), 2.5), mix(t["far"], "#000000", 0.1))
        for x in range(0, 160, 14):
            jungleTree(mid, rng, x + rng.uniform(0, 6), rng.uniform(22, 34), t["trunk"], t["mid"])
        for x in range(0, 160, 4):
            fern(near, rng, x + rng.uniform(0, 2), rng.uniform(3, 6), t["near"])
        for x in range(0, 160, 40):
            near.line([(x + 5, 32), (x + 6, 24), (x + 4.5, 16), (x + 6, 10)], t["near"], 0.35)
            near.ellipse(x + 6, 10, 1.2, 0.6, t["near"])
        return far, mid, near

    T.append(dict(name="jungle", sky=("#2f8f7a", "#8fd0a0", "#e0f4c8"), body=("sun", 70, 78, 6, "#ffffe0"),
                  clouds=5, cloud=("#ffffff", 0.35), far="#4f9a6a", mid="#2f7040", trunk="#4a3522", near="#1a4a26",
                  build=jungle, ground="Scenery/Ground1", mist="#e0ffe8"))

    def graveyard(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        far.ridge(12, terms(rng, (1, 2, 4), 5), t["far"])
        # chapel on the hill
        far.rect(96, 12, 10, 10, mix(t["far"], "#000000", 0.2))
        far.poly([(95, 22), (101, 27), (107, 22)], mix(t["far"], "#000000", 0.2))
        far.rect(99.5, 22, 3, 10, mix(t["far"], "#000000", 0.2))
        far.poly([(99, 32), (101, 36), (103, 32)], mix(t["far"], "#000000", 0.2))
        far.rect(100.5, 15, 1, 2, "#ffd070")
        mid.ridge(2, terms(rng, (2, 5), 1), t["mid"])
        for x in (15, 70, 125):
            deadTree(mid, rng, x + rng.uniform(0, 10), rng.uniform(16, 22), t["mid"])
        for x in range(0, 160, 7):
            tomb(mid, rng, x + rng.uniform(0, 4), mix(t["mid"], "#ffffff", 0.1))
        for x in range(0, 160, 11):
            tomb(near, rng, x + rng.uniform(0, 5), t["near"])
        fence(near, 0, 6, "#101018", step=2.0)
        return far, mid, near

    T.append(dict(name="graveyard", sky=("#0e1420", "#2a3550", "#5a6a7a"), stars=True,
                  body=("moon", 45, 58, 8, "#f0f4e0"), clouds=6, cloud=("#8a9ab0", 0.3), far="#2a3345",
                  mid="#1c2230", near="#11151e", build=graveyard, ground="Scenery/Ground2", mist="#b8c8e0"))

    def beach(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        far.rect(0, -4, WIDTH, 9, t["sea"])
        for i in range(40):
            far.rect(rng.uniform(0, WIDTH), rng.uniform(1, 8), rng.uniform(1.5, 5), 0.25, "#ffe0b0",
                     op=round(rng.uniform(0.3, 0.7), 2))
        far.ridge(9, terms(rng, (1, 2), 1.2), t["island"])
        far.rect(0, -4, WIDTH, 7.5, t["sea"])
        mid.ridge(1.5, terms(rng, (2, 3), 0.6), t["sand"])
        for x in (30, 95):
            mid.rect(x, 1.5, 9, 5, t["hut"])
            mid.poly([(x - 1.5, 6.5), (x + 4.5, 10), (x + 10.5, 6.5)], mix(t["hut"], "#ffe080", 0.3))
            mid.rect(x + 3.5, 1.5, 2, 3, mix(t["hut"], "#000000", 0.4))
        for x in (12, 60, 130):
            palm(mid, rng, x, 1.5, rng.uniform(14, 18), t["mid"])
        for x in (20, 84, 148):
            palm(near, rng, x + rng.uniform(0, 8), 0, rng.uniform(22, 28), t["near"])
        return far, mid, near

    T.append(dict(name="sunset beach", sky=("#3a1a5a", "#e0506a", "#ffc060"), body=("sun", 80, 11, 9, "#fff0a0"),
                  clouds=7, cloud=("#ff9a8a", 0.45), sea="#6a3a7a", island="#5a2a5a", sand="#d08a6a",
                  hut="#8a4a3a", mid="#3a1a3a", near="#1e0e22", build=beach, ground="Scenery/Ground1",
                  mist="#ffd0c0"))

    def mountainPass(rng, t):
        far, mid, near = Layer("far"), Layer("mid"), Layer("near")
        base = terms(rng, (1, 2, 3, 5), 16)
        far.ridge(38, base, t["far"])
        # snow caps: a band under the crest, only where the crest rises above the snow line
        snowLine = 44.0
        crest = [(i * 1.0, 38 + sum(a * math.sin(2 * math.pi * k * i / WIDTH + ph) for k, a, ph in base))
                 for i in range(int(WIDTH) + 1)]
        lower = [(x, y - 3.5 if y - 3.5 > snowLine else min(y, snowLine)) for x, y in crest]
        far.items.append(polygon(far.P(crest + list(reversed(lower))), fill="#f4f8ff"))
        mid.ridge(14, terms(rng, (2, 3, 7), 6), t["mid"])
        for x in range(0, 160, 4):
            pine(mid, x + rng.uniform(0, 3), rng.uniform(4, 9), rng.uniform(5, 8), mix(t["mid"], "#000000", 0.25))
        near.ridge(1, terms(rng, (3, 6), 0.8), t["near"])
        for x in range(0, 160, 9):
            pine(near, x + rng.uniform(0, 5), 0, rng.uniform(10, 18), t["near"])
        for x in (30, 110):
            near.poly([(x - 4, -1), (x - 2, 2.5), (x + 1, 3.2), (x + 4, 1.5), (x + 5, -1)], "#4a4f58")
        return far, mid, near

    T.append(dict(name="mountain pass", sky=("#2a5ab0", "#8ab8e8", "#e8f0f8"), body=("sun", 140, 80, 5, "#ffffff"),
                  clouds=9, cloud=("#ffffff", 0.55), far="#7a8ab8", mid="#4a6a7a", near="#1f3a30",
                  build=mountainPass, ground="Scenery/Ground1", mist="#ffffff"))
    return T


# --- ground and mist --------------------------------------------------------------------------

GROUND_W, GROUND_H = 50.0, 40.0


def groundDoc(items, d):
    return svgDoc(GROUND_W * PPU, GROUND_H * PPU, items, d, ppu=PPU, pivot=(0.5, 1))


def gx(x):
    return x * PPU


def gy(y):  # y below the ground level (positive down)
    return y * PPU


def ground0():
    """Paved street: kerb, asphalt with lane dashes, dark base."""
    d = Defs()
    W, H = GROUND_W * PPU, GROUND_H * PPU
    it = [rect(0, 0, W, H, fill=d.lin([(0, "#3a3c44"), (1, "#15161b")])),
          rect(0, 0, W, gy(1.6), fill="#9aa0aa"), rect(0, 0, W, gy(0.35), fill="#c8ccd4"),
          rect(0, gy(1.6), W, gy(0.4), fill="#5a5e68")]
    for i in range(5):  # kerb joints every 10 units: tiles line up
        it.append(rect(gx(i * 10 + 4.9), gy(0.35), gx(0.2), gy(1.25), fill="#6a707a"))
    for x in (2.5, 27.5):
        it.append(rect(gx(x), gy(8), gx(20), gy(0.9), fill="#e8d27a"))
    rng = random.Random(7)
    for _ in range(60):
        x, y = rng.uniform(1, 49), rng.uniform(3, 38)
        it.append(rect(gx(x), gy(y), gx(rng.uniform(0.3, 1.0)), gy(0.25), fill="#000000", op=0.25))
    it.append(rect(0, gy(14), W, gy(0.5), fill="#000000", op=0.2))
    return groundDoc(it, d)


def ground1():
    """Earth: grass lip on top, soil with stones and roots."""
    d = Defs()
    W, H = GROUND_W * PPU, GROUND_H * PPU
    it = [rect(0, 0, W, H, fill=d.lin([(0, "#7a5230"), (1, "#2e1c10")]))]
    # grass lip with whole-period waves so tiles meet
    pts = [(0, gy(2.2))]
    for i in range(101):
        x = GROUND_W * i / 100
        y = 1.6 + 0.5 * math.sin(2 * math.pi * 5 * x / GROUND_W) + 0.3 * math.sin(2 * math.pi * 12 * x / GROUND_W + 1)
        pts.append((gx(x), gy(y)))
    pts += [(W, gy(2.2)), (W, 0), (0, 0)]
    it.append(polygon(pts, fill="#4f8f3a"))
    it.append(rect(0, 0, W, gy(0.4), fill="#7fc05a"))
    rng = random.Random(11)
    for _ in range(26):
        x, y = rng.uniform(2, 48), rng.uniform(4, 37)
        r = rng.uniform(0.5, 1.4)
        it.append(ellipse(gx(x), gy(y), gx(r * 1.3), gy(r), fill="#9a8a7a", stroke="#3a2a1a", sw=2))
    return groundDoc(it, d)


def ground2():
    """Stone flagstones: pale ledge and staggered blocks, 10 units per block so tiles line up."""
    d = Defs()
    W, H = GROUND_W * PPU, GROUND_H * PPU
    it = [rect(0, 0, W, H, fill=d.lin([(0, "#6a6470"), (1, "#24212a")])),
          rect(0, 0, W, gy(1.2), fill="#b8b0a8"), rect(0, 0, W, gy(0.3), fill="#dcd6ce"),
          rect(0, gy(1.2), W, gy(0.35), fill="#4a4550")]
    rng = random.Random(5)
    for row in range(6):
        y0 = 1.55 + row * 4.0
        off = 0 if row % 2 == 0 else 5
        for i in range(-1, 6):
            x0 = i * 10 + off
            shade = mix("#8a8290", "#5a5462", rng.uniform(0, 1) * 0.5 + row * 0.08)
            it.append(rect(gx(x0 + 0.2), gy(y0 + 0.2), gx(9.6), gy(3.6), fill=shade, stroke="#2a2630", sw=3, rx=6))
            it.append(rect(gx(x0 + 0.8), gy(y0 + 0.5), gx(8.4), gy(0.5), fill="#ffffff", op=0.12, rx=3))
    return groundDoc(it, d)


def mist():
    """Soft drifting bands, wide and tileable; white so the scene may tint it."""
    L = Layer("near")
    L.top, L.bottom = 22.0, -2.0
    rng = random.Random(3)
    band = L.d.lin([(0, "#ffffff", 0), (0.5, "#ffffff", 0.22), (1, "#ffffff", 0)])
    L.items.append(rect(0, L.Y(9), WIDTH * PPU, 9 * PPU, fill=band))
    blob = L.d.rad([(0, "#ffffff", 0.3), (0.6, "#ffffff", 0.12), (1, "#ffffff", 0)])
    for _ in range(26):
        L.ellipse(rng.uniform(0, WIDTH), rng.uniform(1, 14), rng.uniform(8, 20), rng.uniform(2, 5), blob)
    for _ in range(10):
        L.ellipse(rng.uniform(0, WIDTH), rng.uniform(0, 6), rng.uniform(10, 24), rng.uniform(1, 2.5), "#ffffff", op=0.12)
    return L


def main():
    entries = []
    for k, t in enumerate(themes()):
        rng = random.Random(1000 + k)
        layers = {"sky": sky(t, rng)}
        layers["far"], layers["mid"], layers["near"] = t["build"](rng, t)
        out = []
        for name in ("sky", "far", "mid", "near"):
            res = f"Scenery/Backdrop{k}/{name}"
            layers[name].write(res)
            b, top = LAYERS[name]
            out.append({"sprite": res, "parallaxFactor": PARALLAX[name], "size": [WIDTH, top - b], "bottom": b})
        entries.append({"name": f"Scenery/Backdrop{k}", "theme": t["name"], "layers": out, "ground": t["ground"],
                        "mistTint": t["mist"]})
    for i, g in enumerate((ground0, ground1, ground2)):
        write(f"Scenery/Ground{i}", g())
    mist().write("Scenery/Mist")
    doc = {
        "about": ("Fifteen backdrops, each a stack of layers listed far to near. Every layer tiles horizontally "
                  "(tile width 'size'[0]); its pivot is at the bottom centre of the street line, y = 0, and it "
                  "reaches 'bottom' units below it. parallaxFactor suits a backdrop root that follows the camera: "
                  "0 stays fixed on screen, 1 would move with the street."),
        "tileWidth": WIDTH,
        "backdrops": entries,
        "grounds": [{"sprite": f"Scenery/Ground{i}", "size": [GROUND_W, GROUND_H],
                     "note": "top edge at the pivot (ground level); tiles every size[0] units"} for i in range(3)],
        "mist": {"sprite": "Scenery/Mist", "size": [WIDTH, 24.0], "bottom": -2.0,
                 "note": "white, semi-transparent; tint with the backdrop's mistTint; tiles every size[0] units"},
    }
    with open(f"{ASSETS}/Scenery/backdrops.json", "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
