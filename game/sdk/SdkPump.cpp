/*
 * Connects the engine's per-frame update to a plain callback through an object that outlives scene
 * loads; an empty callback is skipped.
 */
#include "game/sdk/SdkPump.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void SdkPump::install(engine::World& world, const std::string& name, std::function<void()> tick) {
  engine::GameObject& object = world.createObject(name);
  object.setSurvivesSceneLoad(true);
  object.addComponent<SdkPump>().tick = std::move(tick);
}

void SdkPump::update() {
  if (tick) tick();
}

}  // namespace game
