#pragma once

#include "engine/platform/HttpClient.h"

#include <memory>

namespace app {

// The HTTP of the machine the game runs on: a worker thread on the desktop and headless,
// the browser's fetch in a page.
std::unique_ptr<engine::HttpClient> makeHttpClient();

}  // namespace app
