"""Hand-held weapons: drawn with y up from the grip (0, 0), in sprite units (100 per world unit)."""
import math
from svgkit import *

PPU = 100
# Reach above the grip in world units, rising with the shop price.
REACH = {
    "Nutcracker": 6.0, "Strike": 7.0, "Bloodletter": 7.8, "Axe-calibur": 8.6, "Reaper": 9.4,
    "Muramasa": 10.2, "Kingslayer": 11.0, "Neanderthal": 11.8, "Slice&Dice": 12.6,
    "Decapitator": 13.6, "Oblivion": 15.0,
}
ORDER = list(REACH.keys())

STEEL = [(0, "#ffffff"), (0.45, "#dfe6ee"), (0.55, "#aebccb"), (1, "#8393a5")]
LEATHER = "#6e3b1f"
WRAP = "#3a2214"
GOLD = [(0, "#fff1a8"), (0.5, "#f2c14e"), (1, "#b07b12")]
SW = 9  # outline width in sprite units


def wrapBands(x0, x1, y0, y1, n, col=WRAP):
    """Diagonal cord wraps on a handle."""
    out = []
    if n <= 0:
        return out
    step = (y1 - y0) / n
    for i in range(n):
        ya = y0 + i * step
        out.append(polygon([(x0, ya), (x1, ya + step * 0.45), (x1, ya + step * 0.75), (x0, ya + step * 0.3)],
                           fill=col))
    return out


def handle(d, y0, y1, hw, col=LEATHER, wraps=4, pommel=None):
    items = [rect(-hw, y0, 2 * hw, y1 - y0, fill=col, stroke=OUT, sw=SW, rx=hw * 0.5)]
    items += wrapBands(-hw + 3, hw - 3, y0 + 6, y1 - 6, wraps)
    if pommel:
        items.append(circle(0, y0 - pommel * 0.6, pommel, fill=d.rad(GOLD, 35, 35, 70), stroke=OUT, sw=SW))
    return items


def glint(x, y, s):
    """Four-point sparkle for a polished edge."""
    pts = []
    for k in range(8):
        a = math.radians(k * 45 + 90)
        r = s if k % 2 == 0 else s * 0.25
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    return polygon(pts, fill="#ffffff")


def straightBlade(d, base, tip, hw, tipLen, steel=STEEL, fuller=None, edge=None):
    out = [polygon([(hw, base), (hw, tip - tipLen), (0, tip), (-hw, tip - tipLen), (-hw, base)],
                   fill=d.lin(steel, 0, 0, 100, 0), stroke=OUT, sw=SW)]
    # light half: the blade's bevel catches the light on one side
    out.append(polygon([(-hw + 6, base + 4), (-hw + 6, tip - tipLen), (0, tip - 14), (0, base + 4)],
                       fill="#ffffff", op=0.45))
    if fuller:
        out.append(rect(-hw * 0.18, base + 40, hw * 0.36, (tip - tipLen - base) * 0.75, fill=fuller, rx=hw * 0.18))
    if edge:
        out.append(path(poly([(hw - 5, base + 10), (hw - 5, tip - tipLen), (0, tip - 8)], close=False),
                        stroke=edge, sw=5))
    return out


def guard(d, y, hw, h, fill, curl=0):
    pts = [(hw, y), (hw + curl, y + h + curl), (hw - h * 0.4, y + h), (-hw + h * 0.4, y + h), (-hw - curl, y + h + curl),
           (-hw, y)]
    return polygon(pts, fill=fill, stroke=OUT, sw=SW)


# --- the eleven weapons -------------------------------------------------------------------------

def nutcracker(d, L):
    """War hammer: iron head on a short haft."""
    items = handle(d, -70, L - 170, 22, col="#8a5a32", wraps=0)
    items += [rect(-16, -40, 32, 60, fill=WRAP, rx=8), rect(-16, 90, 32, 40, fill=WRAP, rx=8)]
    head = rect(-105, L - 195, 210, 180, fill=d.lin(STEEL, 0, 0, 100, 0), stroke=OUT, sw=SW, rx=22)
    items.append(head)
    items.append(rect(-118, L - 210, 26, 210, fill="#5c6673", stroke=OUT, sw=SW, rx=8))
    items.append(rect(92, L - 210, 26, 210, fill="#5c6673", stroke=OUT, sw=SW, rx=8))
    items.append(rect(-85, L - 180, 70, 22, fill="#ffffff", op=0.55, rx=10))
    for sx in (-50, 0, 50):
        items.append(circle(sx, L - 105, 11, fill="#4a525d", stroke=OUT, sw=5))
    items.append(circle(0, -78, 20, fill="#5c6673", stroke=OUT, sw=SW))
    return items, 135, 240


