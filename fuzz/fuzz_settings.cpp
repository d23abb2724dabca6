// settings.json: any bytes give settings and a list of problems, never a crash.
#include "FuzzInput.h"
#include "game/core/Settings.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> problems;
  game::Settings::parse(fuzz::text(data, size), problems);
  return 0;
}
