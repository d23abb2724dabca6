/*
 * Keeps a per-thread chain of original-to-copy tables: constructing a CloneMap makes its table the
 * one copyOf searches, and destruction brings back the previous one, so nested instances must end
 * in reverse order of construction.
 */
#include "engine/scene/CloneMap.h"

namespace engine {
namespace {
thread_local CloneMap* activeMap = nullptr;
thread_local CloneMap::Table* activeTable = nullptr;
}  // namespace

CloneMap::CloneMap(Table& table) : table_(table), previous_(activeMap) {
  activeMap = this;
  activeTable = &table_;
}

CloneMap::~CloneMap() {
  activeMap = previous_;
  activeTable = previous_ ? &previous_->table_ : nullptr;
}

std::shared_ptr<GameObject> CloneMap::copyOf(const GameObject* original) {
  if (!activeTable || !original) return nullptr;
  const auto it = activeTable->find(original);
  return it == activeTable->end() ? nullptr : it->second;
}

}  // namespace engine
