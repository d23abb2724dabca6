/*
 * Decides which waves of enemies come and places them in a line on either side of the player. The
 * start fills lists of wave scripts for the level or for endless play; update then waits for an
 * empty street, picks a script and starts one sequence per side. Those sequences spawn through
 * createEnemy, one enemy a frame, and share count, lastNpc and ongoingBatch on the two generators
 * with update.
 */
#include "game/waves/MasterGenerator.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/waves/NpcGenerator.h"
#include "game/waves/WaveHooks.h"

#include <optional>

namespace game {
namespace {

constexpr float kSpacingUnit = 12.5f;
constexpr float kFrontDistance = 100;

}  // namespace

void MasterGenerator::awake() { statics.instance = *this; }

void MasterGenerator::start() {
  // Emptied first, since the code below appends and a second start would double the scripts.
  waveStrings = {};
  const std::optional<int> level = ask(WaveHooks::of(world()).levelPlayed, std::nullopt);
  const bool levelMode = level.has_value();
  const int n = level.value_or(0);
  bool endless = true;
  if (n == 0 && levelMode) {
    waveStrings[0].push_back("2-20,5,3-30");
    world().log("level 1");
  }
  if (levelMode && n < 1) {
    endless = false;
  } else if (levelMode && n <= 9) {
    waveStrings[0].push_back("5,8,7-5");
    world().log(std::to_string(n));
    endless = false;
  } else if (levelMode && n <= 19) {
    world().log(std::to_string(n));
    waveStrings[0].push_back("4,7,6-4");
    endless = false;
  }
  // Reached with no level or with level 20 and up; levels below 20 keep to their single script in
  // list 0.
  if (endless) {
    const auto& lists = WaveScripts::endless();
    for (int i = 0; i < WaveScripts::kLists; ++i) {
      auto& target = waveStrings[static_cast<std::size_t>(i)];
      target.insert(target.end(), lists[static_cast<std::size_t>(i)].begin(),
                    lists[static_cast<std::size_t>(i)].end());
    }
  }
  // Found even while inactive: the spawners wait for the run to start.
  for (const auto& object : world().objects()) {
    if (object->name() == "LeftNpcGenerator") leftGenerator = object->getComponent<NpcGenerator>();
    if (object->name() == "RightNpcGenerator")
      rightGenerator = object->getComponent<NpcGenerator>();
  }
}

// Swaps a random later entry into first place, so the script just used is not picked again at once
// from a list of two or more. With three entries r is 1 or 2. An empty list leaves waveString as
// it was, so an earlier wave is sent again.
void MasterGenerator::newString() {
  auto& list =
      waveStrings[static_cast<std::size_t>(WaveScripts::listFor(Globals::statics.difficulty))];
  if (list.size() > 1) {
    const int r = world().random().range(1, static_cast<int>(list.size()));
    std::swap(list[0], list[static_cast<std::size_t>(r)]);
  }
  if (!list.empty()) waveString = list[0];
}

void MasterGenerator::sendWave() { sendWave(world().random().range(0, 2) == 1); }

void MasterGenerator::sendWave(bool swap) {
  const WaveScripts::Sides sides = WaveScripts::split(waveString);
  // Swapping is not an exact mirror: the left side is read from its end and the right from its
  // start, so {5,8,7} spawns as 7, 8, 5 on the left but 5, 8, 7 on the right.
  std::vector<float> left = swap ? sides.second : sides.first;
  std::vector<float> right = swap ? sides.first : sides.second;
  world().log("wave " + waveString + (swap ? " (swapped)" : ""));
  // The names matter: clearStreet stops the sequences by them.
  startSequence("spawnLeft", spawnLeft(std::move(left)));
  startSequence("spawnRight", spawnRight(std::move(right)));
}

void MasterGenerator::update() {
  CharacterController* player = Globals::statics.player.get();
  // A count of zero is not enough: a sequence waits a frame before its first spawn, and
  // ongoingBatch covers that gap so a second wave cannot start on top.
  if (leftGenerator && rightGenerator && leftGenerator->count == 0 && rightGenerator->count == 0 &&
      !leftGenerator->ongoingBatch && !rightGenerator->ongoingBatch && player &&
      player->isStarted) {
    newString();
    if (!waveString.empty()) sendWave();
  }
  goList.clear();
  nameToAdd = "npc";
  for (engine::GameObject* object : world().objectsNamed(nameToAdd)) {
    if (object->activeInHierarchy()) goList.emplace_back(*object);
  }
}

// Places one enemy; toward is -1 for the left side and 1 for the right. The first of a side stands
// 100 + 12.5 n from the player, so n = 2 gives 125, and a following n = 3 stands 37.5 further out,
// at 162.5.
void MasterGenerator::createEnemy(NpcGenerator& s, float n, float toward) {
  if (!s.prefab) return;
  engine::GameObject& npc = world().instantiate(*s.prefab);
  npc.setName("npc");
  if (engine::GameObject* rig = npc.findChild("Rig")) {
    if (auto* animator = rig->getComponent<engine::Animator>()) {
      animator->speed = world().random().range(0.8f, 1.2f);
    }
  }
  auto* fighter = npc.getComponent<CharacterController>();
  // If the last enemy is gone, the new one becomes the front one even though the count is not
  // zero.
  if (s.count != 0 && s.lastNpc) {
    if (fighter) {
      fighter->facingPlayer = false;
      fighter->npcInFront = s.lastNpc;
    }
    // Each further enemy stands 12.5 n beyond the last and 0.01 deeper along its side.
    npc.transform().setPosition(s.lastNpc->transform().position() +
                                engine::Vector3{kSpacingUnit * n * toward, 0, 0.01f * toward});
  } else {
    s.frontNpc = npc;
    if (fighter) fighter->facingPlayer = true;
    const engine::Vector3 base = Globals::statics.player
                                     ? Globals::statics.player->transform().position()
                                     : engine::Vector3{};
    npc.transform().setPosition(
        base + engine::Vector3{(kSpacingUnit * n + kFrontDistance) * toward, 0, 5});
  }
  // Updated last, because the placing above needs the previous enemy and count.
  s.count += 1;
  s.lastNpc = npc;
}

void MasterGenerator::clearStreet() {
  // Stopped before the enemies are removed, or the rest of the wave would still spawn onto the
  // cleared street.
  stopSequence("spawnLeft");
  stopSequence("spawnRight");
  const std::vector<engine::GameObject*> enemies = world().objectsNamed(nameToAdd);
  for (engine::GameObject* enemy : enemies) {
    // Inactive at once, so none of its updates, sequences, animation events or delayed
    // calls (an attacker's blow, a killer's game over) can come later in this frame.
    if (auto* fighter = enemy->getComponent<CharacterController>()) fighter->cancelInvoke();
    enemy->setActive(false);
    world().destroy(*enemy);
  }
  goList.clear();
  if (leftGenerator) leftGenerator->startOver();
  if (rightGenerator) rightGenerator->startOver();
}

engine::Sequence MasterGenerator::spawnLeft(std::vector<float> leftWave) {
  engine::Ref<NpcGenerator> s = leftGenerator;
  if (!s) co_return;
  s->ongoingBatch = true;
  // Runs backwards, so the last number of the left list stands nearest the player.
  for (int i = static_cast<int>(leftWave.size()) - 1;; --i) {
    if (i < 0) {
      if (s) s->ongoingBatch = false;
      co_return;
    }
    co_await engine::nextFrame();
    // The generator may have gone during the wait, so it is tested again after each frame.
    if (!s) co_return;
    createEnemy(*s, leftWave[static_cast<std::size_t>(i)], -1);
  }
}

engine::Sequence MasterGenerator::spawnRight(std::vector<float> rightWave) {
  engine::Ref<NpcGenerator> s = rightGenerator;
  if (!s) co_return;
  s->ongoingBatch = true;
  for (std::size_t i = 0;; ++i) {
    if (i >= rightWave.size()) {
      // Cleared only after the last spawn; an empty list gets here at once without spawning.
      if (s) s->ongoingBatch = false;
      co_return;
    }
    co_await engine::nextFrame();
    if (!s) co_return;
    createEnemy(*s, rightWave[i], 1);
  }
}

}  // namespace game