def strike(d, L):
    """Plain arming sword."""
    items = handle(d, -62, 62, 17, pommel=24)
    items += [guard(d, 62, 92, 26, d.lin(GOLD, 0, 0, 100, 0), curl=10)]
    items += straightBlade(d, 88, L - 6, 45, 95, fuller="#9fb0c2")
    items.append(glint(-20, L - 150, 30))
    return items, 110, 120


def bloodletter(d, L):
    """Serrated sabre with a blood-red fuller."""
    items = handle(d, -62, 62, 17, col="#402020", pommel=22)
    items.append(guard(d, 62, 80, 24, "#7a1010", curl=18))
    base, tip = 86, L - 6
    right = []
    # sawtooth back edge
    n = 10
    for i in range(n):
        y = base + (tip - 160 - base) * i / n
        right += [(48, y), (62, y + (tip - 160 - base) / n * 0.5)]
    pts = [(-44, base)] + [(-44, tip - 220), (-20, tip - 60), (10, tip)] + list(reversed(right)) + [(48, base)]
    pts = [(-44, base), (-44, tip - 220), (-18, tip - 70), (12, tip)] + [(48, tip - 150)] + list(reversed(right)) + [(48, base)]
    items.append(polygon(pts, fill=d.lin([(0, "#ffffff"), (0.5, "#d9d0d0"), (1, "#9b8c8c")], 0, 0, 100, 0),
                         stroke=OUT, sw=SW))
    items.append(rect(-8, base + 40, 18, tip - base - 260, fill="#b5121b", rx=9))
    items.append(polygon([(-36, base + 8), (-36, tip - 230), (-14, tip - 90), (-14, base + 8)], fill="#ffffff", op=0.5))
    items += [circle(0, tip - 200, 10, fill="#b5121b"), circle(-4, tip - 175, 6, fill="#b5121b")]
    items.append(glint(-26, tip - 120, 26))
    return items, 110, 120


def axecalibur(d, L):
    """Long-hafted battle axe with a spear point."""
    items = handle(d, -80, L - 150, 18, col="#8a5a32", wraps=3)
    top = L - 6
    items.append(polygon([(0, top), (22, top - 120), (-22, top - 120)], fill=d.lin(STEEL, 0, 0, 100, 0), stroke=OUT, sw=SW))
    hy = top - 330  # centre of the axe head
    blade = [(14, hy - 70), (110, hy - 150), (175, hy - 120), (205, hy), (175, hy + 120), (110, hy + 150),
             (14, hy + 70)]
    items.append(polygon(blade, fill=d.lin(STEEL, 100, 0, 0, 0), stroke=OUT, sw=SW))
    items.append(path(poly([(178, hy - 105), (196, hy), (178, hy + 105)], close=False), stroke="#ffffff", sw=10))
    back = [(-14, hy - 50), (-90, hy - 80), (-70, hy), (-90, hy + 80), (-14, hy + 50)]
    items.append(polygon(back, fill=d.lin(STEEL, 0, 0, 100, 0), stroke=OUT, sw=SW))
    items.append(rect(-26, hy - 80, 52, 160, fill="#5c6673", stroke=OUT, sw=SW, rx=10))
    items.append(circle(0, hy, 12, fill=d.rad(GOLD), stroke=OUT, sw=5))
    items.append(circle(0, -92, 18, fill="#5c6673", stroke=OUT, sw=SW))
    items.append(glint(150, hy + 60, 26))
    return items, 215, 120


