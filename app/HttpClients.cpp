/*
 * Chooses the HTTP client at compile time, so a build includes the header of only the client it
 * constructs.
 */
#include "app/HttpClients.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/FetchHttpClient.h"
#else
#include "engine/backend/net/ThreadedHttpClient.h"
#endif

namespace app {

std::unique_ptr<engine::HttpClient> makeHttpClient() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<engine::FetchHttpClient>();
#else
  return std::make_unique<engine::ThreadedHttpClient>();
#endif
}

}  // namespace app
