// A browser check of the libraries the web build links, used the way the game uses them: a
// canvas drawn by SDL's renderer, a rectangle, text in a font packed as preloaded data, an SVG
// rasterised by SDL2_image, PCM played through SDL2_mixer once a touch allows sound, and one
// log line per touch start. The browser test reads those lines back from the page.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kFontPath = "/fonts/DejaVuSans-Bold.ttf";
constexpr int kSampleRate = 44100;

constexpr char kBadgeSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<circle cx="32" cy="32" r="28" fill="#f5c211" stroke="#1c1c1c" stroke-width="6"/>)"
    R"(<path d="M20 34 L30 44 L46 22" fill="none" stroke="#1c1c1c" stroke-width="6"/></svg>)";

struct Marker {
  float x = 0;
  float y = 0;
};

struct Smoke {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  SDL_Texture* title = nullptr;
  SDL_Texture* badge = nullptr;
  Mix_Chunk* beep = nullptr;
  std::vector<int16_t> beepSamples;
  std::vector<Marker> markers;
  bool audioOpen = false;
  bool audioStateLogged = false;
  uint64_t frames = 0;
};

SDL_Texture* textTexture(SDL_Renderer* renderer, TTF_Font* font, const char* text) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

SDL_Texture* svgTexture(SDL_Renderer* renderer, int sizePx) {
  SDL_RWops* source = SDL_RWFromConstMem(kBadgeSvg, sizeof kBadgeSvg - 1);
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, sizePx, sizePx);
  SDL_RWclose(source);
  if (!surface) {
    std::printf("svg: failed: %s\n", IMG_GetError());
    return nullptr;
  }
  // PNG writing is what desktop screenshots use; say whether this build has it.
  if (IMG_SavePNG(surface, "/tmp/badge.png") == 0) {
    struct stat info {};
    stat("/tmp/badge.png", &info);
    std::printf("png: wrote %lld bytes\n", static_cast<long long>(info.st_size));
  } else {
    std::printf("png: failed: %s\n", IMG_GetError());
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

// Browsers start sound only after a gesture, so the device opens at the first touch.
void openAudio(Smoke& smoke) {
  smoke.audioOpen = true;
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
    std::printf("audio: failed: %s\n", Mix_GetError());
    return;
  }
  const int count = kSampleRate / 10;
  smoke.beepSamples.resize(count);
  for (int i = 0; i < count; ++i) {
    const double fade = 1.0 - static_cast<double>(i) / count;
    smoke.beepSamples[i] =
        static_cast<int16_t>(6000 * fade * std::sin(i * 2 * M_PI * 660 / kSampleRate));
  }
  smoke.beep = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(smoke.beepSamples.data()),
                                 static_cast<Uint32>(count * sizeof(int16_t)));
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  std::printf("audio: open %d Hz %d channel(s)\n", rate, channels);
}

void logAudioState() {
  // SDL keeps its Web Audio context on Module.SDL2. (No commas outside
  // parentheses in here: the preprocessor would split the code at them.)
  // clang-format off
  const int state = EM_ASM_INT({
    const context = Module["SDL2"] ? Module["SDL2"].audioContext : undefined;
    if (!context) return 0;
    if (context.state === "suspended") return 1;
    return context.state === "running" ? 2 : 3;
  });
  // clang-format on
  static const char* const kStates[] = {"none", "suspended", "running", "closed"};
  std::printf("audio: context %s\n", kStates[state]);
}