def reaper(d, L):
    """Scythe: tall snath with a long curved blade sweeping to the front."""
    top = L - 6
    items = [rect(-16, -90, 32, top - 30 + 90, fill="#4a3426", stroke=OUT, sw=SW, rx=12)]
    items += wrapBands(-13, 13, -60, 60, 3, col="#1f140d")
    items.append(rect(-26, 180, 52, 28, fill="#2a2a2a", stroke=OUT, sw=SW, rx=8))  # side grip
    def bez(p0, p1, p2, n=18):
        return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
                 (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in (i / n for i in range(n + 1))]
    tipPt = (430, top - 400)
    spine = bez((0, top - 30), (320, top + 10), tipPt)
    edge = bez((10, top - 150), (270, top - 110), tipPt)
    items.append(polygon(spine + list(reversed(edge)),
                         fill=d.lin([(0, "#e8eef5"), (0.6, "#9aa7b5"), (1, "#5a6674")], 0, 0, 0, 100),
                         stroke=OUT, sw=SW))
    items.append(path(poly(edge[3:-1], close=False), stroke="#ffffff", sw=9))
    items.append(path(poly([(x, y - 22) for x, y in spine[2:-5]], close=False), stroke="#ffffff", sw=6,
                      extra='stroke-opacity="0.6"'))
    items.append(rect(-30, top - 120, 60, 80, fill="#2a2a2a", stroke=OUT, sw=SW, rx=10))
    items.append(circle(0, top - 80, 12, fill="#a8b4c0", stroke=OUT, sw=4))
    items.append(glint(240, top - 90, 30))
    return items, 450, 120


def muramasa(d, L):
    """Katana: gentle curve, round tsuba, long diamond-wrapped tsuka, violet temper line."""
    items = [rect(-17, -150, 34, 290, fill="#f2efe6", stroke=OUT, sw=SW, rx=10)]
    for i in range(6):
        y = -135 + i * 46
        items.append(polygon([(-14, y), (0, y + 20), (14, y), (0, y + 40)], fill="#2b1d3d"))
    items.append(rect(-20, -172, 40, 28, fill="#2b1d3d", stroke=OUT, sw=SW, rx=6))
    items.append(ellipse(0, 150, 62, 16, fill=d.lin(GOLD, 0, 0, 100, 0), stroke=OUT, sw=SW))
    items.append(rect(-20, 162, 40, 30, fill="#c9a227", stroke=OUT, sw=SW, rx=5))
    base, tip = 190, L - 6
    n = 16
    back, edge = [], []
    for i in range(n + 1):
        t = i / n
        y = lerp(base, tip - 60, t)
        bend = 70 * t * t  # the curve leans back toward -x
        back.append((-26 - bend, y))
        edge.append((26 - bend * 1.05, y))
    tipPt = (-70 - 14, tip)
    pts = edge + [tipPt] + list(reversed(back))
    items.append(polygon(pts, fill=d.lin([(0, "#ced6e0"), (0.5, "#eef2f7"), (1, "#ffffff")], 0, 0, 100, 0),
                         stroke=OUT, sw=SW))
    hamon = []
    for i in range(n + 1):
        x, y = edge[i]
        hamon.append((x - 14 - 6 * math.sin(i * 1.7), y))
    items.append(path(poly(hamon, close=False), stroke="#8a4fd8", sw=7))
    items.append(path(poly([(x - 4, y) for x, y in back[1:-2]], close=False), stroke="#7c8796", sw=6))
    items.append(glint(edge[n - 3][0] - 12, edge[n - 3][1], 28))
    return items, 105, 200


def kingslayer(d, L):
    """Ornate golden great sword with a jewelled guard."""
    items = handle(d, -90, 90, 20, col="#1f3d7a", wraps=5, pommel=32)
    items.append(guard(d, 88, 150, 36, d.lin(GOLD, 0, 0, 100, 0), curl=30))
    items.append(circle(0, 106, 18, fill="#d12a4a", stroke=OUT, sw=6))
    items.append(circle(-100, 106, 10, fill="#2a7fd1", stroke=OUT, sw=4))
    items.append(circle(100, 106, 10, fill="#2a7fd1", stroke=OUT, sw=4))
    base, tip = 120, L - 6
    items += straightBlade(d, base, tip, 68, 160, fuller=d.lin(GOLD, 0, 0, 100, 0))
    # ricasso collar
    items.append(polygon([(68, base), (90, base + 70), (68, base + 130), (-68, base + 130), (-90, base + 70), (-68, base)],
                         fill=d.lin(GOLD, 0, 0, 100, 0), stroke=OUT, sw=SW))
    items.append(circle(0, base + 65, 20, fill="#2fbf71", stroke=OUT, sw=6))
    items.append(glint(-34, tip - 240, 36))
    return items, 200, 160


