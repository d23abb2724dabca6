"""Interface sprites: bold flat cartoon look, dark outlines, 100 sprite units per world unit."""
import json
import math
import title
from svgkit import *

INDEX = []

BLUE = ("#5cc2ff", "#1f78d1")
GREEN = ("#8ef06a", "#2f9e3a")
ORANGE = ("#ffc15c", "#e8641e")
PURPLE = ("#c59bff", "#7440c9")
YELLOW = ("#ffe680", "#e0a010")
RED = ("#ff7a7a", "#c9242b")
GREY = ("#d7dde4", "#8a96a3")


def emit(name, w, h, body, d, purpose, pivot=(0.5, 0.5), ppu=100):
    write(f"UI/{name}", svgDoc(w, h, body, d, ppu=ppu, pivot=pivot))
    INDEX.append({"sprite": f"UI/{name}", "size": [round(w / ppu, 3), round(h / ppu, 3)],
                  "pivot": list(pivot), "purpose": purpose})


def roundBase(d, colours, S=120):
    c = S / 2
    return [circle(c, c + 5, 52, fill=OUT),
            circle(c, c, 52, fill=d.lin([(0, colours[0]), (1, colours[1])]), stroke=OUT, sw=7),
            ellipse(c, c - 24, 32, 14, fill="#ffffff", op=0.45)]


def roundIcon(name, colours, glyph, purpose):
    d = Defs()
    emit(name, 120, 120, roundBase(d, colours) + glyph, d, purpose)


W_ = "#ffffff"


def glyphStroke(dd, sw=12):
    # white glyph with a dark rim so it reads on any button colour
    return [path(dd, stroke=OUT, sw=sw + 8), path(dd, stroke=W_, sw=sw)]


def glyphFill(dd):
    return [path(dd, fill=W_, stroke=OUT, sw=6)]


def speaker():
    return glyphFill("M30 50 L44 50 L62 34 L62 86 L44 70 L30 70 Z")


def soundWaves():
    return glyphStroke("M72 48 Q80 60 72 72", 7) + glyphStroke("M82 40 Q96 60 82 80", 7)


def cross(cx, cy, r, sw=9):
    return glyphStroke(f"M{cx - r} {cy - r} L{cx + r} {cy + r} M{cx + r} {cy - r} L{cx - r} {cy + r}", sw)


def note():
    return (glyphFill("M44 40 L84 30 L84 44 L50 52 Z") + glyphStroke("M48 44 L48 80", 7) + glyphStroke("M80 36 L80 74", 7)
            + [ellipse(42, 82, 11, 8, fill=W_, stroke=OUT, sw=5), ellipse(74, 76, 11, 8, fill=W_, stroke=OUT, sw=5)])


def slash():
    return glyphStroke("M30 92 L92 28", 8)


def house():
    return glyphFill("M60 28 L94 58 L84 58 L84 90 L68 90 L68 70 L52 70 L52 90 L36 90 L36 58 L26 58 Z")


def restartArrow():
    arc = arcPts(60, 62, 26, -60, 230, 20)
    dd = poly(arc, close=False)
    head = "M74 22 L92 40 L68 46 Z"
    return glyphStroke(dd, 10) + glyphFill(head)


def nextGlyph():
    return glyphFill("M36 34 L74 60 L36 86 Z") + glyphFill("M76 34 L88 34 L88 86 L76 86 Z")


def playGlyph():
    return glyphFill("M44 30 L90 60 L44 90 Z")


def pauseGlyph():
    return glyphFill("M38 34 L54 34 L54 86 L38 86 Z") + glyphFill("M66 34 L82 34 L82 86 L66 86 Z")


def podium():
    return (glyphFill("M48 50 L72 50 L72 90 L48 90 Z") + glyphFill("M24 64 L48 64 L48 90 L24 90 Z")
            + glyphFill("M72 72 L96 72 L96 90 L72 90 Z")
            + [polygon(starPts(60, 34, 12, 5), fill="#ffd23f", stroke=OUT, sw=4)])


