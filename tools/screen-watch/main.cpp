// Starts a program and watches the X screen while it starts: the screen is read again and
// again (through shared memory, a read a few milliseconds), each new picture is kept with
// its time after launch, and once the program has run for a while its last picture is
// taken as the settled one. Prints one line per picture of the first milliseconds (its
// time and the share of pixels that differ from the settled picture), then
// "first_pixels_ms=" (the first picture unlike the empty screen) and
// "first_complete_ms=" (the first within --tolerance of the settled one), and writes the
// pictures of the first --strip-ms side by side as a PNG.
//   screen-watch [--ms 1500] [--strip-ms 200] [--strip out.png] -- program args...
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Picture {
  double ms = 0;
  std::vector<std::uint32_t> pixels;
};

// The share of pixels whose colour differs from `b`'s by more than a faint shade in any
// channel (an animated limb differs; a blocky stand-in or a missing backdrop differs).
double differingShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  constexpr int kShade = 24;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::uint32_t x = a[i];
    const std::uint32_t y = b[i];
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((x >> shift) & 0xffu) - static_cast<int>((y >> shift) & 0xffu);
      if (d > kShade || d < -kShade) {
        ++differing;
        break;
      }
    }
  }
  return a.empty() ? 0 : static_cast<double>(differing) / static_cast<double>(a.size());
}

bool writeStrip(const std::vector<Picture>& pictures, int width, int height,
                const std::string& path) {
  if (pictures.empty()) return true;
  constexpr int kColumns = 4;
  const int cellW = width / 4;
  const int cellH = height / 4;
  const int count = static_cast<int>(pictures.size());
  const int rows = (count + kColumns - 1) / kColumns;
  SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, cellW * std::min(count, kColumns),
                                                      cellH * rows, 32, SDL_PIXELFORMAT_RGB888);
  if (!strip) return false;
  SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 255, 0, 255));
  for (int i = 0; i < count; ++i) {
    auto* pixels = const_cast<std::uint32_t*>(pictures[static_cast<std::size_t>(i)].pixels.data());
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGB888);
    // A pixel's gap between cells, so where one picture ends shows.
    SDL_Rect to{(i % kColumns) * cellW + 1, (i / kColumns) * cellH + 1, cellW - 2, cellH - 2};
    if (frame) SDL_BlitScaled(frame, nullptr, strip, &to);
    SDL_FreeSurface(frame);
  }
  const bool ok = IMG_SavePNG(strip, path.c_str()) == 0;
  SDL_FreeSurface(strip);
  return ok;
}

int watch(int argc, char** argv) {
  double watchMs = 1500;
  double stripMs = 200;
  double tolerance = 0.03;
  std::string stripPath;
  std::vector<std::string> command;
  // X's headers define names (Success, None) that CLI11 uses: the few options are read here.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--") {
      command.assign(argv + i + 1, argv + argc);
      break;
    } else if (arg == "--ms" && hasValue) {
      watchMs = std::clamp(std::atof(argv[++i]), 100.0, 60000.0);
    } else if (arg == "--strip-ms" && hasValue) {
      stripMs = std::atof(argv[++i]);
    } else if (arg == "--tolerance" && hasValue) {
      tolerance = std::atof(argv[++i]);
    } else if (arg == "--strip" && hasValue) {
      stripPath = argv[++i];
    } else {
      std::fprintf(stderr, "screen-watch: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (command.empty()) {
    std::fprintf(stderr,
                 "usage: screen-watch [--ms 1500] [--strip-ms 200] [--tolerance 0.03] "
                 "[--strip out.png] -- program args...\n");
    return 2;
  }

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "screen-watch: cannot open the display\n");
    return 1;
  }
  if (!XShmQueryExtension(display)) {
    std::fprintf(stderr, "screen-watch: the X server has no shared memory extension\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  XShmSegmentInfo shm{};
  XImage* image = XShmCreateImage(
      display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
      ZPixmap, nullptr, &shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image || image->bits_per_pixel != 32) {
    std::fprintf(stderr, "screen-watch: the screen is not 32 bits a pixel\n");
    return 1;
  }
  shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                     IPC_CREAT | 0600);
  shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  shm.readOnly = False;
  XShmAttach(display, &shm);
  shmctl(shm.shmid, IPC_RMID, nullptr);  // gone once both sides let go

  const auto capture = [&](std::vector<std::uint32_t>& out) {
    XShmGetImage(display, root, image, 0, 0, AllPlanes);
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      std::memcpy(out.data() + static_cast<std::ptrdiff_t>(y) * width,
                  image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                  static_cast<std::size_t>(width) * 4);
    }
  };
  std::vector<std::uint32_t> empty;
  capture(empty);

  const Clock::time_point launched = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> args;
    args.reserve(command.size() + 1);
    for (std::string& a : command) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::_Exit(127);
  }
  std::vector<Picture> pictures;  // each new one
  std::vector<std::uint32_t> now;
  double reads = 0;
  for (;;) {
    capture(now);
    ++reads;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
    const std::vector<std::uint32_t>& last = pictures.empty() ? empty : pictures.back().pixels;
    if (now != last) pictures.push_back({ms, now});
    if (ms >= watchMs) break;
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  if (pictures.empty()) {
    std::printf("no picture came\n");
    return 1;
  }
  const std::vector<std::uint32_t>& settled = pictures.back().pixels;
  double firstComplete = -1;
  std::vector<Picture> strip;
  for (const Picture& p : pictures) {
    const double share = differingShare(p.pixels, settled);
    if (firstComplete < 0 && share <= tolerance) firstComplete = p.ms;
    if (p.ms <= stripMs) {
      std::printf("picture at %.1f ms: %.1f%% unlike the settled one\n", p.ms, share * 100);
      strip.push_back(p);
    }
  }
  std::printf("reads=%.0f (one every %.2f ms) pictures=%zu\n", reads, watchMs / reads,
              pictures.size());
  std::printf("first_pixels_ms=%.1f first_complete_ms=%.1f\n", pictures.front().ms, firstComplete);
  if (!stripPath.empty() && !writeStrip(strip, width, height, stripPath)) {
    std::fprintf(stderr, "screen-watch: cannot write %s\n", stripPath.c_str());
  }
  XShmDetach(display, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return watch(argc, argv); }
