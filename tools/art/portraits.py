"""Enemy portraits: six cartoon faces, 3 x 3 units, centre pivot; plain in greys, _Color in colour."""
from svgkit import *

S = 300
C0 = 150


def face(k, C):
    d = Defs()
    skins = ["#d9a06b", "#f2c8a0", "#e8b48a", "#c98a5a", "#f5d0b0", "#f0c0a0"]
    skin = C(skins[k])
    shade = C(mix(skins[k], "#000000", 0.2))
    bgs = ["#4a7fd1", "#d1524a", "#4ab07a", "#3a3a4a", "#d19a3a", "#8a4ad1"]
    it = [circle(C0, C0, 128, fill=d.rad([(0, C(mix(bgs[k], "#ffffff", 0.35))), (1, C(bgs[k]))]))]
    # shoulders
    it.append(path("M60 240 Q84 222 150 220 Q216 222 240 240 A128 128 0 0 1 60 240 Z",
                   fill=C(["#2a2a30", "#5a3a2a", "#1a1a1a", "#15151c", "#6a4a2a", "#3a2a5a"][k]), stroke=OUT, sw=8))
    it.append(rect(124, 190, 52, 50, fill=shade, stroke=OUT, sw=7))
    # ears and head
    it.append(ellipse(78, 152, 18, 24, fill=skin, stroke=OUT, sw=7))
    it.append(ellipse(222, 152, 18, 24, fill=skin, stroke=OUT, sw=7))
    headShape = ["M84 110 Q84 52 150 52 Q216 52 216 110 L212 170 Q200 226 150 228 Q100 226 88 170 Z",
                 "M80 118 Q80 46 150 46 Q220 46 220 118 L214 176 Q204 230 150 232 Q96 230 86 176 Z",
                 "M88 110 Q88 56 150 56 Q212 56 212 110 L208 172 Q196 224 150 226 Q104 224 92 172 Z",
                 "M84 110 Q84 52 150 52 Q216 52 216 110 L212 170 Q200 226 150 228 Q100 226 88 170 Z",
                 "M82 112 Q82 50 150 50 Q218 50 218 112 L214 170 Q202 226 150 228 Q98 226 86 170 Z",
                 "M90 112 Q90 56 150 56 Q210 56 210 112 L206 168 Q194 222 150 224 Q106 222 94 168 Z"][k]
    it.append(path(headShape, fill=skin, stroke=OUT, sw=8))
    it.append(ellipse(120, 90, 22, 12, fill="#ffffff", op=0.25))

    def eyes(y=140, angry=True):
        out = []
        for x in (122, 178):
            out.append(ellipse(x, y, 15, 12, fill="#ffffff", stroke=OUT, sw=5))
            out.append(circle(x + (3 if x < 150 else -3), y + 1, 6, fill=OUT))
        if angry:
            out.append(path(f"M100 {y - 24} L140 {y - 12}", stroke=OUT, sw=12))
            out.append(path(f"M200 {y - 24} L160 {y - 12}", stroke=OUT, sw=12))
        return out

    def mouth(kind="grit"):
        if kind == "grit":
            return [rect(124, 186, 52, 18, fill="#ffffff", stroke=OUT, sw=5, rx=6), path("M137 186 L137 204 M150 186 L150 204 M163 186 L163 204", stroke=OUT, sw=3)]
        if kind == "snarl":
            return [path("M124 196 Q150 180 176 196 Q150 206 124 196 Z", fill=C("#7a1a1a"), stroke=OUT, sw=5)]
        return [path("M128 198 Q150 188 172 198", stroke=OUT, sw=7)]

    nose = [path("M146 150 Q140 170 150 174 Q160 174 156 166", stroke=OUT, sw=5)]
    if k == 0:  # bandana thug with stubble
        it.append(path("M84 112 Q84 56 150 54 Q216 56 216 112 Q150 96 84 112 Z", fill=C("#c8302a"), stroke=OUT, sw=7))
        for x in (110, 150, 190):
            it.append(circle(x, 84, 5, fill=C("#ffffff")))
        it.append(path("M214 100 L244 120 L236 88 Z", fill=C("#c8302a"), stroke=OUT, sw=6))
        it.append(path("M100 176 Q150 236 200 176 Q196 212 150 226 Q104 212 100 176 Z", fill=C("#5a4030"), op=0.45))
        it += eyes() + nose + mouth("grit")
    elif k == 1:  # bald brute with a scar
        it.append(ellipse(150, 70, 40, 10, fill="#ffffff", op=0.35))
        it += eyes(144) + nose + mouth("snarl")
        it.append(path("M168 112 L192 170", stroke=C("#b5402a"), sw=6))
        for t in range(4):
            y = 120 + t * 14
            x = 171 + t * 5.5
            it.append(path(f"M{x - 8} {y + 4} L{x + 8} {y - 2}", stroke=C("#b5402a"), sw=4))
    elif k == 2:  # mohawk punk with a ring
        for i in range(7):
            x = 118 + i * 10
            it.append(polygon([(x - 8, 70), (x, 14 + abs(i - 3) * 8), (x + 8, 70)], fill=C("#3fd14a"), stroke=OUT, sw=5))
        it += eyes() + nose + mouth("smirk")
        it.append(circle(222, 176, 9, fill="none", stroke=C("#d0d0d0"), sw=5))
        it.append(path("M92 120 L110 124 M190 124 L208 120", stroke=OUT, sw=4))
    elif k == 3:  # ninja: hood with an eye slit
        it.append(path(headShape, fill=C("#1e1e28"), stroke=OUT, sw=8))
        it.append(path("M92 122 Q150 108 208 122 L206 158 Q150 146 94 158 Z", fill=skin, stroke=OUT, sw=6))
        it += eyes(138)
        it.append(path("M84 100 Q150 80 216 100 L216 112 Q150 92 84 112 Z", fill=C("#c8302a"), stroke=OUT, sw=5))
        it.append(path("M214 104 L252 90 L246 116 Z", fill=C("#c8302a"), stroke=OUT, sw=5))
    elif k == 4:  # bearded brawler
        it.append(path("M86 120 Q82 60 150 54 Q218 60 214 120 Q204 84 150 82 Q96 84 86 120 Z", fill=C("#c8641e"), stroke=OUT, sw=6))
        it += eyes(140) + nose
        it.append(path("M88 160 Q92 250 150 256 Q208 250 212 160 Q196 196 150 192 Q104 196 88 160 Z", fill=C("#c8641e"),
                       stroke=OUT, sw=7))
        it.append(path("M124 200 Q150 190 176 200 Q150 214 124 200 Z", fill=C("#6a1a1a"), stroke=OUT, sw=4))
        it.append(path("M112 176 Q150 166 188 176", stroke=C("#a04a10"), sw=10))
    else:  # hair bun fighter
        it.append(circle(150, 40, 30, fill=C("#5a2a8a"), stroke=OUT, sw=7))
        it.append(path("M88 124 Q84 56 150 54 Q216 56 212 124 Q196 80 150 80 Q104 80 88 124 Z", fill=C("#5a2a8a"), stroke=OUT, sw=6))
        it.append(path("M88 124 L84 180 L100 150 Z M212 124 L216 180 L200 150 Z", fill=C("#5a2a8a"), stroke=OUT, sw=5))
        it += eyes(142) + nose
        it.append(path("M130 196 Q150 186 170 196 Q150 206 130 196 Z", fill=C("#d1244a"), stroke=OUT, sw=4))
        it.append(circle(112, 172, 9, fill=C("#ff8aa0"), op=0.5))
        it.append(circle(188, 172, 9, fill=C("#ff8aa0"), op=0.5))
    return d, it


def main():
    for k in range(6):
        d, it = face(k, grey)
        write(f"Portraits/Face{k}", svgDoc(S, S, it, d, ppu=100, pivot=(0.5, 0.5)))
        d, it = face(k, lambda c: c)
        write(f"Portraits/Face{k}_Color", svgDoc(S, S, it, d, ppu=100, pivot=(0.5, 0.5)))


if __name__ == "__main__":
    main()