def cart():
    return (glyphStroke("M22 34 L34 34 L42 72 L86 72", 8) + glyphFill("M38 42 L94 42 L86 66 L42 66 Z")
            + [circle(48, 86, 8, fill=W_, stroke=OUT, sw=5), circle(80, 86, 8, fill=W_, stroke=OUT, sw=5)])


def starPts(cx, cy, r, n=5, inner=0.45, rot=-90):
    pts = []
    for k in range(2 * n):
        rr = r if k % 2 == 0 else r * inner
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def panel():
    d = Defs()
    w, h = 600, 400
    body = [rect(10, 16, w - 20, h - 22, fill=OUT, rx=40),
            rect(10, 10, w - 20, h - 22, fill=d.lin([(0, "#3a4a7a"), (1, "#1f2746")]), stroke=OUT, sw=10, rx=40),
            rect(28, 28, w - 56, h - 58, fill="none", stroke="#7d92d6", sw=6, rx=28),
            rect(40, 36, w - 80, 40, fill="#ffffff", op=0.12, rx=20)]
    emit("panel", w, h, body, d, "Panel background for game over, level win, pause and shop panels (stretch to fit)")


def popup():
    d = Defs()
    w, h = 500, 340
    body = [rect(10, 16, w - 20, h - 22, fill=OUT, rx=36),
            rect(10, 10, w - 20, h - 22, fill=d.lin([(0, "#fff8e6"), (1, "#f0dcb4")]), stroke=OUT, sw=10, rx=36),
            path(f"M10 90 L10 46 Q10 10 46 10 L{w - 46} 10 Q{w - 10} 10 {w - 10} 46 L{w - 10} 90 Z",
                 fill=d.lin([(0, "#ff9a4d"), (1, "#e0561b")]), stroke=OUT, sw=10),
            rect(40, 22, w - 80, 22, fill="#ffffff", op=0.35, rx=11)]
    emit("popup", w, h, body, d, "Popup card with an orange title band (buy, not enough coins, video offer, daily reward)")


def button():
    d = Defs()
    w, h = 300, 110
    body = [rect(8, 16, w - 16, h - 22, fill=OUT, rx=34),
            rect(8, 8, w - 16, h - 22, fill=d.lin([(0, ORANGE[0]), (1, ORANGE[1])]), stroke=OUT, sw=8, rx=34),
            rect(28, 18, w - 56, 22, fill="#ffffff", op=0.45, rx=11)]
    emit("button", w, h, body, d, "Normal text button (the label is drawn on top by the engine)")
    d = Defs()
    body = [rect(8, 16, w - 16, h - 22, fill=OUT, rx=34),
            rect(8, 8, w - 16, h - 22, fill=d.lin([(0, "#ffffff"), (1, "#c9d1da")]), stroke=OUT, sw=8, rx=34),
            rect(28, 18, w - 56, 22, fill="#ffffff", op=0.6, rx=11)]
    emit("buttonWhite", w, h, body, d, "Text button in light grey, for tinting to any colour")


def roundButton():
    d = Defs()
    emit("roundButton", 120, 120, roundBase(d, GREY), d, "Empty round icon button in light grey (tintable base)")


def coin(name="coin", S=100, purpose="Coin icon beside balances and prices"):
    d = Defs()
    c = S / 2
    body = [circle(c, c + 4, 44, fill="#8a5a00"),
            circle(c, c, 44, fill=d.lin([(0, "#fff0a0"), (0.5, "#ffc933"), (1, "#d98c00")]), stroke=OUT, sw=6),
            circle(c, c, 32, fill="none", stroke="#b87400", sw=5),
            polygon(starPts(c, c + 1, 20), fill="#fff6c4", stroke="#b87400", sw=4),
            ellipse(c - 14, c - 22, 12, 6, fill="#ffffff", op=0.7)]
    emit(name, S, S, body, d, purpose)