def neanderthal(d, L):
    """Huge knotted club with a bone lashed on."""
    top = L - 6
    wood = d.lin([(0, "#c48a52"), (0.5, "#9b6232"), (1, "#6a3f1c")], 0, 0, 100, 0)
    pts = [(28, -110), (40, top * 0.35), (95, top * 0.7), (130, top - 160), (120, top - 40), (60, top), (-40, top - 10),
           (-115, top - 70), (-135, top - 200), (-95, top * 0.7), (-34, top * 0.35), (-26, -110)]
    items = [polygon(pts, fill=wood, stroke=OUT, sw=SW + 2)]
    items.append(polygon([(-20, -90), (-26, top * 0.35), (-80, top * 0.7), (-112, top - 200), (-95, top - 90),
                          (-60, top * 0.72), (-8, top * 0.36)], fill="#ffffff", op=0.22))
    for (x, y, r) in [(40, top * 0.55, 18), (-50, top * 0.75, 22), (70, top - 250, 20), (-20, top - 110, 16),
                      (10, top * 0.42, 12)]:
        items.append(ellipse(x, y, r * 1.3, r, fill="#5a3416", stroke=OUT, sw=5))
    # iron spikes driven through the head
    for (x, y, a) in [(125, top - 120, 10), (-128, top - 150, 170), (100, top * 0.74, -10), (-102, top * 0.78, 190),
                      (60, top - 70, 60), (-70, top - 75, 120)]:
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        tip = (x + ca * 55, y + sa * 55)
        items.insert(0, polygon([(x - sa * 16, y + ca * 16), tip, (x + sa * 16, y - ca * 16)],
                             fill="#c0c8d2", stroke=OUT, sw=6))
    # bone lashed across the head
    by = top - 330
    items.append(path(poly([(-150, by - 40), (150, by + 40)], close=False), stroke=OUT, sw=50))
    items.append(path(poly([(-150, by - 40), (150, by + 40)], close=False), stroke="#f4ecd6", sw=34))
    for (x, y) in [(-160, by - 30), (-140, by - 60), (160, by + 30), (140, by + 60)]:
        items.append(circle(x, y, 22, fill="#f4ecd6", stroke=OUT, sw=6))
    items.append(rect(-46, by - 60, 92, 40, fill="#7a4a22", stroke=OUT, sw=5, rx=10))
    items.append(rect(-46, by + 10, 92, 40, fill="#7a4a22", stroke=OUT, sw=5, rx=10))
    items += wrapBands(-22, 22, -80, 90, 4, col="#4a2c14")
    return items, 195, 130


def sliceanddice(d, L):
    """Giant butcher's cleaver on a long handle."""
    top = L - 6
    items = handle(d, -90, top - 560, 22, col="#2d2d33", wraps=0)
    for y in (-40, 60, 160):
        items.append(circle(0, y, 9, fill="#c0c8d2", stroke=OUT, sw=4))
    items.append(rect(-30, top - 600, 60, 60, fill="#8c96a3", stroke=OUT, sw=SW, rx=10))
    bx0, bx1 = -40, 250
    blade = [(bx0, top - 560), (bx1, top - 540), (bx1 + 20, top - 30), (bx0 + 10, top)]
    items.append(polygon(blade, fill=d.lin([(0, "#9aa6b4"), (0.3, "#e7edf3"), (0.7, "#c8d1db"), (1, "#ffffff")],
                                           0, 0, 100, 0), stroke=OUT, sw=SW))
    items.append(path(poly([(bx1 - 8, top - 530), (bx1 + 10, top - 40)], close=False), stroke="#ffffff", sw=12))
    items.append(circle(50, top - 110, 34, fill="#2a2a33", stroke=OUT, sw=SW))
    items.append(rect(bx0 + 12, top - 548, 24, 530, fill="#6c7684", rx=10))
    items += [circle(150, top - 300, 14, fill="#b5121b"), circle(180, top - 340, 9, fill="#b5121b"),
              circle(120, top - 420, 11, fill="#b5121b")]
    items.append(glint(200, top - 150, 32))
    return items, 290, 130


