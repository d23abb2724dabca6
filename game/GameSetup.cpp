#include "game/GameSetup.h"

namespace game {

void registerGame(engine::World& /*world*/) {}

}  // namespace game