def lock():
    d = Defs()
    body = [path("M28 56 L28 38 Q28 10 50 10 Q72 10 72 38 L72 56", stroke=OUT, sw=22),
            path("M28 56 L28 38 Q28 10 50 10 Q72 10 72 38 L72 56", stroke="#c2ccd6", sw=10),
            rect(14, 50, 72, 62, fill=d.lin([(0, "#ffd75e"), (1, "#d08a00")]), stroke=OUT, sw=7, rx=12),
            circle(50, 76, 9, fill=OUT), polygon([(46, 78), (54, 78), (57, 98), (43, 98)], fill=OUT),
            rect(22, 56, 56, 10, fill="#ffffff", op=0.45, rx=5)]
    emit("lock", 100, 120, body, d, "Padlock over locked levels, weapons and colours")


def arrow(name, right):
    d = Defs()
    pts = [(22, 60), (70, 14), (70, 40), (96, 40), (96, 80), (70, 80), (70, 106)]
    if right:
        pts = [(118 - x, y) for x, y in pts]
    body = [polygon([(x, y + 6) for x, y in pts], fill=OUT),
            polygon(pts, fill=d.lin([(0, YELLOW[0]), (1, YELLOW[1])]), stroke=OUT, sw=8),
            polygon([(x, y) for x, y in ([(70, 22), (70, 44), (40, 50)] if not right else [(48, 22), (48, 44), (78, 50)])],
                    fill="#ffffff", op=0.5)]
    emit(name, 118, 120, body, d, f"Shop arrow to the {'next' if right else 'previous'} weapon")


def tapHint(name, right):
    d = Defs()
    # pointing hand tapping, with a bold arrow toward its side
    s = -1 if not right else 1
    cx = 100
    skin = d.lin([(0, "#ffe2c4"), (1, "#f0ae7c")])
    hand = [rect(58, 120, 84, 68, fill=skin, stroke=OUT, sw=7, rx=24),  # palm, seen from the back
            rect(60, 62, 24, 84, fill=skin, stroke=OUT, sw=7, rx=12),  # pointing index finger at the edge
            rect(84, 112, 22, 34, fill=skin, stroke=OUT, sw=6, rx=10),  # curled fingers
            rect(104, 116, 22, 32, fill=skin, stroke=OUT, sw=6, rx=10),
            rect(124, 122, 20, 30, fill=skin, stroke=OUT, sw=6, rx=10),
            rect(40, 146, 64, 24, fill=skin, stroke=OUT, sw=6, rx=12),  # thumb across the front
            rect(64, 68, 10, 12, fill="#ffffff", op=0.7, rx=4)]
    ripple = [circle(72, 54, 22, fill="none", stroke="#ffffff", sw=6), circle(72, 54, 36, fill="none", stroke="#ffffff",
                                                                              sw=4, extra='stroke-opacity="0.5"')]
    arrowPts = [(140, 30), (180, 58), (140, 86), (140, 70), (118, 70), (118, 46), (140, 46)]
    if not right:
        arrowPts = [(200 - x, y) for x, y in arrowPts]
    arr = [polygon(arrowPts, fill=d.lin([(0, YELLOW[0]), (1, YELLOW[1])]), stroke=OUT, sw=7)]
    g = group(ripple + hand) if right else group(ripple + hand, transform="matrix(-1 0 0 1 200 0)")
    emit(name, 200, 200, [g] + arr, d, f"Tap hint on the first play: tap the {'right' if right else 'left'} half")


def letterL(x, y, h=40):
    return f"M{x} {y} L{x} {y + h} L{x + 20} {y + h}"


def letterR(x, y, h=40):
    return f"M{x} {y + h} L{x} {y} L{x + 12} {y} Q{x + 24} {y} {x + 24} {y + 11} Q{x + 24} {y + 22} {x + 12} {y + 22} L{x} {y + 22} M{x + 10} {y + 22} L{x + 24} {y + h}"