void handleEvent(Smoke& smoke, const SDL_Event& event) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(smoke.window, &w, &h);
  switch (event.type) {
    case SDL_FINGERDOWN: {
      const float x = event.tfinger.x * w;
      const float y = event.tfinger.y * h;
      std::printf("touch start x=%d y=%d side=%s\n", static_cast<int>(std::lround(x)),
                  static_cast<int>(std::lround(y)), x < w / 2.0f ? "left" : "right");
      smoke.markers.push_back({x, y});
      if (!smoke.audioOpen) openAudio(smoke);
      if (smoke.beep) Mix_PlayChannel(-1, smoke.beep, 0);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // SDL mirrors each touch as a mouse press marked SDL_TOUCH_MOUSEID; a press without
      // that mark would be the browser's own emulated click doubling the touch.
      if (event.button.which != SDL_TOUCH_MOUSEID) {
        std::printf("mouse down x=%d y=%d\n", event.button.x, event.button.y);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        std::printf("window: %dx%d\n", event.window.data1, event.window.data2);
      }
      break;
    default:
      break;
  }
}

void draw(Smoke& smoke) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(smoke.renderer, &w, &h);
  int windowW = 0;
  SDL_GetWindowSize(smoke.window, &windowW, nullptr);
  const float scale = windowW > 0 ? static_cast<float>(w) / windowW : 1.0f;

  SDL_SetRenderDrawColor(smoke.renderer, 24, 28, 40, 255);
  SDL_RenderClear(smoke.renderer);
  SDL_SetRenderDrawColor(smoke.renderer, 200, 60, 50, 255);
  const SDL_Rect panel{w / 16, h / 4, w / 2 - w / 8, h / 2};
  SDL_RenderFillRect(smoke.renderer, &panel);

  if (smoke.title) {
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(smoke.title, nullptr, nullptr, &tw, &th);
    const SDL_Rect at{w / 2 + w / 16, h / 2 - th / 2, tw, th};
    SDL_RenderCopy(smoke.renderer, smoke.title, nullptr, &at);
  }
  if (smoke.badge) {
    const int size = static_cast<int>(48 * scale);
    for (const Marker& m : smoke.markers) {
      const SDL_Rect at{static_cast<int>(m.x * scale) - size / 2,
                        static_cast<int>(m.y * scale) - size / 2, size, size};
      SDL_RenderCopy(smoke.renderer, smoke.badge, nullptr, &at);
    }
  }
  SDL_RenderPresent(smoke.renderer);
}

void frame(void* data) {
  Smoke& smoke = *static_cast<Smoke*>(data);
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(smoke, event);
  draw(smoke);
  if (++smoke.frames == 1) std::printf("frame: first\n");
  // A frame after the device opened, the context says whether the touch let sound start.
  if (smoke.audioOpen && !smoke.audioStateLogged) {
    smoke.audioStateLogged = true;
    logAudioState();
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::printf("sdl: init failed: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) std::printf("ttf: init failed: %s\n", TTF_GetError());

  static Smoke smoke;
  double cssW = 0;
  double cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  // Resizable: the page's CSS sizes the canvas and SDL follows it.
  smoke.window =
      SDL_CreateWindow("Sidestrike web check", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                       static_cast<int>(cssW), static_cast<int>(cssH),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  smoke.renderer = smoke.window
                       ? SDL_CreateRenderer(smoke.window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                       : nullptr;
  if (!smoke.renderer) {
    std::printf("sdl: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(smoke.renderer, &info);
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(smoke.renderer, &outW, &outH);
  std::printf("renderer: %s %dx%d for a %dx%d window\n", info.name, outW, outH,
              static_cast<int>(cssW), static_cast<int>(cssH));

  const float scale = cssW > 0 ? static_cast<float>(outW) / static_cast<float>(cssW) : 1.0f;
  smoke.font = TTF_OpenFont(kFontPath, static_cast<int>(28 * scale));
  if (smoke.font) {
    smoke.title = textTexture(smoke.renderer, smoke.font, "Sidestrike: tap a side");
  } else {
    std::printf("ttf: cannot open %s: %s\n", kFontPath, TTF_GetError());
  }
  smoke.badge = svgTexture(smoke.renderer, static_cast<int>(48 * scale));

  // The browser calls us once per animation frame; main returns and the page keeps running.
  emscripten_set_main_loop_arg(frame, &smoke, 0, false);
  return 0;
}
