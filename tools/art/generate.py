"""Regenerates every sprite under assets/ that these scripts own (deterministic: seeded randomness).

Preview through the same rasteriser as the game:
    gcc -O2 tools/art/svgrender.c -o /tmp/svgrender $(pkg-config --cflags --libs SDL2_image sdl2)
    /tmp/svgrender assets/Weapons/ingame/Reaper.svg /tmp/reaper.png 400
"""
import outlines
import portraits
import scenery
import ui
import weapons

if __name__ == "__main__":
    for name in weapons.ORDER:
        weapons.writeIngame(name)
        weapons.writeThumbnail(name)
    weapons.writeFist()
    ui.main()
    scenery.main()
    portraits.main()
    outlines.main()
