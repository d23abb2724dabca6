// Render SVG files through SDL2_image (nanosvg) to PNG, so previews match the game.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
// Takes an input path, an output path and a height, rasterizes the SVG at that height and writes a
// PNG, returning 2 for missing arguments and 1 for a failed step.
int main(int argc, char **argv) {
    if (argc < 4) { fprintf(stderr, "usage: svgrender in.svg out.png height\n"); return 2; }
    SDL_RWops *rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) { fprintf(stderr, "open %s\n", argv[1]); return 1; }
    int h = atoi(argv[3]);
    // Width 0 lets the library derive the width from the height, keeping the drawing's
    // proportions.
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, 0, h);
    if (!s) { fprintf(stderr, "load %s: %s\n", argv[1], IMG_GetError()); return 1; }
    if (IMG_SavePNG(s, argv[2]) != 0) { fprintf(stderr, "save: %s\n", IMG_GetError()); return 1; }
    printf("%s %dx%d\n", argv[2], s->w, s->h);
    SDL_FreeSurface(s);
    SDL_RWclose(rw);
    return 0;
}