def letterB(x, y, h=40):
    m = y + h * 0.48
    return (f"M{x} {y} L{x} {y + h} L{x + 14} {y + h} Q{x + 26} {y + h} {x + 26} {(m + y + h) / 2} "
            f"Q{x + 26} {m} {x + 13} {m} L{x} {m} M{x} {y} L{x + 12} {y} Q{x + 23} {y} {x + 23} {(y + m) / 2} "
            f"Q{x + 23} {m} {x + 12} {m}")


def letterA(x, y, h=40):
    return f"M{x} {y + h} L{x + 14} {y} L{x + 28} {y + h} M{x + 6} {y + h * 0.64} L{x + 22} {y + h * 0.64}"


def padHint(name, right):
    d = Defs()
    # a controller's shoulder button, lettered LB or RB, with the same bold arrow as the
    # finger's hint toward its side
    bumper = [path("M34 150 Q34 104 78 98 L122 98 Q166 104 166 150 Z", fill=OUT),
              path("M34 144 Q34 98 78 92 L122 92 Q166 98 166 144 Z",
                   fill=d.lin([(0, GREY[0]), (1, GREY[1])]), stroke=OUT, sw=7),
              ellipse(100, 108, 50, 9, fill="#ffffff", op=0.4)]
    first = letterR(68, 104) if right else letterL(72, 104)
    letters = glyphStroke(first + " " + letterB(104, 104), 7)
    arrowPts = [(140, 30), (180, 58), (140, 86), (140, 70), (118, 70), (118, 46), (140, 46)]
    if not right:
        arrowPts = [(200 - x, y) for x, y in arrowPts]
    arr = [polygon(arrowPts, fill=d.lin([(0, YELLOW[0]), (1, YELLOW[1])]), stroke=OUT, sw=7)]
    emit(name, 200, 200, bumper + letters + arr, d,
         f"Controller hint: the {'right' if right else 'left'} shoulder button strikes that way")


def waves():
    # three lines of motion, as a shaking screen's edge
    return (glyphStroke("M30 42 Q45 32 60 42 Q75 52 90 42", 7) + glyphStroke("M30 60 Q45 50 60 60 Q75 70 90 60", 7)
            + glyphStroke("M30 78 Q45 68 60 78 Q75 88 90 78", 7))


def rangeBar():
    d = Defs()
    # 0.11 units long at scale 1; white so the shade shows; pivot at the fighter's end
    body = [rect(0, 0, 110, 300, fill="#ffffff"), rect(0, 210, 110, 90, fill="#dcdcdc")]
    emit("rangeBar", 110, 300, body, d, "Range bar, 0.11 units long at scale 1, white for the grey shade; stretches from the pivot",
         pivot=(0, 0.5), ppu=1000)


def rangeCue():
    d = Defs()
    # The bar's look over it: 0.11 units long at scale 1 and 1.6 units thick, white to take
    # the cue's colour, with dark edges so it reads on a pale road too
    body = [rect(0, 0, 110, 1600, fill="#1a1410"), rect(0, 220, 110, 1160, fill="#ffffff")]
    emit("rangeCue", 110, 1600, body, d, "Range cue: a thick band over the range bar, coloured by how near the front enemy is; stretches from the pivot",
         pivot=(0, 0.5), ppu=1000)


def killBurst():
    d = Defs()
    body = [polygon(starPts(50, 50, 46, 4, 0.28, -90), fill=d.rad([(0, "#ffffff"), (1, "#e6e6e6")])),
            polygon(starPts(50, 50, 26, 4, 0.3, -45), fill="#ffffff", op=0.8), circle(50, 50, 10, fill="#ffffff")]
    emit("killBurst", 100, 100, body, d, "Kill-burst particle: white spark, tinted by the burst colour")


def portraitFrame():
    d = Defs()
    body = [circle(150, 150, 138, fill="none", stroke="#ffffff", sw=20),
            circle(150, 150, 126, fill="none", stroke="#d0d0d0", sw=5)]
    emit("portraitFrame", 300, 300, body, d, "Portrait border over an enemy portrait, white for tinting and fading")


