#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names a component answers to: messages sent to its object by name, animation
// events and delayed calls by name all go through this one table.
class EntryPoints {
 public:
  using Handler = std::function<void(const std::any& argument)>;

  void add(std::string name, std::function<void()> handler);
  void add(std::string name, Handler handler);

  // Calls the entry point `name`; false when there is none.
  bool call(std::string_view name, const std::any& argument) const;
  bool has(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine
