/*
 * Builds templates on demand and reads asset text, remembering results by path. A template is
 * created by its registered builder at the first load and handed out from the cache afterwards.
 * Text that cannot be read leaves a log line and an entry in failures_, which failureOf looks up
 * by file name including the suffix.
 */
#include "engine/scene/Resources.h"

#include "engine/platform/TextFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Resources::Resources(World& world, std::filesystem::path assetsDir)
    : world_(world), assetsDir_(std::move(assetsDir)) {}

void Resources::registerTemplate(std::string path, TemplateBuilder builder) {
  builders_[std::move(path)] = std::move(builder);
}

bool Resources::hasTemplate(std::string_view path) const { return builders_.contains(path); }

Ref<GameObject> Resources::load(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  auto builder = builders_.find(path);
  if (builder == builders_.end()) {
    log("Resource not found: " + std::string(path));
    return {};
  }
  // Only the last part of the path becomes the object name, while the cache uses the full path:
  // "a/Gun" and "b/Gun" are two templates, both named "Gun".
  GameObject& root = world_.createTemplateObject(std::string(leafName(path)));
  builder->second(world_, root);
  Ref<GameObject> ref(root);
  // The entry is made after the builder returns, so a builder must not load its own path: it would
  // start itself again without end.
  templates_.emplace(std::string(path), ref);
  return ref;
}

std::string_view Resources::leafName(std::string_view path) {
  const auto slash = path.rfind('/');
  // A path without a slash is returned whole, and one ending in a slash gives an empty name. The
  // view points into the argument.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::filesystem::path Resources::file(std::string_view resourcePath,
                                      std::string_view suffix) const {
  return assetsDir_ / (std::string(resourcePath) + std::string(suffix));
}

std::optional<std::string> Resources::readText(std::string_view kind, std::string_view resourcePath,
                                               std::string_view suffix) {
  std::string why;
  std::optional<std::string> text = readTextFile(file(resourcePath, suffix), &why);
  if (text) return text;
  const std::string name = std::string(resourcePath) + std::string(suffix);
  if (why == kFileMissing) {
    // The line a missing resource has always given.
    log("Resource not found: " + std::string(resourcePath));
    // Recorded directly, because reportFailure would add a second log line in another wording. The
    // log names the path alone, the record includes the suffix.
    failures_.emplace(name, why);
  } else {
    reportFailure(kind, name, why);
  }
  return std::nullopt;
}

void Resources::reportFailure(std::string_view kind, std::string_view file,
                              std::string_view problem) {
  log(std::string(kind) + " not loaded: " + std::string(file) + ": " + std::string(problem));
  // emplace leaves an existing entry alone, so the first problem of a file is kept while later
  // ones are only logged.
  failures_.emplace(std::string(file), std::string(problem));
}

std::string Resources::failureOf(std::string_view file) const {
  auto it = failures_.find(file);
  return it == failures_.end() ? std::string() : it->second;
}

void Resources::log(std::string_view line) const { world_.log(line); }

}  // namespace engine