def blood():
    d = Defs()
    body = [path("M50 8 Q66 34 70 50 Q74 74 50 82 Q26 74 30 50 Q34 34 50 8 Z", fill=d.lin([(0, "#e8323c"), (1, "#8c0a12")]),
                 stroke="#4a0508", sw=4),
            ellipse(42, 52, 6, 12, fill="#ffffff", op=0.5),
            circle(78, 78, 7, fill="#b5121b"), circle(20, 84, 5, fill="#b5121b")]
    emit("blood", 100, 100, body, d, "Blood drop particle for hits")
    d = Defs()
    pts = []
    for k in range(16):
        r = 44 if k % 2 == 0 else 24 + (k * 7 % 9)
        a = math.radians(k * 22.5)
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    body = [polygon(pts, fill="#b5121b", stroke="#4a0508", sw=3), circle(50, 50, 20, fill="#d4202a"),
            circle(92, 30, 5, fill="#b5121b"), circle(10, 70, 4, fill="#b5121b")]
    emit("bloodSplat", 100, 100, body, d, "Blood splat particle for a kill")


def dailySlots():
    w, h = 160, 200
    # claimed and claim-now are tinted orange by the game, so they are drawn in whites and greys
    d = Defs()
    body = [rect(8, 14, w - 16, h - 20, fill=OUT, rx=24),
            rect(8, 8, w - 16, h - 20, fill=d.lin([(0, "#ffffff"), (1, "#bfbfbf")]), stroke=OUT, sw=8, rx=24),
            circle(80, 96, 44, fill="#f2f2f2", stroke=OUT, sw=6),
            path("M56 96 L74 114 L106 76", stroke=OUT, sw=20), path("M56 96 L74 114 L106 76", stroke="#ffffff", sw=9)]
    emit("dailyClaimed", w, h, body, d, "Daily reward slot already claimed (white, tinted by the game)")
    d = Defs()
    body = [circle(80, 94, 78, fill=d.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)])),
            rect(8, 14, w - 16, h - 20, fill=OUT, rx=24),
            rect(8, 8, w - 16, h - 20, fill=d.lin([(0, "#ffffff"), (1, "#e2e2e2")]), stroke=OUT, sw=8, rx=24),
            polygon(starPts(80, 92, 50, 5), fill="#ffffff", stroke=OUT, sw=7),
            polygon(starPts(80, 92, 26, 5), fill="#d9d9d9"),
            rect(24, 18, w - 48, 16, fill="#ffffff", op=0.8, rx=8)]
    emit("dailyClaimNow", w, h, body, d, "Daily reward slot that can be claimed now (white, tinted by the game)")
    d = Defs()
    q = "M58 72 Q58 44 80 44 Q104 44 104 70 Q104 86 88 94 Q80 98 80 112 L80 118"
    body = [rect(8, 14, w - 16, h - 20, fill=OUT, rx=24),
            rect(8, 8, w - 16, h - 20, fill=d.lin([(0, "#5a6b8c"), (1, "#2c3550")]), stroke=OUT, sw=8, rx=24),
            path(q, stroke=OUT, sw=26), path(q, stroke="#ffffff", sw=14),
            circle(80, 142, 11, fill="#ffffff", stroke=OUT, sw=6)]
    emit("dailyUnknown", w, h, body, d, "Daily reward slot of a day still to come")


