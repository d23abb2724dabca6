#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/waves/WaveScripts.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class NpcGenerator;

// The wave director: picks a wave string whenever the street is clear and has the two
// side spawners' columns created, one enemy per side per frame.
class MasterGenerator final : public engine::Behaviour<MasterGenerator> {
 public:
  // The director of the current street; resetGameStatics() empties it.
  struct Statics {
    engine::Ref<MasterGenerator> instance;
  };
  static Statics statics;

  engine::Ref<NpcGenerator> leftGenerator;
  engine::Ref<NpcGenerator> rightGenerator;
  std::string waveString;
  std::array<std::vector<std::string>, WaveScripts::kLists> waveStrings;
  std::vector<engine::Ref<engine::GameObject>> goList;
  std::string nameToAdd = "npc";

  void newString();
  void sendWave();
  // Sends waveString with its first part to the left (or, swapped, to the right).
  void sendWave(bool swap);
  // Creates one enemy of spawner `s` with spacing n; `toward` is -1 on the left.
  void createEnemy(NpcGenerator& s, float n, float toward);
  // Takes every enemy off the street at once and has both spawners start afresh, so the
  // next wave comes as soon as a run wants one.
  void clearStreet();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::Sequence spawnLeft(std::vector<float> leftWave);
  engine::Sequence spawnRight(std::vector<float> rightWave);
};

inline MasterGenerator::Statics MasterGenerator::statics;

}  // namespace game
