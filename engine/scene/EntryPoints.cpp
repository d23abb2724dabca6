/*
 * Stores named handlers in the order they were added; a call runs the first match only, so a later
 * duplicate of a name is never reached.
 */
#include "engine/scene/EntryPoints.h"

#include <algorithm>

namespace engine {

void EntryPoints::add(std::string name, std::function<void()> handler) {
  // Wrapped to fit the common signature; the argument is dropped.
  handlers_.emplace_back(std::move(name), [h = std::move(handler)](const std::any&) { h(); });
}

void EntryPoints::add(std::string name, Handler handler) {
  handlers_.emplace_back(std::move(name), std::move(handler));
}

bool EntryPoints::call(std::string_view name, const std::any& argument) const {
  for (const auto& [n, handler] : handlers_) {
    if (n == name) {
      handler(argument);
      return true;
    }
  }
  return false;
}

bool EntryPoints::has(std::string_view name) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [&](const auto& entry) { return entry.first == name; });
}

}  // namespace engine
