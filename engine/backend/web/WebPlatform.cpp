#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdio>

namespace {

// clang-format off
EM_JS(void, sidestrikeOpenInNewTab, (const char* address), {
  const url = UTF8ToString(address);
  // The opened page gets no handle on ours.
  const open = () => {
    const tab = window.open(url, "_blank");
    if (tab) tab.opener = null;
    return tab !== null;
  };
  if (open()) return;
  // Refused: the finger is still down. Its end comes at once; a later gesture, meant for
  // something else, must not open the page.
  const events = ["touchend", "pointerup", "click", "keydown"];
  const forget = () => events.forEach((type) => document.removeEventListener(type, retry, true));
  const retry = () => {
    forget();
    open();
  };
  events.forEach((type) => document.addEventListener(type, retry, true));
  setTimeout(forget, 3000);
});

EM_JS(void, sidestrikeVibrate, (int ms), {
  if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(int, sidestrikeOnline, (), {
  return navigator.onLine ? 1 : 0;
});
// clang-format on

// A phone's short buzz, as long as the desktop's controller rumble.
constexpr int kVibrationMs = 200;

}  // namespace

namespace engine {

void WebPlatform::openUrl(const std::string& url) { sidestrikeOpenInNewTab(url.c_str()); }

void WebPlatform::vibrate() { sidestrikeVibrate(kVibrationMs); }

bool WebPlatform::internetReachable() const { return !offline_ && sidestrikeOnline() != 0; }

void WebPlatform::log(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace engine