def videoButton():
    d = Defs()
    w, h = 240, 140
    body = [rect(8, 16, w - 16, h - 22, fill=OUT, rx=30),
            rect(8, 8, w - 16, h - 22, fill=d.lin([(0, "#ff6b8a"), (1, "#c4163f")]), stroke=OUT, sw=8, rx=30),
            rect(30, 16, w - 60, 18, fill="#ffffff", op=0.4, rx=9),
            rect(34, 34, 100, 70, fill="#2a2a3a", stroke=OUT, sw=6, rx=12),
            polygon([(70, 48), (104, 69), (70, 90)], fill="#ffffff", stroke=OUT, sw=4)]
    for i in range(4):
        body.append(rect(42 + i * 24, 38, 12, 6, fill="#ffffff", op=0.6, rx=2))
        body.append(rect(42 + i * 24, 94, 12, 6, fill="#ffffff", op=0.6, rx=2))
    body += [circle(178, 70, 30, fill=d.lin([(0, "#fff0a0"), (1, "#d98c00")]), stroke=OUT, sw=6),
             polygon(starPts(178, 71, 15), fill="#fff6c4", stroke="#b87400", sw=3),
             path("M150 36 L150 56 M140 46 L160 46", stroke=OUT, sw=14), path("M150 36 L150 56 M140 46 L160 46", stroke="#ffffff", sw=6)]
    emit("videoButton", w, h, body, d, "Rewarded-video button: watch an advert for coins")


def gridGlyph():
    return (glyphFill("M32 32 L56 32 L56 56 L32 56 Z") + glyphFill("M64 32 L88 32 L88 56 L64 56 Z")
            + glyphFill("M32 64 L56 64 L56 88 L32 88 Z") + glyphFill("M64 64 L88 64 L88 88 L64 88 Z"))


def shieldGlyph():
    return (glyphFill("M60 24 L90 34 Q90 74 60 96 Q30 74 30 34 Z")
            + [path("M46 60 L56 70 L76 48", stroke=OUT, sw=9), path("M46 60 L56 70 L76 48", stroke="#3bb54a", sw=5)])


def tile():
    d = Defs()
    S = 120
    body = [rect(6, 12, S - 12, S - 16, fill=OUT, rx=22),
            rect(6, 6, S - 12, S - 16, fill=d.lin([(0, "#ffffff"), (1, "#c4ccd6")]), stroke=OUT, sw=7, rx=22),
            rect(20, 14, S - 40, 16, fill="#ffffff", op=0.6, rx=8)]
    emit("tile", S, S, body, d, "Square tile for level buttons and colour swatches (white, tinted by the game)")


def levelTile():
    d = Defs()
    S, P = 120, 10
    # The tile with a clear margin: a level button's touch area is larger than its picture
    body = [rect(P + 6, P + 12, S - 12, S - 16, fill=OUT, rx=22),
            rect(P + 6, P + 6, S - 12, S - 16, fill=d.lin([(0, "#ffffff"), (1, "#c4ccd6")]), stroke=OUT, sw=7, rx=22),
            rect(P + 20, P + 14, S - 40, 16, fill="#ffffff", op=0.6, rx=8)]
    emit("levelTile", S + 2 * P, S + 2 * P, body, d,
         "Level button: the square tile inside a clear margin, so the touch area is larger than the picture (white, tinted)")


def selectedFrame():
    d = Defs()
    S = 140
    body = [rect(8, 8, S - 16, S - 16, fill="none", stroke=OUT, sw=16, rx=30),
            rect(8, 8, S - 16, S - 16, fill="none", stroke="#ffd23f", sw=9, rx=30)]
    emit("selectedFrame", S, S, body, d, "Gold frame round the colour or weapon in use")


def check():
    d = Defs()
    S = 60
    body = [circle(30, 32, 24, fill=OUT), circle(30, 30, 24, fill=d.lin([(0, GREEN[0]), (1, GREEN[1])]), stroke=OUT, sw=5),
            path("M18 31 L27 40 L43 21", stroke=OUT, sw=11), path("M18 31 L27 40 L43 21", stroke="#ffffff", sw=6)]
    emit("check", S, S, body, d, "Owned mark on colours and weapons")


def figureIcon():
    d = Defs()
    w, h = 80, 120
    limbs = "M40 36 L40 74 M40 46 L22 64 M40 46 L58 64 M40 74 L26 108 M40 74 L54 108"
    body = [path(limbs, stroke=OUT, sw=18), circle(40, 22, 16, fill=OUT),
            path(limbs, stroke="#ffffff", sw=10), circle(40, 22, 12, fill="#ffffff")]
    emit("figureIcon", w, h, body, d, "Standing stick figure for colour swatches (white, tinted by the colour)")


