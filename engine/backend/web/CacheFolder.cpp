#include "engine/backend/web/CacheFolder.h"

#include <emscripten.h>

#include <string>

namespace {

// The work is done by CacheFolder.js, which the page runs before the program; its state is
// Module.sidestrikeCache, where the page also reads the counts.
// clang-format off
EM_JS(void, sidestrikeMountCache, (const char* path, const char* capsJson, double lookEveryMs), {
  Module["sidestrikeCache"] = Module["sidestrikeCacheFolder"].mount(
      UTF8ToString(path), JSON.parse(UTF8ToString(capsJson)), lookEveryMs);
});

EM_JS(int, sidestrikeCacheReady, (), {
  return Module["sidestrikeCache"].ready ? 1 : 0;
});

EM_JS(void, sidestrikeCacheStep, (double budget), {
  Module["sidestrikeCache"].step(budget < 0 ? Infinity : budget);
});
// clang-format on

}  // namespace

namespace engine {

CacheFolder::CacheFolder(const std::filesystem::path& folder, const std::vector<Part>& parts) {
  std::string caps = "{";
  for (const Part& part : parts) {
    if (caps.size() > 1) caps += ",";
    caps += "\"" + part.folder + "\":" + std::to_string(part.capBytes);
  }
  caps += "}";
  sidestrikeMountCache(folder.c_str(), caps.c_str(), kLookEveryMs);
}

bool CacheFolder::ready() const { return sidestrikeCacheReady() != 0; }

void CacheFolder::writeBackSome() { sidestrikeCacheStep(static_cast<double>(kBytesPerFrame)); }

void CacheFolder::writeBackAll() { sidestrikeCacheStep(-1); }

}  // namespace engine
