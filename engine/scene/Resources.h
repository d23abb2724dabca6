#pragma once

#include "engine/scene/Ref.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class GameObject;
class World;

// Resources addressed by path: templates (object trees built by registered builders)
// and asset files under the assets folder, each loaded once and cached.
class Resources {
 public:
  using TemplateBuilder = std::function<void(World& world, GameObject& root)>;

  Resources(World& world, std::filesystem::path assetsDir);

  void registerTemplate(std::string path, TemplateBuilder builder);
  bool hasTemplate(std::string_view path) const;
  // The template at `path`, built on first use; empty (and one log line) if unknown.
  Ref<GameObject> load(std::string_view path);

  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  void setAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }
  // assets/<resourcePath><suffix>
  std::filesystem::path file(std::string_view resourcePath, std::string_view suffix) const;

  // An asset of type A, loaded once per path by A::load(Resources&, path), which
  // returns null (after logging why) when it cannot load; failures are cached too.
  template <class A>
  std::shared_ptr<A> asset(std::string_view path) {
    auto key = std::make_pair(std::type_index(typeid(A)), std::string(path));
    auto it = assets_.find(key);
    if (it != assets_.end()) return std::static_pointer_cast<A>(it->second);
    std::shared_ptr<A> loaded = A::load(*this, path);
    assets_.emplace(std::move(key), loaded);
    return loaded;
  }

  // Reads the text of assets/<resourcePath><suffix>; nothing, after reportFailure, when it
  // is missing or cannot be read (a folder in its place, a read error).
  std::optional<std::string> readText(std::string_view kind, std::string_view resourcePath,
                                      std::string_view suffix);
  // Loaders report an asset file they cannot use here: one log line, "<kind> not loaded:
  // <file>: <problem>" with the file named as under the assets folder, and the problem is
  // kept so that a check of the assets a game cannot run without can name it.
  void reportFailure(std::string_view kind, std::string_view file, std::string_view problem);
  // The first problem reported for `file` (as under the assets folder); empty when none.
  std::string failureOf(std::string_view file) const;

  // The last part of a resource path: "Weapons/ingame/Reaper" -> "Reaper".
  static std::string_view leafName(std::string_view path);

  World& world() const { return world_; }
  void log(std::string_view line) const;

 private:
  World& world_;
  std::filesystem::path assetsDir_;
  std::map<std::string, TemplateBuilder, std::less<>> builders_;
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
  std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace engine