def decapitator(d, L):
    """Glaive: very long pole with a broad curved blade and a back hook."""
    top = L - 6
    items = [rect(-17, -110, 34, top - 420 + 110, fill="#3b2a4a", stroke=OUT, sw=SW, rx=12)]
    for y in (-40, 260, 560, 860):
        if y < top - 450:
            items.append(rect(-22, y, 44, 30, fill="#c0c8d2", stroke=OUT, sw=5, rx=6))
    items.append(circle(0, -118, 22, fill="#c0c8d2", stroke=OUT, sw=SW))
    base = top - 470
    blade = [(-30, base), (40, base + 40), (105, base + 170), (130, base + 300), (110, base + 400), (20, top),
             (-10, top - 80), (-50, base + 330), (-60, base + 200), (-50, base + 80)]
    items.append(polygon(blade, fill=d.lin([(0, "#aab5c2"), (0.5, "#f4f7fb"), (1, "#ffffff")], 0, 0, 100, 0),
                         stroke=OUT, sw=SW))
    items.append(path(poly([(48, base + 60), (112, base + 180), (128, base + 300), (106, base + 395), (30, top - 30)],
                           close=False), stroke="#ffffff", sw=10))
    items.append(path(poly([(-25, base + 90), (-30, base + 320), (0, top - 120)], close=False), stroke="#7c8796", sw=7))
    hook = [(-40, base + 60), (-130, base + 120), (-160, base + 190), (-105, base + 150), (-45, base + 150)]
    items.append(polygon(hook, fill="#c0c8d2", stroke=OUT, sw=SW))
    items.append(polygon([(-40, base - 60), (40, base - 60), (32, base + 30), (-32, base + 30)],
                         fill=d.lin(GOLD, 0, 0, 100, 0), stroke=OUT, sw=SW))
    items.append(circle(0, base - 15, 14, fill="#d12a4a", stroke=OUT, sw=5))
    items.append(glint(70, base + 250, 30))
    return items, 175, 150


def oblivion(d, L):
    """Colossal black sword with flame-jagged edges and a glowing core."""
    items = handle(d, -110, 110, 24, col="#231833", wraps=6)
    items.append(circle(0, -150, 36, fill="#2a2040", stroke=OUT, sw=SW))
    items.append(circle(0, -150, 16, fill="#38e8ff"))
    gpts = [(70, 100), (190, 150), (230, 230), (150, 190), (60, 190), (-60, 190), (-150, 190), (-230, 230), (-190, 150),
            (-70, 100)]
    items.append(polygon(gpts, fill="#2a2040", stroke=OUT, sw=SW))
    items.append(polygon([(40, 130), (0, 200), (-40, 130)], fill="#38e8ff"))
    base, tip = 180, L - 6
    right = []
    n = 9
    for i in range(n):
        y0 = lerp(base, tip - 260, i / n)
        y1 = lerp(base, tip - 260, (i + 1) / n)
        right += [(95, y0), (130, (y0 + y1) / 2 + 30), (95, y1)]
    right.append((80, tip - 240))
    pts = right + [(0, tip)] + [(-x, y) for x, y in reversed(right)]
    items.append(polygon(pts, fill=d.lin([(0, "#3a2d55"), (0.5, "#15101f"), (1, "#2a2040")], 0, 0, 100, 0),
                         stroke=OUT, sw=SW + 2))
    inner = [(x * 0.78, y) for x, y in right] + [(0, tip - 60)] + [(-x * 0.78, y) for x, y in reversed(right)]
    items.append(path(poly(inner), stroke="#38e8ff", sw=8))
    items.append(polygon([(22, base + 40), (22, tip - 330), (0, tip - 160), (-22, tip - 330), (-22, base + 40)],
                         fill=d.lin([(0, "#b06cff"), (0.5, "#ffffff"), (1, "#38e8ff")], 0, 0, 100, 0)))
    for y in (base + 260, base + 560, base + 860):
        items.append(circle(0, y, 16, fill="#ffffff", op=0.9))
    items.append(glint(-50, tip - 300, 40))
    return items, 245, 190


