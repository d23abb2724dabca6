#include "engine/platform/HttpClient.h"

namespace engine {

bool splitUrl(const std::string& url, std::string& origin, std::string& path) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string name = url.substr(0, scheme);
  if (name != "http" && name != "https") return false;
  const std::size_t slash = url.find('/', scheme + 3);
  origin = url.substr(0, slash);
  path = slash == std::string::npos ? "/" : url.substr(slash);
  // Rejects an empty host, with both outputs already written.
  return origin.size() > scheme + 3;
}

}  // namespace engine