def spotlight():
    d = Defs()
    w, h = 400, 200
    body = [ellipse(200, 100, 196, 96, fill=d.rad([(0, "#ffffff", 0.75), (0.6, "#ffffff", 0.25), (1, "#ffffff", 0)]))]
    emit("spotlight", w, h, body, d, "Soft light pool under the menu's fighter (white, tinted)")


def bars():
    d = Defs()
    w, h = 1280, 100
    body = [rect(0, 0, w, h - 8, fill=d.lin([(0, "#1d1838"), (1, "#2c2452")])),
            rect(0, h - 10, w, 10, fill=OUT), rect(0, h - 14, w, 4, fill="#7d92d6", op=0.6)]
    emit("topBar", w, h, body, d, "Strip behind the menu's top bar (stretches in width)")
    d = Defs()
    w, h = 320, 90
    body = [rect(6, 10, w - 12, h - 14, fill=OUT, rx=38),
            rect(6, 6, w - 12, h - 14, fill="#0d0b1c", op=0.8, stroke=OUT, sw=6, rx=38),
            rect(26, 12, w - 52, 10, fill="#ffffff", op=0.12, rx=5)]
    emit("pill", w, h, body, d, "Dark rounded box behind a balance or a label")


def icons():
    roundIcon("soundOn", BLUE, speaker() + soundWaves(), "Sound on toggle")
    roundIcon("soundOff", GREY, speaker() + cross(82, 60, 10), "Sound off toggle")
    roundIcon("musicOn", BLUE, note(), "Music on toggle")
    roundIcon("musicOff", GREY, note() + slash(), "Music off toggle")
    roundIcon("pause", BLUE, pauseGlyph(), "Pause button")
    roundIcon("home", ORANGE, house(), "Home button: back to the main menu")
    roundIcon("restart", ORANGE, restartArrow(), "Restart button")
    roundIcon("next", GREEN, nextGlyph(), "Next level button")
    roundIcon("play", GREEN, playGlyph(), "Play / resume button")
    roundIcon("leaderboard", PURPLE, podium(), "Leaderboard button")
    roundIcon("store", YELLOW, cart(), "Store button: rate the game / open the store page")
    roundIcon("close", RED, cross(60, 60, 18, 12), "Close button for popups")
    roundIcon("moreGames", PURPLE, gridGlyph(), "More games: the developer's page in the store")
    roundIcon("privacy", GREY, shieldGlyph(), "Privacy policy page")
    roundIcon("motionOn", BLUE, waves(), "Screen motion toggle: shakes and bursts shown")
    roundIcon("motionOff", GREY, waves() + slash(), "Screen motion toggle: reduced motion, no shake or burst")
    roundIcon("padA", GREEN, glyphStroke(letterA(46, 40), 8), "Controller button A: presses the framed button")
    roundIcon("padB", RED, glyphStroke(letterB(47, 40), 8), "Controller button B: goes back")


def main():
    panel()
    popup()
    button()
    roundButton()
    icons()
    coin()
    lock()
    arrow("arrowLeft", False)
    arrow("arrowRight", True)
    tapHint("tapLeft", False)
    tapHint("tapRight", True)
    padHint("padLeft", False)
    padHint("padRight", True)
    rangeBar()
    rangeCue()
    killBurst()
    portraitFrame()
    blood()
    dailySlots()
    videoButton()
    tile()
    levelTile()
    selectedFrame()
    check()
    figureIcon()
    spotlight()
    bars()
    title.titleCard(emit)
    title.wordmark(emit)
    with open(f"{ASSETS}/UI/index.json", "w") as f:
        json.dump({"about": "Interface sprites: resource path, world size [w, h], pivot, purpose. "
                            "100 sprite units per world unit unless the file says otherwise.",
                   "sprites": INDEX}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