DRAW = {
    "Nutcracker": nutcracker, "Strike": strike, "Bloodletter": bloodletter, "Axe-calibur": axecalibur,
    "Reaper": reaper, "Muramasa": muramasa, "Kingslayer": kingslayer, "Neanderthal": neanderthal,
    "Slice&Dice": sliceanddice, "Decapitator": decapitator, "Oblivion": oblivion,
}


def build(name):
    """Returns (defs, items drawn about the grip, half width, depth below the grip) in sprite units."""
    d = Defs()
    L = REACH[name] * PPU
    items, halfW, below = DRAW[name](d, L)
    return d, items, halfW, below, L


def writeIngame(name):
    d, items, halfW, below, L = build(name)
    W, H = 2 * halfW + 20, below + L
    body = group(items, transform=f"matrix(1 0 0 -1 {fmt(W / 2)} {fmt(L)})")
    pivotY = below / H
    return write(f"Weapons/ingame/{name}",
                 svgDoc(W, H, [body], d, ppu=PPU, pivot=(0.5, pivotY),
                        comment=f"{name}: grip at the pivot, points up, reach {REACH[name]:g} units"))


# Horizontal extent of the drawing where it is not centred on the grip or narrower than its sprite.
CONTENT_X = {"Reaper": (-40, 440), "Axe-calibur": (-100, 210), "Decapitator": (-165, 135),
             "Slice&Dice": (-40, 275), "Muramasa": (-90, 65), "Neanderthal": (-170, 170)}


def writeThumbnail(name):
    d, items, halfW, below, L = build(name)
    # Laid diagonally (tip to the upper right) and fitted into a 2 x 2 unit square.
    S = 200
    x0, x1 = CONTENT_X.get(name, (-halfW, halfW))
    c = math.sqrt(0.5)
    pts = [(c * (x + y), c * (x - y)) for x in (x0, x1) for y in (-below, L)]  # flip then turn 45 degrees
    us, vs = [p[0] for p in pts], [p[1] for p in pts]
    scale = (S * 0.92) / max(max(us) - min(us), max(vs) - min(vs))
    tx = S / 2 - scale * (max(us) + min(us)) / 2
    ty = S / 2 - scale * (max(vs) + min(vs)) / 2
    t = f"translate({fmt(tx)} {fmt(ty)}) rotate(45) scale({scale:.4f} {-scale:.4f})"
    body = [circle(S / 2, S / 2, 92, fill=d.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)])),
            group(items, transform=t)]
    return write(f"Weapons/thumbnail/{name}",
                 svgDoc(S, S, body, d, ppu=100, pivot=(0.5, 0.5), comment=f"{name} shop picture"))


def writeFist():
    d = Defs()
    S = 200
    skin = d.lin([(0, "#ffd9b3"), (1, "#e9a777")], 0, 0, 100, 100)
    body = [circle(S / 2, S / 2, 92, fill=d.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)]))]
    # forearm with a wrist wrap, knuckles facing the viewer
    body.append(polygon([(40, 190), (70, 128), (118, 150), (92, 200)], fill=skin, stroke=OUT, sw=8))
    body.append(polygon([(58, 150), (74, 122), (124, 144), (108, 172)], fill="#d12a2a", stroke=OUT, sw=7))
    body.append(rect(58, 52, 96, 88, fill=skin, stroke=OUT, sw=8, rx=30))
    for i in range(4):
        body.append(rect(64 + i * 22, 40, 26, 46, fill=skin, stroke=OUT, sw=7, rx=12))
    body.append(path("M66 112 Q100 98 130 116 L146 100", stroke=OUT, sw=7))
    body.append(rect(118, 96, 40, 26, fill=skin, stroke=OUT, sw=7, rx=12))
    for i in range(4):
        body.append(rect(70 + i * 22, 48, 10, 8, fill="#ffffff", op=0.7, rx=4))
    return write("Weapons/thumbnail/fist", svgDoc(S, S, body, d, ppu=100, pivot=(0.5, 0.5), comment="bare hands"))


if __name__ == "__main__":
    for n in ORDER:
        print(writeIngame(n))
        print(writeThumbnail(n))
    print(writeFist())
