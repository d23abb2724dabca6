/*
 * Passes typed keys on to the world's preference store; the key's type selects the integer or text
 * call, and integer reads supply the key's own fallback.
 */
#include "game/core/Prefs.h"

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"

namespace game::prefs {

int read(engine::World& world, IntKey key) { return world.store().getInt(key.name, key.fallback); }

int read(engine::World& world, const IndexedIntKey& key, int n) {
  // The number becomes part of the stored name, so color with n = 2 reads "color2".
  return world.store().getInt(key(n), key.fallback);
}

std::string read(engine::World& world, TextKey key) { return world.store().getString(key.name); }

void write(engine::World& world, IntKey key, int value) { world.store().setInt(key.name, value); }

void write(engine::World& world, const IndexedIntKey& key, int n, int value) {
  world.store().setInt(key(n), value);
}

void write(engine::World& world, TextKey key, std::string value) {
  world.store().setString(key.name, std::move(value));
}

}  // namespace game::prefs
